// Odd and broken course input, generated from fixed seeds, run through the real program: every
// run must end in order (exit 0, 75 or a runtime I/O error number), never by a signal, a
// sanitizer report or a hang, and must leave its dump behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// A small generator of our own, so that the same seed gives the same course on every library.
class Rng {
 public:
  // The multiplication spreads neighbouring seeds over the 64 bits. The added 1 keeps seed 0 from
  // giving a state of 0, which the shifts and xors in Next could never leave.
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  // A 64-bit xorshift step. The result is taken from bits 11 to 42 of the state. Changing a shift
  // or the order of the steps changes the course behind each seed, so a seed noted from an earlier
  // failure would no longer reproduce it.
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_ >> 11);
  }
  // Gives 0 to n - 1. n must be above 0, since 0 would be a division by zero.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }
  // The list must not be empty. The result refers into the list, so when a temporary vector is
  // passed the element has to be copied within the same statement, as the callers here do.
  template <typename T>
  const T& Pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(Below(static_cast<int>(v.size())))];
  }

 private:
  std::uint64_t state_;
};

// Values around the limits of bytes, 16-bit integers and the 80 by 25 screen, followed by
// hexadecimal, signed, blank-padded and malformed forms and a number too long for 64 bits.
const std::vector<std::string> kOddNumbers = {
    "",      "0",     "1",     "-1",    "-5",    "-32768", "2",    "5",
    "10",    "24",    "25",    "26",    "79",    "80",     "81",   "100",
    "127",   "128",   "200",   "255",   "256",   "257",    "300",  "999",
    "32767", "32768", "65535", "65536", "99999", "$FFFF",  "$7F",  "$",
    "abc",   "1.5",   " 3",    "3 ",    "+4",    "--2",    "0x10", "12345678901234567890123"};

std::string Number(Rng& r) {
  // One number in three is an ordinary one from 0 to 89, so that some commands get far enough to
  // do something.
  if (r.OneIn(3)) return std::to_string(r.Below(90));
  return r.Pick(kOddNumbers);
}

// n numbers, mostly separated by commas, now and then with a comma missing or doubled.
std::string Numbers(Rng& r, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      // Of twelve draws one gives a blank, one a double comma and one, sep == 2, nothing at all,
      // so that 12 and 5 run together as 125. The other nine give a plain comma.
      const int sep = r.Below(12);
      if (sep == 0) {
        out += ' ';
      } else if (sep == 1) {
        out += ",,";
      } else if (sep != 2) {
        out += ',';
      }
    }
    out += Number(r);
  }
  return out;
}

// Draws again until the byte is no line end. Zero is never produced, since the range is 1 to 255.
char AnyByte(Rng& r) {
  for (;;) {
    const int b = 1 + r.Below(255);
    if (b != '\r' && b != '\n') return static_cast<char>(b);
  }
}

const std::string kCodeLetters = "BGCRMYWZIFNHbgcrmywzKkSsU~xAq1 |";

std::string TextLine(Rng& r) {
  // One line in eight has 255 to 294 characters, beyond what a length byte can count; the others
  // have 0 to 89. A round can add two characters, so the line may end up one longer than drawn.
  const int length = r.OneIn(8) ? 255 + r.Below(40) : r.Below(90);
  std::string out;
  while (static_cast<int>(out.size()) < length) {
    const int kind = r.Below(20);
    if (kind == 0) {
      out += '~';
      // One tilde in ten gets no letter of its own, so it stands before whatever comes next or at
      // the very end of the line. The index runs over 52 values for 32 letters, which makes the
      // first 20 twice as likely.
      if (!r.OneIn(10))
        out += kCodeLetters[static_cast<std::size_t>(r.Below(52)) % kCodeLetters.size()];
    } else if (kind == 1) {
      out += '|';
    } else if (kind == 2) {
      out += AnyByte(r);
    } else if (kind == 3 && r.OneIn(8)) {
      out += r.OneIn(2) ? '\n' : '\r';  // a line end of another system
    } else {
      out += static_cast<char>('a' + r.Below(26));
    }
  }
  // The line must stay a text line: the kinds of line are chosen elsewhere.
  if (!out.empty() && (out[0] == '#' || out[0] == '{' || out[0] == '%' ||
                       static_cast<unsigned char>(out[0]) == 136)) {
    out[0] = 'x';
  }
  return out;
}

