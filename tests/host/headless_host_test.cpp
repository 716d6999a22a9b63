// The headless host's key script played through the PC layer: what a course sees of each
// token and when.
#include "host/headless_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "host/key_tokens.h"
#include "screen/keyboard.h"
#include "screen/machine.h"

namespace docenta::host {
namespace {

class HeadlessRun {
 public:
  explicit HeadlessRun(const std::string& keys)
      : host_(ParseKeyTokens(keys), {}), pc_(host_, true) {}
  screen::Machine& pc() { return pc_; }
  std::int64_t now() { return host_.NowMs(); }

  std::uint8_t GetKey() { return pc_.keyboard().GetKey(); }

  // The course's time-limited wait: 100 ms steps that a key or a button ends, the key dropped.
  void TimedWait(int ms) {
    pc_.keyboard().ResetMouse();
    const int steps = ms / 100;
    for (int k = 0; k < steps; ++k) {
      pc_.clock().DelayMs(100, WaitKind::Timed);
      const screen::MouseStatus mouse = pc_.keyboard().MouseState();
      if (mouse.left || mouse.right) {
        pc_.keyboard().ResetMouse();
        return;
      }
      if (pc_.keyboard().KeyWaiting()) {
        pc_.keyboard().GetKey();
        return;
      }
    }
  }

  ProgramEnd EndOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const ProgramEnd& end) {
      return end;
    }
    ADD_FAILURE() << "the run did not end";
    return {};
  }

 private:
  HeadlessHost host_;
  screen::Machine pc_;
};

TEST(HeadlessHost, KeyReadsTakeTokensInOrderWithoutTime) {
  HeadlessRun run("a Enter Up F1 Esc");
  EXPECT_EQ(run.GetKey(), 'a');
  EXPECT_EQ(run.GetKey(), screen::key::kEnter);
  EXPECT_EQ(run.GetKey(), screen::key::kUp);
  EXPECT_EQ(run.GetKey(), screen::key::kF1);
  EXPECT_EQ(run.GetKey(), screen::key::kEsc);
  EXPECT_EQ(run.now(), 0);
}

TEST(HeadlessHost, UsedUpTokensEndTheFirstWaitThatOnlyAKeyCanEnd) {
  HeadlessRun run("x");
  EXPECT_EQ(run.GetKey(), 'x');
  run.TimedWait(1000);  // runs out: nothing is left to press
  EXPECT_EQ(run.now(), 1000);
  const ProgramEnd end = run.EndOf([&] { run.GetKey(); });
  EXPECT_EQ(end.exit_code, 75);
  EXPECT_EQ(end.reason, StopReason::Input);
  EXPECT_EQ(run.now(), 1000);
}

TEST(HeadlessHost, PlainPausesPressNoKeyButTimedWaitsDo) {
  HeadlessRun run("x y");
  run.pc().clock().DelayMs(500);
  EXPECT_FALSE(run.pc().keyboard().KeyWaiting());
  EXPECT_EQ(run.now(), 500);
  run.TimedWait(2000);  // x ends it at the first step and is dropped
  EXPECT_EQ(run.now(), 600);
  EXPECT_EQ(run.GetKey(), 'y');
}

TEST(HeadlessHost, WaitKeepsKeysQuietForThatLongOfWaiting) {
  struct Case {
    const char* keys;
    int timed_wait_ms;
    std::int64_t ends_at;
  };
  for (const Case& c :
       {Case{"wait:250 x", 2000, 300}, Case{"wait:300 x", 2000, 300}, Case{"wait:301 x", 2000, 400},
        Case{"wait:50 x", 2000, 100}, Case{"wait:5000 x", 2000, 2000},
        Case{"wait:100 wait:150 x", 2000, 300},
        // The second wait counts on from where the first ran out, mid-step.
        Case{"wait:50 wait:20 x", 2000, 100}, Case{"wait:150 wait:160 x", 2000, 400}}) {
    HeadlessRun run(c.keys);
    run.TimedWait(c.timed_wait_ms);
    EXPECT_EQ(run.now(), c.ends_at) << c.keys;
  }
}

