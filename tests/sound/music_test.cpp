// #P through a headless run: the tones and silences of the trace, timed on the virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "sound/tune.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

struct TuneCase {
  const char* name;
  const char* tune;
  // What it plays: "hz:sound/silence" for a note, "P ms" for a pause, separated by blanks.
  const char* plays;
};
void PrintTo(const TuneCase& c, std::ostream* os) { *os << c.name; }

// The trace a tune should give between the bells that stand before and after it, as
// "ev hz t" lines, t counted from the first bell.
std::string Expected(const std::string& plays) {
  std::istringstream in(plays);
  std::ostringstream out;
  std::int64_t t = 0;
  for (std::string step; in >> step;) {
    if (step[0] == 'P') {
      t += std::stoll(step.substr(1));
      continue;
    }
    const auto colon = step.find(':'), slash = step.find('/');
    const int hz = std::stoi(step.substr(0, colon));
    const std::int64_t sound = std::stoll(step.substr(colon + 1, slash - colon - 1));
    const std::int64_t silence = std::stoll(step.substr(slash + 1));
    out << "tone " << hz << " " << t << "\n";
    t += sound;
    out << "off " << t << "\n";
    t += silence;
  }
  out << "bell " << t << "\n";
  return out.str();
}

std::string Played(const RunResult& run) {
  std::ostringstream out;
  std::int64_t start = -1;
  for (const auto& e : run.trace) {
    const std::string ev = e.at("ev");
    const std::int64_t t = e.at("t");
    if (start < 0) {
      start = t;  // the first bell
      continue;
    }
    out << ev;
    if (ev == "tone") out << " " << e.at("hz").get<int>();
    out << " " << t - start << "\n";
  }
  return out.str();
}

RunResult PlayMusicFile(const std::string& bytes) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("TUNE.MUS", bytes);
  // A directory and an extension on the name are dropped: the name part is what counts.
  dir.Write("START.chp", TextChapter({"#NB", "#Psongs/tune.txt", "#NB", "#X"}));
  return RunHeadless(dir, "course", "");
}

class Tune : public ::testing::TestWithParam<TuneCase> {};

TEST_P(Tune, PlaysItsNotesAndSilencesOnTheClock) {
  const TuneCase c = GetParam();
  const RunResult run = PlayMusicFile(std::string(c.tune) + "\r\nC\r\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Played(run), Expected(c.plays)) << c.tune;
}

INSTANTIATE_TEST_SUITE_P(
    Notes, Tune,
    ::testing::Values(
        TuneCase{"ThreeNotes", "CDE", "262:437/62 294:437/62 330:437/62"},
        TuneCase{"OctaveFiveHalfNote", "O5A2", "880:875/125"},
        TuneCase{"StarIsHalfABeat", "C*", "262:218/31"},
        TuneCase{"TwoAndAHalf", "C2*", "262:1093/156"},
        TuneCase{"LaterDigitReplaces", "C12", "262:875/125"},
        TuneCase{"AtIsAQuarter", "C2@", "262:984/140"},
        TuneCase{"ZeroEndsTheTune", "C10D", "262:437/62"},
        TuneCase{"BlankEndsTheTune", "C D", "262:437/62"},
        TuneCase{"SharpIsTheFlatAbove", "c+d-", "277:437/62 277:437/62"},
        TuneCase{"EAndBHaveNoSharp", "E+B+", "330:437/62 494:437/62"},
        TuneCase{"CHasNoFlat", "C-F-", "262:437/62 349:437/62"},
        TuneCase{"OctaveStopsAtEight", "O+O+O+O+O+O+O+O+CB", "4186:437/62 7902:437/62"},
        TuneCase{"OctaveStopsAtOne", "O-O-O-O-O-C", "33:437/62"},
        TuneCase{"NineIsNoOctave", "O9C", ""}, TuneCase{"TempoSixty", "T60C", "262:875/125"},
        TuneCase{"TempoRaisedTo32", "T20C", "262:1640/234"},
        TuneCase{"TempoCutTo255", "T300C", "262:205/29"},
        TuneCase{"ThreeDigitsAreNotRaised", "T050C", "262:1050/150"},
        TuneCase{"TempoZeroChangesNothing", "T000C", "262:437/62"},
        TuneCase{"OneDigitIsNoTempo", "T6C", ""},
        TuneCase{"TempoWithoutDigits", "TC", "262:437/62"},
        TuneCase{"Pause", "PC", "P437 262:437/62"},
        TuneCase{"LongPause", "P4C", "P1750 262:437/62"},
        TuneCase{"Staccato", "SSCSNC", "262:375/125 262:437/62"},
        TuneCase{"TildeEnds", "C~D", "262:437/62"},
        // A note longer than 16 bits of milliseconds lasts as long as it should.
        TuneCase{"LongNote", "T001C9", "262:472500/67500"}, TuneCase{"EmptyLine", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Music, OnlyTheFirst255CharactersOfTheLineArePlayed) {
  // 254 notes and then a D: the sentinels and the D fall past the end of the note string,
  // and the loop stops two characters before its end.
  const RunResult run = PlayMusicFile(std::string(254, 'C') + "D");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(TraceEvents(run, "tone").size(), 253u);
  EXPECT_TRUE(TraceEvents(run, "tone").back().at("hz") == 262);
}

TEST(Music, AnEmptyFilePlaysNothing) {
  const RunResult run = PlayMusicFile("");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Played(run), "bell 0\n");
}

TEST(Music, KeysTypedDuringATuneStayInTheBuffer) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("TUNE.MUS", "CDEFG");
  // Any later key read would do: the message box of a missing voice file reads one.
  dir.Write("START.chp", TextChapter({"#PTUNE", "#VNOPE", "after", "#X"}));
  const RunResult run = RunHeadless(dir, "course", "ahead:x");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.stopped, "end");
}

TEST(Music, AMissingFileEndsTheProgramWithItsName) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"#PNOPE", "after", "#X"}));
  const std::string text = "ERROR - Unable to find the file NOPE.MUS.";
  const RunResult waiting = RunHeadless(dir, "course", "");
  ASSERT_EQ(waiting.status, 75) << waiting.output;
  EXPECT_EQ(waiting.dump.Bytes(1 + (80 - static_cast<int>(text.size())) / 2, 19,
                               static_cast<int>(text.size())),
            text);
  const RunResult after = RunHeadless(dir, "course", "Enter");
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(after.dump.RowBytes(1).find("after"), std::string::npos);
}

TEST(ReadTune, StopsAtTheFirstCharacterOutsideTheLanguage) {
  // Random bytes never read past the note string or make a tone outside the notes' range.
  std::uint32_t seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string notes;
    for (int i = 0; i < 300; ++i) {
      seed = seed * 1103515245 + 12345;
      // Mostly the language's own characters, which reach every rule; sometimes any byte.
      const std::uint32_t pick = (seed >> 16) % 64;
      notes.push_back(pick < 29 ? "CDEFGABOPTS+-*@0123456789~ cx"[pick]
                                : static_cast<char>(seed >> 8));
    }
    for (const TuneStep& step : ReadTune(notes)) {
      if (step.hz != 0) {
        EXPECT_GE(step.hz, 33);
        EXPECT_LE(step.hz, 7902);
      }
      EXPECT_GE(step.sound_ms, 0);
    }
  }
}

}  // namespace
}  // namespace docenta::testing
