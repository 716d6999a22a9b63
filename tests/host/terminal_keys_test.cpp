#include "host/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/case_names.h"

namespace docenta::host {
namespace {

using screen::KeyPress;

std::vector<KeyPress> KeysOf(const std::vector<TerminalInput>& inputs) {
  std::vector<KeyPress> keys;
  for (const TerminalInput& in : inputs) {
    EXPECT_EQ(in.kind, TerminalInput::Kind::Key);
    keys.push_back(in.key);
  }
  return keys;
}

struct SequenceCase {
  const char* bytes;
  std::uint8_t ch;
  std::uint8_t scan;
};
void PrintTo(const SequenceCase& c, std::ostream* os) {
  *os << docenta::testing::Quoted(c.bytes) << " gives " << int{c.ch} << "/" << int{c.scan};
}

class TerminalSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TerminalSequence, DecodesToThePcKey) {
  const SequenceCase& c = GetParam();
  TerminalKeyParser parser;
  EXPECT_EQ(KeysOf(parser.Feed(c.bytes)), (std::vector<KeyPress>{{c.ch, c.scan}}))
      << "bytes: " << ::testing::PrintToString(std::string(c.bytes));
  EXPECT_FALSE(parser.Waiting());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TerminalSequence,
    ::testing::Values(SequenceCase{"\x1b[A", 0, 0x48}, SequenceCase{"\x1b[B", 0, 0x50},
                      SequenceCase{"\x1b[C", 0, 0x4D}, SequenceCase{"\x1b[D", 0, 0x4B},
                      SequenceCase{"\x1bOA", 0, 0x48}, SequenceCase{"\x1bOD", 0, 0x4B},
                      SequenceCase{"\x1b[H", 0, 0x47}, SequenceCase{"\x1b[F", 0, 0x4F},
                      SequenceCase{"\x1bOH", 0, 0x47}, SequenceCase{"\x1b[1~", 0, 0x47},
                      SequenceCase{"\x1b[4~", 0, 0x4F}, SequenceCase{"\x1b[7~", 0, 0x47},
                      SequenceCase{"\x1b[8~", 0, 0x4F}, SequenceCase{"\x1b[2~", 0, 0x52},
                      SequenceCase{"\x1b[3~", 0, 0x53}, SequenceCase{"\x1b[5~", 0, 0x49},
                      SequenceCase{"\x1b[6~", 0, 0x51}, SequenceCase{"\x1bOP", 0, 0x3B},
                      SequenceCase{"\x1bOS", 0, 0x3E}, SequenceCase{"\x1b[11~", 0, 0x3B},
                      SequenceCase{"\x1b[[A", 0, 0x3B}, SequenceCase{"\x1b[[E", 0, 0x3F},
                      SequenceCase{"\x1b[15~", 0, 0x3F}, SequenceCase{"\x1b[17~", 0, 0x40},
                      SequenceCase{"\x1b[21~", 0, 0x44}, SequenceCase{"\x1b[23~", 0, 0x85},
                      SequenceCase{"\x1b[24~", 0, 0x86}, SequenceCase{"\x1b[Z", 0, 0x0F},
                      SequenceCase{"\x1bx", 0, 0x2D}, SequenceCase{"\x1bQ", 0, 0x10},
                      SequenceCase{"\x01", 1, 0x1E}, SequenceCase{"\x1a", 26, 0x2C},
                      SequenceCase{"\x7f", 8, 0x0E}, SequenceCase{"\x08", 8, 0x0E},
                      SequenceCase{"\r", 13, 0x1C}, SequenceCase{"\n", 13, 0x1C},
                      SequenceCase{"\t", 9, 0x0F}, SequenceCase{" ", 32, 0x39},
                      SequenceCase{"k", 'k', 0x25}, SequenceCase{"K", 'K', 0x25},
                      SequenceCase{"%", '%', 0x06}, SequenceCase{"\xC3\xA9", 0x82, 0},  // é
                      SequenceCase{"\xE2\x96\x88", 0xDB, 0}),
    docenta::testing::NameBy(&SequenceCase::bytes));  // █

// Every key sequence in every form a terminal sends it, plain and with Shift, Ctrl and Alt.
// The scan codes are the PC BIOS's, written out here: F1 59, Shift+F1 84, Ctrl+F1 94,
// Alt+F1 104, and so on. With more than one modifier held, Alt counts first, then Ctrl.
struct PcCodes {
  const char* name;
  int plain, shift, ctrl, alt;
};
constexpr PcCodes kF[12] = {
    {"F1", 59, 84, 94, 104},   {"F2", 60, 85, 95, 105},     {"F3", 61, 86, 96, 106},
    {"F4", 62, 87, 97, 107},   {"F5", 63, 88, 98, 108},     {"F6", 64, 89, 99, 109},
    {"F7", 65, 90, 100, 110},  {"F8", 66, 91, 101, 111},    {"F9", 67, 92, 102, 112},
    {"F10", 68, 93, 103, 113}, {"F11", 133, 135, 137, 139}, {"F12", 134, 136, 138, 140}};
constexpr PcCodes kUp{"Up", 72, 72, 141, 152}, kDown{"Down", 80, 80, 145, 160},
    kRight{"Right", 77, 77, 116, 157}, kLeft{"Left", 75, 75, 115, 155},
    kHome{"Home", 71, 71, 119, 151}, kEnd{"End", 79, 79, 117, 159}, kIns{"Ins", 82, 82, 146, 162},
    kDel{"Del", 83, 83, 147, 163}, kPgUp{"PgUp", 73, 73, 132, 153}, kPgDn{"PgDn", 81, 81, 118, 161};

// A form with "%" where xterm puts its modifier number (1 + Shift 1, Alt 2, Ctrl 4, Meta 8).
struct Form {
  std::string plain;
  std::string modified;  // empty: the form has no modified variant
  const PcCodes* key;
};

std::vector<Form> XtermForms() {
  std::vector<Form> forms;
  const char* ss3_final = "PQRS";
  for (int i = 0; i < 4; ++i) {
    forms.push_back(
        {std::string("\x1bO") + ss3_final[i], std::string("\x1b[1;%") + ss3_final[i], &kF[i]});
    forms.push_back({std::string("\x1b[") + ss3_final[i], "", &kF[i]});
    forms.push_back(
        {"\x1b[" + std::to_string(11 + i) + "~", "\x1b[" + std::to_string(11 + i) + ";%~", &kF[i]});
    forms.push_back({std::string("\x1bO%") + ss3_final[i], "", &kF[i]});
  }
  const int tilde[8] = {15, 17, 18, 19, 20, 21, 23, 24};
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(tilde[i]);
    forms.push_back({"\x1b[" + n + "~", "\x1b[" + n + ";%~", &kF[4 + i]});
  }
  for (int i = 0; i < 5; ++i) forms.push_back({std::string("\x1b[[") + "ABCDE"[i], "", &kF[i]});
  const std::pair<char, const PcCodes*> letters[] = {{'A', &kUp},   {'B', &kDown}, {'C', &kRight},
                                                     {'D', &kLeft}, {'H', &kHome}, {'F', &kEnd}};
  for (const auto& [final, key] : letters) {
    forms.push_back({std::string("\x1b[") + final, std::string("\x1b[1;%") + final, key});
    forms.push_back({std::string("\x1bO") + final, std::string("\x1bO%") + final, key});
  }
  const std::pair<int, const PcCodes*> numbered[] = {{1, &kHome}, {7, &kHome}, {4, &kEnd},
                                                     {8, &kEnd},  {2, &kIns},  {3, &kDel},
                                                     {5, &kPgUp}, {6, &kPgDn}};
  for (const auto& [n, key] : numbered) {
    const std::string number = std::to_string(n);
    forms.push_back({"\x1b[" + number + "~", "\x1b[" + number + ";%~", key});
  }
  return forms;
}