// One draw in six leaves the expected set: half of these give no letter and half a random capital,
// which can happen to be a valid one.
std::string Letter(Rng& r, const std::string& letters) {
  if (r.OneIn(6)) return r.OneIn(2) ? "" : std::string(1, static_cast<char>('A' + r.Below(26)));
  return std::string(1,
                     letters[static_cast<std::size_t>(r.Below(static_cast<int>(letters.size())))]);
}

std::string Comma(Rng& r) { return r.OneIn(8) ? "" : ","; }

// One command line of the families the player knows, the shell command left out.
std::string CommandLine(Rng& r, const std::vector<std::string>& menu_names) {
  // Cases 0 to 11 build lines close to the real form with odd values in them, case 12 gives
  // commands of no known form, and the default puts numbers straight after a family letter without
  // the usual separator.
  switch (r.Below(14)) {
    case 0:
      return "#B" + Letter(r, "NO") + Comma(r) + Numbers(r, 4 + r.Below(7));
    case 1:
      if (r.OneIn(3)) return "#C" + Number(r);
      return "#C" + Number(r) + Letter(r, ",R") + "R" + Number(r);
    case 2:
      return "#D" + Number(r) + (r.OneIn(3) ? "." + std::to_string(r.Below(100)) : "");
    case 3:
      return "#E" + Letter(r, "FWSL") + Comma(r) + Numbers(r, r.Below(7));
    case 4: {
      // The letter is drawn first because its value decides the layout of the rest: P takes two
      // more letters before its numbers. An empty letter falls through to the general form.
      const std::string sub = Letter(r, "PHVFS");
      if (sub == "P") {
        return "#HP" + Comma(r) + Letter(r, "AT") + Comma(r) + Letter(r, "UDLR") + Comma(r) +
               Numbers(r, r.Below(5));
      }
      return "#H" + sub + Comma(r) + Numbers(r, r.Below(8));
    }
    case 5:
      // The test for an empty list has to come first, because Pick cannot choose from one. Callers
      // that pass no names get only a bare #M or a menu that does not exist.
      if (menu_names.empty() || r.OneIn(5)) return "#M" + std::string(r.OneIn(2) ? "" : "NOSUCH");
      return "#M" + std::string(r.OneIn(4) ? "dir/" : "") + r.Pick(menu_names) +
             (r.OneIn(4) ? ".xyz" : "");
    case 6:
      return "#N" + Letter(r, "BCDE") + (r.OneIn(4) ? Number(r) : "");
    case 7:
      return "#O" + Letter(r, "NF");
    case 8:
      return "#R" + Number(r);
    case 9: {
      // A title is either a run of 70 to 249 letters, which can be wider than the screen, or up to
      // 30 bytes of a text line with its codes and odd bytes.
      std::string title = r.OneIn(4) ? std::string(static_cast<std::size_t>(70 + r.Below(180)), 'T')
                                     : TextLine(r).substr(0, 30);
      if (r.OneIn(2)) return "#T" + Numbers(r, 2) + "," + title;
      return "#T" + (r.OneIn(3) ? std::string() : title);
    }
    case 10:
      return "#Y" + Number(r);
    case 11:
      return r.OneIn(3) ? "#XYZ" : "#X";
    case 12:
      return r.Pick(std::vector<std::string>{"#", "#Z", "#x", "#9", "# ", "#b", "#F,1,2"});
    default:
      return std::string("#") + Letter(r, "BCDEHNORTY") + Numbers(r, r.Below(12));
  }
}

// Out of twenty lines about eight are text and seven are commands. The remaining five kinds get
// one share each: a brace line, a percent line, a line starting with byte 136, an empty line and a
// line of exactly 255 equal letters.
std::string ChapterLine(Rng& r, const std::vector<std::string>& menu_names) {
  const int kind = r.Below(20);
  if (kind < 8) return TextLine(r);
  if (kind < 15) return CommandLine(r, menu_names);
  if (kind == 15) return "{" + TextLine(r);
  if (kind == 16) return r.OneIn(2) ? "%" : "%" + TextLine(r);
  if (kind == 17) return std::string(1, static_cast<char>(136)) + TextLine(r).substr(0, 10);
  if (kind == 18) return "";
  return std::string(static_cast<std::size_t>(255), static_cast<char>('A' + r.Below(26)));
}