TEST(HeadlessHost, WaitBeforeAKeyReadMovesTimeToItsEnd) {
  HeadlessRun run("a wait:1500 b");
  EXPECT_EQ(run.GetKey(), 'a');
  run.pc().clock().DelayMs(200);  // the wait starts counting at the next wait of any kind
  EXPECT_EQ(run.GetKey(), 'b');
  EXPECT_EQ(run.now(), 1500);
}

TEST(HeadlessHost, WaitsInARowCountOnThroughALongPause) {
  HeadlessRun run("wait:500 wait:500 x");
  run.pc().clock().DelayMs(2000);  // both waits run out inside it
  EXPECT_EQ(run.GetKey(), 'x');
  EXPECT_EQ(run.now(), 2000);
}

TEST(HeadlessHost, TimedWaitEndedByTypeAheadPressesNoScriptedKey) {
  HeadlessRun run("ahead:x y");
  run.TimedWait(2000);  // x was waiting: the wait ends at its first step without taking y
  EXPECT_EQ(run.now(), 100);
  EXPECT_FALSE(run.pc().keyboard().KeyWaiting());
  run.pc().keyboard().FlushKeys();
  EXPECT_EQ(run.GetKey(), 'y');
}

TEST(HeadlessHost, AheadKeysArriveAtAnyWaitAndSitInTheBuffer) {
  HeadlessRun run("ahead:x ahead:Down y");
  run.pc().clock().DelayMs(100);  // a plain pause
  ASSERT_EQ(run.pc().input().keys.Size(), 2u);
  EXPECT_EQ(run.GetKey(), 'x');
  EXPECT_EQ(run.GetKey(), screen::key::kDown);
  EXPECT_EQ(run.GetKey(), 'y');
}

TEST(HeadlessHost, AheadKeyAtAKeyReadIsTheKeyRead) {
  HeadlessRun run("ahead:q");
  EXPECT_EQ(run.GetKey(), 'q');
  EXPECT_EQ(run.EndOf([&] { run.GetKey(); }).reason, StopReason::Input);
}

TEST(HeadlessHost, FlushedAheadKeysAreGone) {
  HeadlessRun run("ahead:x z");
  run.pc().clock().DelayMs(10);
  run.pc().keyboard().FlushKeys();
  EXPECT_EQ(run.GetKey(), 'z');
}

TEST(HeadlessHost, StopEndsTheRunAtTheNextWaitOfAnyKind) {
  HeadlessRun run("a stop b");
  EXPECT_EQ(run.GetKey(), 'a');
  const ProgramEnd end = run.EndOf([&] { run.pc().clock().DelayMs(100); });
  EXPECT_EQ(end.exit_code, 75);
  EXPECT_EQ(end.reason, StopReason::Stop);
  EXPECT_EQ(run.now(), 0);
}

TEST(HeadlessHost, StopAfterAWaitComesWhenTheWaitIsOver) {
  HeadlessRun run("wait:1000 stop");
  run.TimedWait(800);
  EXPECT_EQ(run.now(), 800);
  const ProgramEnd end = run.EndOf([&] { run.GetKey(); });
  EXPECT_EQ(end.reason, StopReason::Stop);
  EXPECT_EQ(run.now(), 1000);
}

TEST(HeadlessHost, MouseMovesGoPastEitherThreshold) {
  HeadlessRun run("MouseUp MouseDown MouseLeft MouseRight MouseRight");
  EXPECT_EQ(run.GetKey(), screen::key::kMouseUp);
  EXPECT_EQ(run.GetKey(), screen::key::kMouseDown);
  EXPECT_EQ(run.GetKey(), screen::key::kMouseLeft);
  run.pc().keyboard().SetMouseThresholdX(2);  // as once a menu has run
  EXPECT_EQ(run.GetKey(), screen::key::kMouseRight);
  EXPECT_EQ(run.GetKey(), screen::key::kMouseRight);
}

TEST(HeadlessHost, ClicksPressAndReleaseTheButtons) {
  HeadlessRun run("ClickLeft ClickRight a");
  EXPECT_EQ(run.GetKey(), screen::key::kMouseLeftButton);
  EXPECT_EQ(run.now(), 200);  // the kit's pause before it waits for the release
  EXPECT_FALSE(run.pc().input().mouse.left);
  EXPECT_EQ(run.GetKey(), screen::key::kMouseRightButton);
  // The press is taken by the report; its release at the next wait changes nothing more.
  run.pc().clock().DelayMs(10);
  EXPECT_FALSE(run.pc().input().mouse.right);
  EXPECT_EQ(run.GetKey(), 'a');
}