std::string WithModifier(std::string form, int modifier) {
  form.replace(form.find('%'), 1, std::to_string(modifier));
  return form;
}

void ExpectKey(TerminalKeyParser& parser, const std::string& bytes, KeyPress expected) {
  EXPECT_EQ(KeysOf(parser.Feed(bytes)), (std::vector<KeyPress>{expected}))
      << docenta::testing::Quoted(bytes);
  EXPECT_FALSE(parser.Waiting()) << docenta::testing::Quoted(bytes);
  parser.Expire();
}

KeyPress Ext(int scan_code) { return {0, static_cast<std::uint8_t>(scan_code)}; }

TEST(TerminalKeyTable, EveryXtermFormGivesItsPcKeyWithEachModifier) {
  TerminalKeyParser parser;
  for (const Form& form : XtermForms()) {
    const PcCodes& key = *form.key;
    SCOPED_TRACE(key.name);
    if (form.plain.find('%') == std::string::npos) {
      ExpectKey(parser, form.plain, Ext(key.plain));
      // Esc first is the key with Alt (rxvt, and xterm sending meta as Esc).
      ExpectKey(parser, "\x1b" + form.plain, Ext(key.alt));
    } else {
      ExpectKey(parser, WithModifier(form.plain, 2), Ext(key.shift));
      ExpectKey(parser, WithModifier(form.plain, 5), Ext(key.ctrl));
    }
    if (form.modified.empty()) continue;
    const std::pair<int, int> modifiers[] = {{2, key.shift}, {3, key.alt},  {4, key.alt},
                                             {5, key.ctrl},  {6, key.ctrl}, {7, key.alt},
                                             {8, key.alt},   {9, key.alt},  // 9: Meta
                                             {1, key.plain}};
    for (const auto& [modifier, code] : modifiers) {
      ExpectKey(parser, WithModifier(form.modified, modifier), Ext(code));
    }
  }
}