std::vector<std::string> ChapterLines(Rng& r, const std::vector<std::string>& menu_names) {
  std::vector<std::string> lines;
  // A chapter has 1 to 25 lines and is never empty.
  const int n = 1 + r.Below(25);
  for (int i = 0; i < n; ++i) lines.push_back(ChapterLine(r, menu_names));
  return lines;
}

// Half of the bytes are within 0 to 15. The others lie at or above limits such as 15 and 16 or 127
// and 128, and the cast wraps sums over 255: 255 + 99 gives 98.
std::uint8_t OddByte(Rng& r) {
  if (r.OneIn(2)) return static_cast<std::uint8_t>(r.Below(16));
  return static_cast<std::uint8_t>(r.Pick(std::vector<int>{0, 9, 10, 15, 16, 17, 127, 128, 255}) +
                                   (r.OneIn(3) ? r.Below(100) : 0));
}

MenuSpec OddMenu(Rng& r, const std::vector<std::string>& chapters) {
  MenuSpec m;
  m.heading = r.OneIn(3) ? std::string(40, 'H') : TextLine(r).substr(0, 20);
  m.title = r.OneIn(3) ? std::string(40, 'T') : (r.OneIn(2) ? "" : "Title");
  m.subtitle = r.OneIn(3) ? std::string(40, 'S') : "";
  m.heading_fore = OddByte(r);
  m.heading_back = OddByte(r);
  m.screen_back = OddByte(r);
  m.high_fore = OddByte(r);
  m.high_back = OddByte(r);
  m.norm_fore = OddByte(r);
  m.norm_back = OddByte(r);
  m.frame_fore = OddByte(r);
  m.frame_style = r.OneIn(2) ? static_cast<std::uint8_t>(r.Below(10)) : OddByte(r);
  // Zero and nine entries are listed twice to make both ends more frequent. Counts above 9 are not
  // made here but by changing the count byte in MenuBytes.
  const int n = r.Pick(std::vector<int>{0, 0, 1, 5, 6, 9, 9, r.Below(10)});
  for (int i = 0; i < n; ++i) {
    MenuEntry e;
    e.item = r.OneIn(3) ? "" : (r.OneIn(3) ? std::string(30, 'I') : "Item " + std::to_string(i));
    // One entry in five names no chapter, and the names drawn for the others include chapters that
    // do not exist.
    e.chapter = r.OneIn(5) ? "" : r.Pick(chapters);
    m.entries.push_back(e);
  }
  return m;
}

// A menu file as written, or now and then damaged: a count above 9, cut short, wrong tag.
std::string MenuBytes(Rng& r, const MenuSpec& spec, bool with_header) {
  std::string bytes = MenuFileBytes(spec, with_header);
  // The count is the first byte of the menu record, which comes after four header bytes in a file
  // and at the very start when the menu is embedded.
  const std::size_t count_at = with_header ? 4 : 0;
  switch (r.Below(8)) {
    case 0:
      // Only the count changes and no entries are added, so it promises more entries than were
      // written.
      bytes[count_at] = static_cast<char>(r.Pick(std::vector<int>{10, 11, 200, 255}));
      break;
    case 1:
      // The new length is from 0 to one less than the old one, so the result can be empty but is
      // always shorter.
      bytes.resize(static_cast<std::size_t>(r.Below(static_cast<int>(bytes.size()))));
      break;
    case 2:
      // An embedded menu has no tag, so this draw leaves it undamaged.
      if (with_header) bytes[1] = 'X';
      break;
    default:
      break;
  }
  return bytes;
}

