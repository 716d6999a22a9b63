// What a headless run leaves behind: the dump, the trace and the shell commands' output.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/hosts.h"
#include "host/trace_log.h"
#include "support/course_builder.h"

namespace docenta::host {
namespace {

using testing::CourseDir;

// getline drops the line feed and adds no empty entry after a final one, so "a\nb\n" and "a\nb"
// both give {"a", "b"}. A test that must see the last line feed has to compare the raw text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(HeadlessDump, HoldsTheKeptScreenAsTextBytesAndCursor) {
  CourseDir dir;
  screen::TextPage kept;
  kept.Set(1, 1, {'A', 0x1E});
  kept.Set(2, 1, {0x82, 0x07});    // é
  kept.Set(80, 25, {0xDB, 0x8F});  // █, blinking bright white
  kept.Set(3, 2, {0x01, 0x70});    // ☺
  kept.cursor_x = 5;
  kept.cursor_y = 7;
  // With this shape the dump must say "visible": false; the test below passes {6, 7} and expects
  // true.
  screen::CursorShape hidden{0x20, 0x07};
  {
    // The scope destroys the host before the dump is read, so the test doesn't rest on whether
    // Finish or the destructor writes the last bytes.
    HeadlessHost host(ParseKeyTokens("a"), {dir.path() + "/dump.json", "", ""});
    screen::InputState input;
    // Only virtual time moves. These 1234 ms come back as "time_ms", and a plain pause leaves the
    // scripted "a" unpressed.
    host.Sleep(1234, WaitKind::Pause, input);
    host.KeepFinalScreen(kept, hidden);
    screen::TextPage cleared;  // what shutdown leaves: the dump shows the kept screen
    host.Finish(cleared, {}, 0, StopReason::End);
  }
  const std::string text = dir.Read("dump.json");
  // ordered_json keeps the members in the order of the file. Plain json would sort them, and the
  // check of the key order would prove nothing.
  const auto j = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"text", "chars", "attrs", "cursor", "time_ms", "exit",
                                            "stopped"}));
  // These are ASSERTs because the rows are indexed below, and operator[] on a const array does not
  // check its range.
  ASSERT_EQ(j["text"].size(), 25u);
  ASSERT_EQ(j["chars"].size(), 25u);
  ASSERT_EQ(j["attrs"].size(), 25u);
  // Cells count from 1 and rows of the array from 0, so Set(2, 1) lands in row 0. The byte 0x82
  // becomes two bytes of UTF-8: the row has 80 characters but 81 bytes.
  EXPECT_EQ(j["text"][0], "A\xC3\xA9" + std::string(78, ' '));  // trailing blanks kept
  // Byte 0x01 must appear as its glyph, not as a control character: 2 blanks, the face and 77
  // blanks make 80 cells.
  EXPECT_EQ(j["text"][1], "  \xE2\x98\xBA" + std::string(77, ' '));
  EXPECT_EQ(j["text"][24], std::string(79, ' ') + "\xE2\x96\x88");
  std::string blanks;
  for (int i = 0; i < 78; ++i) blanks += "20";
  // Two hex digits per cell: "41", "82" and 78 times "20" give the 160 digits checked for each row
  // below.
  EXPECT_EQ(j["chars"][0], "4182" + blanks);
  // The third pair is a cell that was never set, so a fresh page has attribute 07.
  EXPECT_EQ(j["attrs"][0].get<std::string>().substr(0, 6), "1e0707");
  // Column 79 starts at digit 78 * 2 = 156, so the tail holds the untouched cell 79 and then the
  // block in cell 80.
  EXPECT_EQ(j["chars"][24].get<std::string>().substr(156), "20db");
  EXPECT_EQ(j["attrs"][24].get<std::string>().substr(156), "078f");
  for (const auto& row : j["chars"]) EXPECT_EQ(row.get<std::string>().size(), 160u);
  EXPECT_EQ(j["cursor"], (nlohmann::ordered_json{{"x", 5}, {"y", 7}, {"visible", false}}));
  EXPECT_EQ(j["time_ms"], 1234);
  EXPECT_EQ(j["exit"], 0);
  EXPECT_EQ(j["stopped"], "end");
}