TEST(TerminalKeyTable, RxvtFormsSayShiftAndCtrlInTheFinalByte) {
  TerminalKeyParser parser(KeyDialect::Rxvt);
  const std::pair<int, const PcCodes*> numbered[] = {
      {2, &kIns},   {3, &kDel},   {5, &kPgUp},  {6, &kPgDn},  {7, &kHome},   {8, &kEnd},
      {11, &kF[0]}, {12, &kF[1]}, {13, &kF[2]}, {14, &kF[3]}, {15, &kF[4]},  {17, &kF[5]},
      {18, &kF[6]}, {19, &kF[7]}, {20, &kF[8]}, {21, &kF[9]}, {23, &kF[10]}, {24, &kF[11]}};
  for (const auto& [n, key] : numbered) {
    SCOPED_TRACE(key->name);
    const std::string csi = "\x1b[" + std::to_string(n);
    ExpectKey(parser, csi + "~", Ext(key->plain));
    ExpectKey(parser, csi + "$", Ext(key->shift));
    ExpectKey(parser, csi + "^", Ext(key->ctrl));
    ExpectKey(parser, csi + "@", Ext(key->ctrl));
    ExpectKey(parser, "\x1b" + csi + "~", Ext(key->alt));
  }
  const std::pair<char, const PcCodes*> arrows[] = {
      {'a', &kUp}, {'b', &kDown}, {'c', &kRight}, {'d', &kLeft}};
  for (const auto& [letter, key] : arrows) {
    SCOPED_TRACE(key->name);
    ExpectKey(parser, std::string("\x1b[") + letter, Ext(key->shift));
    ExpectKey(parser, std::string("\x1bO") + letter, Ext(key->ctrl));
  }
}

// The numbers after F12 are shifted function keys: rxvt counts them from Shift+F3 (its
// Shift+F1 and Shift+F2 are F11 and F12), the Linux console from Shift+F1; xterm sends
// modifier numbers instead, so they are no key there.
TEST(TerminalKeyTable, TheKeysAfterF12AreShiftedFunctionKeysByDialect) {
  const int numbers[8] = {25, 26, 28, 29, 31, 32, 33, 34};
  TerminalKeyParser rxvt(KeyDialect::Rxvt), linux_console(KeyDialect::Linux), xterm;
  for (int i = 0; i < 8; ++i) {
    const std::string bytes = "\x1b[" + std::to_string(numbers[i]) + "~";
    ExpectKey(rxvt, bytes, Ext(kF[2 + i].shift));
    ExpectKey(rxvt, "\x1b[" + std::to_string(numbers[i]) + "^", Ext(kF[2 + i].ctrl));
    ExpectKey(linux_console, bytes, Ext(kF[i].shift));
    EXPECT_TRUE(xterm.Feed(bytes).empty()) << docenta::testing::Quoted(bytes);
    EXPECT_FALSE(xterm.Waiting());
  }
  EXPECT_EQ(KeyDialectOfTerminal("rxvt-unicode-256color"), KeyDialect::Rxvt);
  EXPECT_EQ(KeyDialectOfTerminal("linux"), KeyDialect::Linux);
  EXPECT_EQ(KeyDialectOfTerminal("xterm-256color"), KeyDialect::Xterm);
  EXPECT_EQ(KeyDialectOfTerminal("screen"), KeyDialect::Xterm);
}