TEST(HeadlessHost, ClickEndsATimedWait) {
  HeadlessRun run("wait:350 ClickLeft b");
  run.TimedWait(10000);
  EXPECT_EQ(run.now(), 400);
  EXPECT_EQ(run.GetKey(), 'b');
}

TEST(HeadlessHost, LineInputTakesTypedString) {
  HeadlessRun run("\"hello\" Backspace \"p!\" Enter");
  EXPECT_EQ(run.pc().console().ReadLine(), "hellp!");
}

// Virtual time never wraps to the past: a wait of nearly its whole range, with nothing left in
// the script, ends the run at the bound on time without a token.
TEST(HeadlessClock, AWaitOfTheWholeRangeEndsAtTheBoundWithoutWrapping) {
  for (const WaitKind kind : {WaitKind::Pause, WaitKind::Timed}) {
    HeadlessHost host({}, {});
    screen::InputState input;
    EXPECT_THROW(host.Sleep(std::numeric_limits<std::int64_t>::max() - 5, kind, input), ProgramEnd);
    EXPECT_EQ(host.NowMs(), 3600000);
  }
}

TEST(HeadlessClock, LongWaitTokensInARowDoNotOverflow) {
  std::string keys;
  for (int i = 0; i < 8; ++i) keys += "wait:2147483648 ";
  HeadlessRun run(keys + "x");
  EXPECT_EQ(run.GetKey(), 'x');
  EXPECT_EQ(run.now(), 8 * 2147483648LL);
}

// The budget of commands between waits: what counts as a wait that fills it again.
struct BudgetCase {
  const char* name;
  const char* keys;
  std::function<void(HeadlessHost&, screen::InputState&)> wait;
  bool refills;
};

TEST(HeadlessHost, OnlyAWaitThatTakesTimeOrBringsInputFillsTheCommandBudget) {
  const BudgetCase cases[] = {
      {"pause", "", [](auto& h, auto& in) { h.Sleep(100, WaitKind::Pause, in); }, true},
      {"timed wait", "", [](auto& h, auto& in) { h.Sleep(100, WaitKind::Timed, in); }, true},
      {"key read", "a", [](auto& h, auto& in) { h.WaitForInput(in); }, true},
      {"pause of no time that takes a key ahead", "ahead:a",
       [](auto& h, auto& in) { h.Sleep(0, WaitKind::Pause, in); }, true},
      {"pause of no time", "", [](auto& h, auto& in) { h.Sleep(0, WaitKind::Pause, in); }, false},
      {"step of an effect", "", [](auto& h, auto& in) { h.Sleep(10, WaitKind::Effect, in); },
       false},
  };
  for (const auto& c : cases) {
    HeadlessHost host(ParseKeyTokens(c.keys), {});
    screen::InputState input;
    for (int i = 0; i < 100000; ++i) host.CommandRun();
    c.wait(host, input);
    try {
      host.CommandRun();
      EXPECT_TRUE(c.refills) << c.name << ": the budget was filled again";
    } catch (const ProgramEnd& end) {
      EXPECT_FALSE(c.refills) << c.name << ": the budget was not filled again";
      EXPECT_EQ(end.exit_code, 124) << c.name;
      EXPECT_EQ(end.reason, StopReason::Budget) << c.name;
    }
  }
}

// Virtual time after the script's last token is bounded, to the millisecond.
TEST(HeadlessHost, AWaitPastAnHourAfterTheLastTokenEndsTheRunAtTheHour) {
  HeadlessRun run("a");
  EXPECT_EQ(run.GetKey(), 'a');
  for (int minute = 0; minute < 60; ++minute) run.pc().clock().DelayMs(60000);
  EXPECT_EQ(run.now(), 3600000) << "a wait up to the hour itself still runs";
  const ProgramEnd end = run.EndOf([&] { run.pc().clock().DelayMs(1); });
  EXPECT_EQ(end.exit_code, 124);
  EXPECT_EQ(end.reason, StopReason::Budget);
  EXPECT_EQ(run.now(), 3600000);
}

}  // namespace
}  // namespace docenta::host