// Starts from a valid two-line chapter and applies one kind of damage, so that a failure points to
// a single cause.
std::string DamagedCompiledChapter(Rng& r) {
  CompiledChapterSpec spec;
  spec.lines = {"damaged", "#X"};
  std::string bytes = CompiledChapterBytes(spec);
  switch (r.Below(6)) {
    case 0:
      return "";
    case 1:
      // The header takes 1100 bytes, so a length of 0 to 1099 always ends inside it.
      return bytes.substr(0, static_cast<std::size_t>(r.Below(1100)));  // header cut short
    case 2:
      bytes[4] = static_cast<char>(200);  // more pages than the table holds
      return bytes;
    case 3:
      // The tag of another file type takes the place of the first four bytes, with the rest of the
      // chapter left as it was.
      bytes.replace(
          0, 4,
          LengthPrefixed(r.Pick(std::vector<std::string>{"MNU", "SCR", "PRE", "QIZ", "XYZ"}), 4));
      return bytes;
    case 4:
      // The two bytes hold the number 1, low byte first. Cutting the file at 1100 leaves nothing
      // after the header to read for it.
      bytes[5] = 1;  // a highest block with no tables behind it
      bytes[6] = 0;
      bytes.resize(1100);
      return bytes;
    default:
      // Keeps the whole header and at most nine bytes behind it, so the damage is met while
      // reading lines and not while reading the header.
      bytes.resize(1100 + static_cast<std::size_t>(r.Below(10)));  // lines cut off
      return bytes;
  }
}

// Enter is listed twice to come up more often, since it moves a course on. The waits reach from a
// tenth of a second to 70 seconds.
const std::vector<std::string> kTokens = {
    "a",           "x",         "Z",          "1",        "Enter",     "Enter",      "Esc",
    "Space",       "Up",        "Down",       "Left",     "Right",     "Tab",        "Backspace",
    "Home",        "End",       "PgDn",       "F1",       "MouseUp",   "MouseDown",  "MouseLeft",
    "MouseRight",  "ClickLeft", "ClickRight", "wait:100", "wait:5000", "wait:70000", "\"hi there\"",
    "ahead:Enter", "Shift+Tab", "Alt+Q",      "Ctrl+C"};

std::string Tokens(Rng& r) {
  std::string out;
  // There are 0 to 8 tokens, so a run without any keys is among the cases.
  const int n = r.Below(9);
  for (int i = 0; i < n; ++i) out += (i > 0 ? " " : "") + r.Pick(kTokens);
  return out;
}

// Makes bytes readable in a failure message. The backslash is escaped too, as \x5C, so an escape
// cannot be confused with text. The loop variable is unsigned because a negative char would give a
// negative index into the digits.
std::string Printable(const std::string& bytes) {
  std::ostringstream out;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\') {
      out << c;
    } else {
      static const char* hex = "0123456789ABCDEF";
      out << "\\x" << hex[c >> 4] << hex[c & 15];
    }
  }
  return out.str();
}

std::string Describe(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += "  " + std::to_string(i + 1) + ": " + Printable(lines[i]) + "\n";
  }
  return out;
}

// DOCENTA_ROBUST_SOAK=N runs N times as many courses, for a longer search by hand.
std::uint64_t Soak() {
  const char* v = std::getenv("DOCENTA_ROBUST_SOAK");
  return v ? std::strtoull(v, nullptr, 10) : 1;
}

// What Check needs besides the folder. The description is printed only when a run fails and must
// then be enough to rebuild the course.
struct Course {
  std::string description;
  std::string keys;
  std::vector<std::string> extra_args = {};
};

// Runs the course through a wrapper that kills the program after a while, so that a hang shows
// up as a failed run instead of a stuck test.
class RobustnessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    wrapper_ = tools_.path() + "/docplay-limited";
    // exec puts timeout in the shell's place, so its exit status reaches the test directly. After
    // 20 seconds the program is killed and the status becomes 137, which Check does not accept.
    // The quoted "$@" passes the arguments on unchanged.
    tools_.Write("docplay-limited",
                 "#!/bin/sh\nexec timeout -s KILL 20 '" + std::string(DOCPLAY_PATH) + "' \"$@\"\n");
    ASSERT_EQ(::chmod(wrapper_.c_str(), 0755), 0);
  }

  // Runs the program through the wrapper, so SetUp must have written it. One expectation covers
  // all conditions, so that a failure prints the status, keys, arguments, course and output
  // together.
  void Check(const CourseDir& dir, const Course& course) {
    RunOptions options;
    options.program = wrapper_;
    options.extra_args = course.extra_args;
    const RunResult run = RunHeadless(dir, "COURSE", course.keys, options);
    // Status 1 is not accepted, and neither is 128 or above, the range in which a shell or timeout
    // reports death by a signal.
    const bool orderly = run.status == 0 || (run.status >= 2 && run.status < 128);
    // The output is searched because the undefined behaviour sanitizer by default prints its
    // report and lets the program go on, so the exit status alone would not show it.
    const bool sanitizer = run.output.find("Sanitizer") != std::string::npos ||
                           run.output.find("runtime error:") != std::string::npos;
    // Both the text and the character form of the dump must have all 25 rows.
    const bool dumped = run.dump.text.size() == 25 && run.dump.chars.size() == 25;
    std::string args;
    for (const auto& a : course.extra_args) args += " " + a;
    EXPECT_TRUE(orderly && !sanitizer && dumped)
        << "status " << run.status << (dumped ? "" : ", no dump") << "\nkeys: " << course.keys
        << "\narguments:" << args << "\n"
        << course.description << "output:\n"
        << run.output.substr(0, 4000);
  }

  CourseDir tools_;
  std::string wrapper_;
};