TEST(TerminalKeyTable, ShiftTabWithModifiers) {
  TerminalKeyParser parser;
  ExpectKey(parser, "\x1b[Z", Ext(15));
  ExpectKey(parser, "\x1b[1;5Z", Ext(148));
  ExpectKey(parser, "\x1b\x1b[Z", Ext(165));
}

// The keypad in application mode sends ESC O and a letter: the PC's keypad with Num Lock on
// gives the digit or sign with the key's own scan code.
TEST(TerminalKeyTable, TheApplicationKeypadGivesDigitsAndSigns) {
  TerminalKeyParser parser;
  const std::tuple<char, char, int> keypad[] = {
      {'p', '0', 82}, {'q', '1', 79}, {'r', '2', 80}, {'s', '3', 81},
      {'t', '4', 75}, {'u', '5', 76}, {'v', '6', 77}, {'w', '7', 71},
      {'x', '8', 72}, {'y', '9', 73}, {'j', '*', 55}, {'k', '+', 78},
      {'m', '-', 74}, {'n', '.', 83}, {'o', '/', 53}, {'M', 13, 28}};
  for (const auto& [letter, ch, scan_code] : keypad) {
    ExpectKey(parser, std::string("\x1bO") + letter,
              {static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(scan_code)});
  }
  // A letter of no keypad key after ESC O is Alt+O and the letter, as before.
  EXPECT_EQ(KeysOf(parser.Feed("\x1bOz")), (std::vector<KeyPress>{{0, 0x18}, {'z', 0x2C}}));
}

// Reports the terminal sends about itself are no keys, whatever their final byte.
TEST(TerminalKeyTable, ReportsWithPrivateMarkersAreNoKeys) {
  TerminalKeyParser parser;
  EXPECT_EQ(KeysOf(parser.Feed("\x1b[?1;2A\x1b[>0;95;0cx\x1b[?2004;2$yz")),
            (std::vector<KeyPress>{{'x', 0x2D}, {'z', 0x2C}}));
  EXPECT_FALSE(parser.Waiting());
}

TEST(TerminalKeys, TwoKeysInOneChunkAreTwoKeys) {
  TerminalKeyParser parser;
  EXPECT_EQ(
      KeysOf(parser.Feed("\x1b[A\x1b[Bq\r\x1bOP\x7f")),
      (std::vector<KeyPress>{{0, 0x48}, {0, 0x50}, {'q', 0x10}, {13, 0x1C}, {0, 0x3B}, {8, 0x0E}}));
}

TEST(TerminalKeys, SequenceSplitAcrossReadsWaitsForTheRest) {
  TerminalKeyParser parser;
  EXPECT_TRUE(parser.Feed("a\x1b").size() == 1);
  EXPECT_TRUE(parser.Waiting());
  EXPECT_TRUE(parser.Feed("[").empty());
  EXPECT_TRUE(parser.Feed("2").empty());
  EXPECT_EQ(KeysOf(parser.Feed("4~b")), (std::vector<KeyPress>{{0, 0x86}, {'b', 0x30}}));
  EXPECT_FALSE(parser.Waiting());
  // A character of several bytes, a byte at a time.
  EXPECT_TRUE(parser.Feed("\xE2").empty());
  EXPECT_TRUE(parser.Feed("\x96").empty());
  EXPECT_EQ(KeysOf(parser.Feed("\x88")), (std::vector<KeyPress>{{0xDB, 0}}));
}

TEST(TerminalKeys, LoneEscIsEscOnceTheTimeoutPasses) {
  TerminalKeyParser parser;
  EXPECT_TRUE(parser.Feed("\x1b").empty());
  ASSERT_TRUE(parser.Waiting());
  EXPECT_EQ(KeysOf(parser.Expire()), (std::vector<KeyPress>{{27, 0x01}}));
  EXPECT_FALSE(parser.Waiting());
  // Esc then the start of a sequence that never finishes: Esc, then '[' on its own.
  EXPECT_TRUE(parser.Feed("\x1b[").empty());
  EXPECT_EQ(KeysOf(parser.Expire()), (std::vector<KeyPress>{{27, 0x01}, {'[', 0x1A}}));
  // Two Escs pressed together (which might yet be Esc before a key, for Alt).
  EXPECT_TRUE(parser.Feed("\x1b\x1b").empty());
  EXPECT_FALSE(parser.WaitingForSequence());
  EXPECT_EQ(KeysOf(parser.Expire()), (std::vector<KeyPress>{{27, 0x01}, {27, 0x01}}));
  // Esc and then a letter that begins no sequence.
  EXPECT_EQ(KeysOf(parser.Feed("\x1b\x1bq")), (std::vector<KeyPress>{{27, 0x01}, {0, 0x10}}));
}