// KeepFinalScreen is not called here, so the page and cursor shape given to Finish are what the
// dump must show. Both reasons come with exit code 75, which shows that "stopped" follows the
// reason and not the code.
TEST(HeadlessDump, WithoutAKeptScreenShowsTheFinalOneAndHowTheRunStopped) {
  for (auto [reason, name] :
       {std::pair{StopReason::Input, "input"}, std::pair{StopReason::Stop, "stop"}}) {
    CourseDir dir;
    screen::TextPage page;
    page.Set(10, 3, {'Z', 0x4F});
    page.cursor_x = 80;
    page.cursor_y = 25;
    {
      HeadlessHost host({}, {dir.path() + "/dump.json", "", ""});
      host.Finish(page, {6, 7}, 75, reason);
    }
    const auto j = nlohmann::json::parse(dir.Read("dump.json"));
    // Column 10 is byte 9 because the cells before it are blanks of one byte each. In the
    // attributes the same cell starts at digit 9 * 2 = 18.
    EXPECT_EQ(j["text"][2].get<std::string>().substr(9, 1), "Z");
    EXPECT_EQ(j["attrs"][2].get<std::string>().substr(18, 2), "4f");
    EXPECT_EQ(j["cursor"]["x"], 80);
    EXPECT_EQ(j["cursor"]["y"], 25);
    EXPECT_EQ(j["cursor"]["visible"], true);
    EXPECT_EQ(j["exit"], 75);
    EXPECT_EQ(j["stopped"], name);
  }
}

TEST(HeadlessTrace, WritesEachEventAsAJsonLineAtItsVirtualTime) {
  CourseDir dir;
  HeadlessHost host({}, {"", dir.path() + "/trace.jsonl", ""});
  screen::InputState input;
  host.Speaker({SpeakerEvent::Kind::Tone, 800, {}});
  // Sleeps are what move the clock here: events after this one are stamped 150, and those after
  // the next 20 ms are stamped 170.
  host.Sleep(150, WaitKind::Pause, input);
  host.Speaker({SpeakerEvent::Kind::Off, 0, {}});
  host.Bell();
  host.Sleep(20, WaitKind::Timed, input);
  // The trace records how many bytes the voice has, not the bytes themselves, and leaves out the
  // frequency.
  host.Speaker({SpeakerEvent::Kind::Voice, 0, {0x80, 0x01, 0xFF}});
  // The command holds code page 437 bytes, and the trace must be UTF-8, so 0x82 is expected as é.
  host.RunShell("true \x82", {}, input);
  // Each line is there already, before the host is done.
  EXPECT_EQ(
      Lines(dir.Read("trace.jsonl")),
      (std::vector<std::string>{R"({"t":0,"ev":"tone","hz":800})", R"({"t":150,"ev":"off"})",
                                R"({"t":150,"ev":"bell"})", R"({"t":170,"ev":"voice","bytes":3})",
                                R"({"t":170,"ev":"shell","cmd":"true é"})"}));
}

TEST(HeadlessShell, RunsTheCommandWithNoInputAndHandsOnItsOutput) {
  CourseDir dir;
  HostOptions options;
  options.headless = true;
  // The host comes from MakeHost because that one runs commands. A HeadlessHost constructed
  // directly, as in the next test, only traces them.
  const std::unique_ptr<Host> host = MakeHost(options);
  screen::InputState input;
  std::string output;
  ShellSession session;
  session.output = [&](std::string_view bytes) { output += bytes; };
  // "read line" meets the end of input at once and leaves the variable empty, hence "got[]". If
  // the command had an open input, it would hang here.
  host->RunShell("printf 'one\\n'; read line; echo \"got[$line] $TERM\"", session, input);
  // The terminal turns line feeds into CR LF, as the PC console needs.
  EXPECT_EQ(output, "one\r\ngot[] ansi\r\n");
  // However long the shell really took, virtual time stands still, so the timing of a run does not
  // depend on the machine.
  EXPECT_EQ(host->NowMs(), 0);
}