// Most courses keep the default colours and first chapter, so that the odd chapter lines are
// reached. One in four gets odd colours and one in twelve a start name that is empty, unknown or
// written in an unusual way.
ConfigSpec OddConfig(Rng& r) {
  ConfigSpec config;
  if (r.OneIn(4)) {
    config.normal_fore = OddByte(r);
    config.normal_back = OddByte(r);
    config.highlight_fore = OddByte(r);
    config.highlight_back = OddByte(r);
  }
  if (r.OneIn(12))
    config.start_chapter =
        r.Pick(std::vector<std::string>{"", "NOSUCH", "dir/START", "START.xyz", "start"});
  return config;
}

// Besides real chapters the list holds a missing one, a name with its extension and a very long
// name. Only the text chapter test writes CH3, so in the other two that name is missing as well.
const std::vector<std::string> kChapterNames = {"START",  "CH2",       "CH3",
                                                "NOSUCH", "START.chp", "averylongchaptername"};
const std::vector<std::string> kMenuNames = {"MENU1", "MENU2"};

TEST_F(RobustnessRun, TextChaptersWithOddLinesEndInOrder) {
  // Each seed makes a whole course from one generator, so adding or moving a draw changes
  // everything drawn after it. The seed goes into the description so that a failing course can be
  // made again.
  for (std::uint64_t seed = 1; seed <= 100 * Soak(); ++seed) {
    Rng r(seed);
    CourseDir dir;
    const ConfigSpec config = OddConfig(r);
    dir.Write("COURSE.cnf", ConfigBytes(config));
    std::string description = "text chapters, seed " + std::to_string(seed) + ", first chapter " +
                              config.start_chapter + "\n";
    // The loop variable is a std::string although the list holds literals, because name + ".chp"
    // needs a string on one side.
    for (const std::string name : {"START", "CH2", "CH3"}) {
      const auto lines = ChapterLines(r, kMenuNames);
      dir.Write(name + ".chp", TextChapter(lines));
      description += name + ".chp:\n" + Describe(lines);
    }
    if (r.OneIn(3)) {
      // A damaged compiled chapter, preferred to the text one of the same name.
      const std::string bytes = DamagedCompiledChapter(r);
      dir.Write("CH3.bin", bytes);
      description += "CH3.bin: " + Printable(bytes.substr(0, 60)) + "... (" +
                     std::to_string(bytes.size()) + " bytes)\n";
    }
    for (const auto& name : kMenuNames) {
      const MenuSpec menu = OddMenu(r, kChapterNames);
      const std::string bytes = MenuBytes(r, menu, true);
      dir.Write(name + ".MNU", bytes);
      description += name + ".MNU: " + Printable(bytes.substr(0, 140)) + "...\n";
    }
    // Values in braces are evaluated from left to right, so the tokens are drawn before the choice
    // of --mono.
    Check(dir, {description, Tokens(r),
                r.OneIn(5) ? std::vector<std::string>{"--mono"} : std::vector<std::string>{}});
  }
}