// A lone Esc is told from a sequence quickly; once a sequence has begun, its rest may come
// much later over a slow link.
TEST(TerminalKeys, OnlyALoneEscWaitsTheShortTime) {
  TerminalKeyParser parser;
  for (const char* begun : {"\x1b[", "\x1bO", "\x1b[1;", "\x1b\x1b[", "\xC3", "\x1b[<0;1"}) {
    EXPECT_TRUE(parser.Feed(begun).empty());
    EXPECT_TRUE(parser.WaitingForSequence()) << docenta::testing::Quoted(begun);
    parser.Expire();
  }
  EXPECT_TRUE(parser.Feed("\x1b").empty());
  EXPECT_TRUE(parser.Waiting());
  EXPECT_FALSE(parser.WaitingForSequence());
  // The rest arriving a byte at a time is still one key.
  EXPECT_TRUE(parser.Feed("[").empty());
  EXPECT_TRUE(parser.Feed("1").empty());
  EXPECT_TRUE(parser.Feed(";").empty());
  EXPECT_TRUE(parser.Feed("2").empty());
  EXPECT_EQ(KeysOf(parser.Feed("P")), (std::vector<KeyPress>{{0, 84}}));  // Shift+F1
}

TEST(TerminalKeys, EscdelayAndTheLineSpeedSetTheTimeouts) {
  struct Case {
    const char* escdelay;
    long bits_per_second;
    int lone_ms, sequence_ms;
  };
  for (const Case& c :
       {Case{nullptr, 0, 25, 500}, Case{nullptr, 38400, 27, 500}, Case{nullptr, 300, 93, 500},
        Case{nullptr, 1200, 43, 500}, Case{"100", 300, 100, 500}, Case{"0", 0, 0, 500},
        Case{"1000", 0, 1000, 1000}, Case{"", 0, 25, 500}, Case{"fast", 0, 25, 500},
        Case{"-5", 0, 25, 500}, Case{"99999999999999999999", 0, 25, 500}}) {
    const EscapeTimeouts t = EscapeTimeoutsFor(c.escdelay, c.bits_per_second);
    EXPECT_EQ(t.lone_escape_ms, c.lone_ms)
        << (c.escdelay ? c.escdelay : "unset") << " " << c.bits_per_second;
    EXPECT_EQ(t.sequence_ms, c.sequence_ms) << (c.escdelay ? c.escdelay : "unset");
  }
}

// A terminal in Latin-1 sends one byte a character: é is 0xE9, which is 0x82 on the PC.
TEST(TerminalKeys, ASingleByteCharacterSetIsReadInThatSet) {
  HighByteCharacters latin1{};
  for (int i = 0; i < 128; ++i) latin1[i] = static_cast<char32_t>(0x80 + i);
  latin1[0x7F] = 0;  // say ÿ were no character here
  TerminalKeyParser parser(KeyDialect::Xterm, latin1);
  EXPECT_EQ(KeysOf(parser.Feed("\xE9"
                               "a\xFC\xC3\xC4\xFF\xAC")),
            (std::vector<KeyPress>{{0x82, 0}, {'a', 0x1E}, {0x81, 0}, {0x8E, 0}, {0xAA, 0}}));
  EXPECT_FALSE(parser.Waiting());
}

TEST(TerminalKeys, UnknownSequencesAndCharactersOutsideTheCodePageAreNotKeys) {
  TerminalKeyParser parser;
  EXPECT_EQ(KeysOf(parser.Feed("\x1b[99~x\x1b[?1;2cy\xE2\x82\xACz\xFF!")),
            (std::vector<KeyPress>{{'x', 0x2D}, {'y', 0x15}, {'z', 0x2C}, {'!', 0x02}}));
}

// The terminal reads UTF-8 as strictly as the console and the key tokens do: an overlong NUL
// or a surrogate is no key.
TEST(TerminalKeys, MalformedUtf8IsNoKey) {
  TerminalKeyParser parser;
  EXPECT_EQ(KeysOf(parser.Feed("\xC0\x80"
                               "a\xE0\x80\x80"
                               "b\xED\xA0\x80"
                               "c")),
            (std::vector<KeyPress>{{'a', 0x1E}, {'b', 0x30}, {'c', 0x2E}}));
}