TEST(HeadlessShell, WithoutAShellOfItsPlatformACommandHasNoEffect) {
  CourseDir dir;
  const std::string trace = dir.path() + "/trace.jsonl";
  HeadlessHost host({}, {"", trace, ""});
  screen::InputState input;
  std::string output;
  ShellSession session;
  session.output = [&](std::string_view bytes) { output += bytes; };
  host.RunShell("echo ran", session, input);
  host.Finish(screen::TextPage{}, {}, 0, StopReason::End);
  EXPECT_EQ(output, "");
  // The course asked for it all the same.
  EXPECT_EQ(dir.Read("trace.jsonl"), "{\"t\":0,\"ev\":\"shell\",\"cmd\":\"echo ran\"}\n");
}

// Each case breaks one option only and must throw while the host is being made, before a course
// could start.
TEST(MakeHost, RefusesBadTokensAndFilesItCannotUse) {
  HostOptions bad_token;
  bad_token.headless = true;
  // "Enter" is valid, so the one bad token is enough to refuse the whole script.
  bad_token.keys = "Enter Bogus";
  EXPECT_THROW(MakeHost(bad_token), std::invalid_argument);

  HostOptions missing_file;
  missing_file.headless = true;
  missing_file.keys_file = "/nonexistent/keys.txt";
  EXPECT_THROW(MakeHost(missing_file), std::invalid_argument);

  HostOptions unwritable;
  unwritable.headless = true;
  unwritable.dump_path = "/nonexistent/dir/dump.json";
  EXPECT_THROW(MakeHost(unwritable), std::invalid_argument);
}

TEST(MakeHost, ReadsTokensFromTheKeysFile) {
  CourseDir dir;
  // A line feed separates tokens just as a blank does, while the blank inside the quotes is a key
  // press: four presses in all.
  dir.Write("keys.txt", "x\n\"y z\"\n");
  HostOptions options;
  options.headless = true;
  options.keys_file = dir.path() + "/keys.txt";
  const std::unique_ptr<Host> host = MakeHost(options);
  screen::InputState input;
  // Each wait brings one key, and nothing is popped in between, so four waits fill the queue with
  // four.
  for (int i = 0; i < 4; ++i) host->WaitForInput(input);
  ASSERT_EQ(input.keys.Size(), 4u);
  EXPECT_EQ(input.keys.Pop().ch, 'x');
  EXPECT_EQ(input.keys.Pop().ch, 'y');
  EXPECT_EQ(input.keys.Pop().ch, ' ');
  EXPECT_EQ(input.keys.Pop().ch, 'z');
  // The script is used up, and a wait that only a key can end then ends the run.
  EXPECT_THROW(host->WaitForInput(input), ProgramEnd);
}

// A course that sounds for ever must not fill the disk.
TEST(HeadlessTrace, StopsAtItsLimitWithOneFullLine) {
  CourseDir dir;
  const std::string path = dir.path() + "/trace.jsonl";
  {
    // A bell line takes 20 bytes with its line feed, or 21 from t = 10 on. A hundred of them would
    // need 2090 bytes, far past the limit of 200.
    TraceLog trace(path, 200);
    for (int t = 0; t < 100; ++t) trace.Bell(t);
  }
  const std::string text = dir.Read("trace.jsonl");
  // The limit covers the closing "full" line too, so room for it has to be kept back.
  EXPECT_LE(text.size(), 200u);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 2u);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    EXPECT_EQ(nlohmann::json::parse(lines[i])["ev"], "bell") << i;
  const auto last = nlohmann::json::parse(lines.back());
  EXPECT_EQ(last["ev"], "full");
  // Bells carry t = 0, 1, 2 and so on. If n were written, the first one left out has t = n, and
  // the file has n + 1 lines.
  EXPECT_EQ(last["t"], lines.size() - 1);  // the time of the first event left out
}

}  // namespace
}  // namespace docenta::host