TEST_F(RobustnessRun, CompiledChaptersWithOddLinesEndInOrder) {
  // Seeds start at 1001 here and at 2001 for the menus, so a number in a normal run tells which of
  // the tests it belongs to.
  for (std::uint64_t seed = 1001; seed <= 1000 + 70 * Soak(); ++seed) {
    Rng r(seed);
    CourseDir dir;
    const ConfigSpec config = OddConfig(r);
    dir.Write("COURSE.cnf", ConfigBytes(config));
    std::string description = "compiled chapters, seed " + std::to_string(seed) +
                              ", first chapter " + config.start_chapter + "\n";
    std::vector<std::string> extra_args;
    // Three chapters in four use 107, the value that needs no option. Another value goes both to
    // the builder and to --scramble, because writer and reader must agree on it; a random draw of
    // 107 also leaves the option out.
    const int addend = r.OneIn(4) ? r.Below(256) : 107;
    if (addend != 107) extra_args = {"--scramble", std::to_string(addend)};
    for (const std::string name : {"START", "CH2"}) {
      CompiledChapterSpec spec;
      spec.scramble_addend = static_cast<std::uint8_t>(addend);
      // No menu names are passed, since a compiled chapter carries its menus inside it.
      spec.lines = ChapterLines(r, {});
      for (std::size_t i = 0; i < spec.lines.size(); ++i) {
        auto& line = spec.lines[i];
        // The compiled reader ends a line at the byte 234; a stored blank may stand as 156.
        for (auto& c : line) {
          if (static_cast<unsigned char>(c) == 234) c = static_cast<char>(156);
        }
        // Looks for #M at the start of the line only. One such line in six gets no menu behind it,
        // so the reader finds the next line's bytes where it expects a menu. Embedded menus are
        // made without the file header.
        if (line.rfind("#M", 0) == 0 && !r.OneIn(6)) {
          spec.embedded_after[i] = MenuBytes(r, OddMenu(r, kChapterNames), false);
        }
      }
      if (r.OneIn(4)) {
        // Turns off the computed table and puts in offsets before the file, at its start, on the
        // last byte of the 1100-byte header and far beyond the end.
        spec.compute_page_table = false;
        spec.page_table = {-1, 0, 1099, 1 << 30};
      }
      description += name + ".bin:\n" + Describe(spec.lines);
      for (const auto& [after, bytes] : spec.embedded_after) {
        // The key is a zero-based index and is printed plus one, to match the line numbers that
        // Describe gives.
        description += "  menu after line " + std::to_string(after + 1) + ": " +
                       Printable(bytes.substr(0, 40)) + "... (" + std::to_string(bytes.size()) +
                       " bytes)\n";
      }
      dir.Write(name + ".bin", CompiledChapterBytes(spec));
    }
    Check(dir, {description, Tokens(r), extra_args});
  }
}

TEST_F(RobustnessRun, OddMenusEndInOrder) {
  for (std::uint64_t seed = 2001; seed <= 2000 + 50 * Soak(); ++seed) {
    Rng r(seed);
    CourseDir dir;
    // The default settings are used here so that the menu is the main source of odd input.
    dir.Write("COURSE.cnf", ConfigBytes({}));
    const MenuSpec menu = OddMenu(r, kChapterNames);
    const std::string bytes = MenuBytes(r, menu, true);
    dir.Write("MENU1.MNU", bytes);
    // The menu opens on the first line. An entry that names START leads back to it, so one run can
    // pass through the same menu several times.
    const std::vector<std::string> start = {"#MMENU1", TextLine(r)};
    dir.Write("START.chp", TextChapter(start));
    const auto ch2 = ChapterLines(r, {});
    dir.Write("CH2.chp", TextChapter(ch2));
    std::string keys;
    // The number of keys, 0 to 11, is drawn once in the loop's initialiser; in the condition it
    // would be drawn again on each round.
    for (int i = 0, n = r.Below(12); i < n; ++i) {
      keys += (i > 0 ? " " : "") + r.Pick(std::vector<std::string>{
                                       "Up", "Down", "Left", "Right", "Enter", "Esc", "Home", "End",
                                       "MouseDown", "MouseUp", "MouseLeft", "MouseRight",
                                       "ClickLeft", "ClickRight", "a", "1", "wait:200"});
    }
    const std::string description = "odd menu, seed " + std::to_string(seed) +
                                    "\nMENU1.MNU: " + Printable(bytes) + "\nCH2.chp:\n" +
                                    Describe(ch2);
    Check(dir, {description, keys,
                r.OneIn(4) ? std::vector<std::string>{"--mono"} : std::vector<std::string>{}});
  }
}

}  // namespace
}  // namespace docenta::testing