TEST(TerminalKeys, MouseReportsGivePositionAndButtons) {
  TerminalKeyParser parser;
  const auto inputs = parser.Feed("\x1b[<35;10;5M\x1b[<0;11;5M\x1b[<0;11;5m\x1b[<2;3;4M");
  ASSERT_EQ(inputs.size(), 4u);
  for (const auto& in : inputs) EXPECT_EQ(in.kind, TerminalInput::Kind::Mouse);
  EXPECT_EQ(inputs[0].mouse, (TerminalMouse{TerminalMouse::Kind::Move, 3, 10, 5}));
  EXPECT_EQ(inputs[1].mouse, (TerminalMouse{TerminalMouse::Kind::Press, 0, 11, 5}));
  EXPECT_EQ(inputs[2].mouse, (TerminalMouse{TerminalMouse::Kind::Release, 0, 11, 5}));
  EXPECT_EQ(inputs[3].mouse, (TerminalMouse{TerminalMouse::Kind::Press, 2, 3, 4}));
  // Split in the middle of a report.
  EXPECT_TRUE(parser.Feed("\x1b[<0;2").empty());
  const auto rest = parser.Feed("0;7M");
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].mouse, (TerminalMouse{TerminalMouse::Kind::Press, 0, 20, 7}));
  // The older form of report: three bytes 32 above their values.
  const auto old = parser.Feed("\x1b[M\x20\x2a\x25\x1b[M\x23\x2a\x25");
  ASSERT_EQ(old.size(), 2u);
  EXPECT_EQ(old[0].mouse, (TerminalMouse{TerminalMouse::Kind::Press, 0, 10, 5}));
  EXPECT_EQ(old[1].mouse, (TerminalMouse{TerminalMouse::Kind::Release, 3, 10, 5}));
}

// The PC's mouse had no wheel: turning it is what the arrow keys do in lists and menus.
TEST(TerminalKeys, TheWheelGivesUpAndDown) {
  TerminalKeyParser parser;
  const KeyPress up{0, 0x48}, down{0, 0x50};
  EXPECT_EQ(KeysOf(parser.Feed("\x1b[<64;1;1M\x1b[<65;9;9M\x1b[<64;1;1M")),
            (std::vector<KeyPress>{up, down, up}));
  // With modifiers held the wheel is the same key; sideways turns are nothing.
  EXPECT_EQ(KeysOf(parser.Feed("\x1b[<81;1;1M\x1b[<66;1;1M\x1b[<67;1;1M")),
            (std::vector<KeyPress>{down}));
  // The older form of report.
  EXPECT_EQ(KeysOf(parser.Feed("\x1b[M\x60\x21\x21\x1b[M\x61\x21\x21")),
            (std::vector<KeyPress>{up, down}));
}

TEST(TerminalKeys, PcKeysGoBackToTheBytesATerminalSends) {
  struct Case {
    KeyPress key;
    const char* bytes;
  };
  for (const Case& c :
       {Case{{'a', 0x1E}, "a"}, Case{{13, 0x1C}, "\r"}, Case{{8, 0x0E}, "\x7f"},
        Case{{27, 0x01}, "\x1b"}, Case{{0, 0x48}, "\x1b[A"}, Case{{0, 0x4B}, "\x1b[D"},
        Case{{0, 0x53}, "\x1b[3~"}, Case{{0, 0x3B}, "\x1bOP"}, Case{{0, 0x44}, "\x1b[21~"},
        Case{{0, 0x86}, "\x1b[24~"}, Case{{0, 0x10}, "\x1bq"}, Case{{3, 0x2E}, "\x03"},
        Case{{0x82, 0}, "\xC3\xA9"}}) {
    EXPECT_EQ(TerminalBytesOfKey(c.key), c.bytes);
  }
  // And back again.
  TerminalKeyParser parser;
  for (KeyPress key :
       {KeyPress{0, 0x50}, KeyPress{0, 0x49}, KeyPress{0, 0x85}, KeyPress{0, 0x0F}}) {
    EXPECT_EQ(KeysOf(parser.Feed(TerminalBytesOfKey(key))), (std::vector<KeyPress>{key}));
  }
}

}  // namespace
}  // namespace docenta::host
