/*
 * Drives GetKey with scripted keys and mouse changes and checks the single code it returns. Keys
 * come either from the machine's type-ahead buffer or from the fake host when GetKey waits; the
 * mouse changes arrive during such waits too. Pointer moves are measured from the screen centre,
 * where GetKey puts the pointer at the start of a call. The host's clock and its counts of waits
 * and presents show what happened on the way to the result.
 */
#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "screen/machine.h"
#include "support/fake_host.h"

namespace docenta::screen {
namespace {

using testing::FakeHost;

// In the rows with a code, scans up to 127 are raised by 128 (15 gives 143) and those from 128 to
// 140 by 6 (128 gives 134). The table sets the edges of accepted runs beside their ignored
// neighbours, such as 25 and 26 or 58 and 59.
TEST(ExtendedKeyCode, FollowsTheKeyCodeTable) {
  struct Case {
    int scan;
    int code;  // -1: ignored
  };
  const Case cases[] = {
      {0, -1},    {1, -1},    {14, -1},   {15, 143},  {25, 153}, {26, -1},  {29, -1},  {30, 158},
      {38, 166},  {39, -1},   {43, -1},   {44, 172},  {50, 178}, {51, -1},  {58, -1},  {59, 187},
      {68, 196},  {69, -1},   {70, -1},   {71, 199},  {72, 200}, {73, 201}, {74, -1},  {75, 203},
      {76, -1},   {77, 205},  {78, -1},   {79, 207},  {80, 208}, {81, 209}, {82, 210}, {83, 211},
      {127, 255}, {128, 134}, {133, 139}, {140, 146}, {141, -1}, {200, -1}, {255, -1},
  };
  for (const auto& c : cases) {
    const auto code = ExtendedKeyCode(static_cast<std::uint8_t>(c.scan));
    if (c.code < 0)
      EXPECT_FALSE(code.has_value()) << "scan " << c.scan;
    else
      EXPECT_EQ(code.value_or(0), c.code) << "scan " << c.scan;
  }
}

// A character of 0 marks an extended key, which is then told by its scan code; for the others the
// character itself is returned.
TEST(GetKey, ReturnsCharactersAndMapsExtendedKeys) {
  FakeHost host;
  Machine pc(host, true);
  host.Key('a', 30);
  host.Key(0, 72);  // Up
  host.Key(0, 59);  // F1
  host.Key(13, 28);
  EXPECT_EQ(pc.keyboard().GetKey(), 'a');
  EXPECT_EQ(pc.keyboard().GetKey(), key::kUp);
  EXPECT_EQ(pc.keyboard().GetKey(), key::kF1);
  EXPECT_EQ(pc.keyboard().GetKey(), key::kEnter);
}

TEST(GetKey, SkipsExtendedKeysWithoutAKeyCode) {
  FakeHost host;
  Machine pc(host, true);
  host.Key(0, 76);   // keypad 5: ignored
  host.Key(0, 150);  // ignored
  host.Key('x');
  EXPECT_EQ(pc.keyboard().GetKey(), 'x');
  // An empty queue shows that the two ignored keys were consumed on the way to 'x', not left for a
  // later call.
  EXPECT_TRUE(host.keys.empty());
}

TEST(GetKey, TakesTypeAheadBeforeWaiting) {
  FakeHost host;
  Machine pc(host, true);
  // Goes straight into the machine's buffer, past the host, so GetKey finds it without a wait.
  pc.input().keys.Push({'q', 16});
  const int presents = host.presents;
  EXPECT_EQ(pc.keyboard().GetKey(), 'q');
  EXPECT_EQ(host.presents, presents);  // nothing waited, so nothing was shown
}

TEST(GetKey, PresentsTheScreenBeforeWaiting) {
  FakeHost host;
  Machine pc(host, true);
  host.Key('k');
  pc.keyboard().GetKey();
  EXPECT_GE(host.presents, 1);
}

TEST(GetKey, EndsTheRunWhenNoInputIsLeft) {
  FakeHost host;
  Machine pc(host, true);
  // Caught by hand because EXPECT_THROW would not let the exit code and the reason be checked.
  try {
    pc.keyboard().GetKey();
    FAIL() << "GetKey returned without input";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 75);
    EXPECT_EQ(end.reason, StopReason::Input);
  }
}

// Of the 20 keys 'a' to 't' the first fifteen, 'a' to 'o', stay: a full buffer refuses new keys
// and does not push out old ones. One pop and fourteen more empty it.
TEST(KeyBuffer, KeepsFifteenKeysAndDropsTheRest) {
  KeyBuffer buffer;
  for (int i = 0; i < 20; ++i) buffer.Push({static_cast<std::uint8_t>('a' + i), 0});
  EXPECT_EQ(buffer.Size(), KeyBuffer::kCapacity);
  EXPECT_EQ(buffer.Pop().ch, 'a');
  for (int i = 1; i < 15; ++i) buffer.Pop();
  EXPECT_TRUE(buffer.Empty());
}

TEST(FlushKeys, DropsTypeAheadAndAHalfReadExtendedKey) {
  FakeHost host;
  Machine pc(host, true);
  pc.input().keys.Push({0, 72});
  pc.input().keys.Push({'b', 0});
  // An extended key is read in two halves, 0 and then its scan code. 72 is also the code of 'H',
  // so a half left behind could pass for a typed letter.
  EXPECT_EQ(pc.console().ReadKey(), 0);  // the scan code is now pending
  pc.keyboard().FlushKeys();
  EXPECT_FALSE(pc.keyboard().KeyWaiting());
  host.Key('z');
  EXPECT_EQ(pc.keyboard().GetKey(), 'z');
}

// A host whose waits also move the mouse, one scripted change per wait.
class MouseHost : public FakeHost {
 public:
  // Run from front to back, one for each wait.
  std::deque<std::function<void(MouseDevice&)>> changes;
  int waits = 0;
  // The base class delivers keys only once the changes are used up, so a key queued with host.Key
  // arrives after the scripted mouse changes, whatever order the test set them in.
  void WaitForInput(InputState& input) override {
    ++waits;
    if (changes.empty()) {
      FakeHost::WaitForInput(input);
      return;
    }
    changes.front()(input.mouse);
    changes.pop_front();
    // Raised for each scripted change, even one that leaves the mouse as it was.
    ++input.mouse_events;
  }
};

TEST(GetKey, ReportsMouseMovesPastTheThresholds) {
  struct Case {
    int dx, dy, threshold;
    int code;
  };
  // Reaching the threshold is enough: a move of 2 counts with a threshold of 2. With 4 across and
  // 2 down, down wins although the horizontal move is larger.
  const Case cases[] = {
      {0, -1, 1, key::kMouseUp},   {0, 3, 1, key::kMouseDown},  {-1, 0, 1, key::kMouseLeft},
      {1, 0, 1, key::kMouseRight}, {4, 2, 1, key::kMouseDown},  // the vertical move counts first
      {-2, 0, 2, key::kMouseLeft}, {2, 0, 2, key::kMouseRight},
  };
  for (const auto& c : cases) {
    MouseHost host;
    Machine pc(host, true);
    pc.keyboard().SetMouseThresholdX(c.threshold);
    // The change runs inside GetKey's wait, after the pointer was centred, so dx and dy are
    // distances from the centre.
    host.changes.push_back([c](MouseDevice& m) {
      m.x += c.dx;
      m.y += c.dy;
    });
    EXPECT_EQ(pc.keyboard().GetKey(), c.code) << c.dx << "," << c.dy;
  }
}

// One column is below the threshold of 2, so GetKey waits again, and the second wait brings the
// key.
TEST(GetKey, IgnoresAMoveSmallerThanTheHorizontalThreshold) {
  MouseHost host;
  Machine pc(host, true);
  pc.keyboard().SetMouseThresholdX(2);
  host.changes.push_back([](MouseDevice& m) { m.x += 1; });
  host.Key('n');
  EXPECT_EQ(pc.keyboard().GetKey(), 'n');
}

TEST(GetKey, CentresThePointerAtEveryCall) {
  MouseHost host;
  Machine pc(host, true);
  // Centring has to come before the first comparison, or this old position would be reported as a
  // move ahead of the key.
  pc.input().mouse.x = 10;  // left over from before: no move yet
  pc.input().mouse.y = 2;
  host.Key('c');
  EXPECT_EQ(pc.keyboard().GetKey(), 'c');
  EXPECT_EQ(pc.input().mouse.x, 40);
  EXPECT_EQ(pc.input().mouse.y, 13);
}

TEST(GetKey, RightButtonIsReportedAtOnce) {
  MouseHost host;
  Machine pc(host, true);
  host.changes.push_back([](MouseDevice& m) { m.right = true; });
  EXPECT_EQ(pc.keyboard().GetKey(), key::kMouseRightButton);
  // No time passes, unlike the left button, which costs a pause of 200 ms.
  EXPECT_EQ(host.now, 0);
}

// That the press was reported has to be remembered between calls, or the held button would hide
// the pointer move in the second one.
TEST(GetKey, AHeldRightButtonIsReportedOnce) {
  MouseHost host;
  Machine pc(host, true);
  host.changes.push_back([](MouseDevice& m) { m.right = true; });
  EXPECT_EQ(pc.keyboard().GetKey(), key::kMouseRightButton);
  host.changes.push_back([](MouseDevice& m) { m.y += 1; });  // the button is still held
  EXPECT_EQ(pc.keyboard().GetKey(), key::kMouseDown);
}

TEST(GetKey, LeftButtonPausesAndWaitsForRelease) {
  MouseHost host;
  Machine pc(host, true);
  host.changes.push_back([](MouseDevice& m) { m.left = true; });
  host.changes.push_back([](MouseDevice&) {});  // still held
  host.changes.push_back([](MouseDevice& m) { m.left = false; });
  EXPECT_EQ(pc.keyboard().GetKey(), key::kMouseLeftButton);
  EXPECT_EQ(host.now, 200);
  // One wait each for the press, the unchanged button and the release; GetKey returns only after
  // the last.
  EXPECT_EQ(host.waits, 3);
  EXPECT_FALSE(pc.input().mouse.left);
}

// Row 1 and the right button would both count with a mouse present; here the change is passed over
// and the next wait gives the key.
TEST(GetKey, WithoutAMouseOnlyKeysCount) {
  MouseHost host;
  Machine pc(host, true);
  pc.input().mouse.present = false;
  host.changes.push_back([](MouseDevice& m) {
    m.y = 1;
    m.right = true;
  });
  host.Key('k');
  EXPECT_EQ(pc.keyboard().GetKey(), 'k');
}

TEST(Mouse, ResetCentresReleasesAndCountsAsAChange) {
  FakeHost host;
  Machine pc(host, true);
  auto& mouse = pc.input().mouse;
  mouse.x = 3;
  mouse.y = 4;
  mouse.left = mouse.right = true;
  // Taken before the reset, so that the reset alone must raise the counter.
  const auto events = pc.input().mouse_events;
  pc.keyboard().ResetMouse();
  const MouseStatus state = pc.keyboard().MouseState();
  EXPECT_FALSE(state.left);
  EXPECT_FALSE(state.right);
  EXPECT_EQ(state.x, 40);
  EXPECT_EQ(state.y, 13);
  EXPECT_GT(pc.input().mouse_events, events);
}

}  // namespace
}  // namespace docenta::screen
