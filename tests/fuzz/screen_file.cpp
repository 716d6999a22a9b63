// The screen file in both forms: any bytes as SCREENS.SCR. The whole-file reader parses them,
// and what it read is written back and read again unchanged. Then #GT looks up two names as a
// chapter does, reading only the pieces it needs; where the whole-file reader took the file,
// the command must show the very image that reader found under that name.
#include "formats/screen_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/display_commands.h"
#include "fuzz/fuzz_harness.h"
#include "screen/text_helpers.h"
#include "support/screen_builder.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  using formats::NamedScreen;
  using formats::ScreenFileForm;
  using testing::CompressedScreenFile;
  using testing::PlainScreenFile;
  const std::vector<NamedScreen> two = {{"ONE", testing::PatternScreen(1)},
                                        {"TWO", testing::TextScreen({"Welcome", "", "x"}, 0x1E)}};
  const std::vector<NamedScreen> twice = {{"ONE", testing::UniformScreen(0xB0, 0x17)},
                                          {"ONE", testing::UniformScreen(0xDB, 0x4F)}};
  // Runs a writer never makes: an empty run, runs of the mark itself, a raw byte after a run.
  testing::RawCompressedScreen raw;
  raw.name = "ONE";
  raw.attributes = {255, 0, 7};
  raw.characters = {'a'};
  for (int i = 0; i < 7; ++i) {
    raw.attributes.insert(raw.attributes.end(), {255, 255, 0x1F});
    raw.characters.insert(raw.characters.end(), {255, 255, 255});
  }
  raw.attributes.insert(raw.attributes.end(), {255, 215, 7});
  raw.characters.insert(raw.characters.end(), {255, 214, 'b'});
  const std::string plain = PlainScreenFile(two);
  const std::string compressed = CompressedScreenFile(two);
  return {plain,
          compressed,
          PlainScreenFile(twice),
          CompressedScreenFile(twice),
          CompressedScreenFile({{"ONE", testing::PatternScreen(9)}}),
          testing::RawCompressedScreenFile({raw}),
          testing::ScreenFileWithCount(ScreenFileForm::Plain, 101),
          testing::ScreenFileWithCount(ScreenFileForm::Compressed, 251),
          plain.substr(0, 4100),
          compressed.substr(0, compressed.size() - 10)};
}

namespace {

bool SameScreens(const formats::ScreenFileContents& a, const formats::ScreenFileContents& b) {
  if (a.problem != b.problem || a.screens.size() != b.screens.size()) return false;
  for (std::size_t i = 0; i < a.screens.size(); ++i) {
    if (a.screens[i].name != b.screens[i].name || a.screens[i].image != b.screens[i].image)
      return false;
  }
  return true;
}

// Writing back what was read and reading it again gives the same screens, in either form.
void CheckWrittenBack(const formats::ScreenFileContents& read) {
  if (read.problem != formats::ScreenFileProblem::None) return;
  const auto plain = formats::PlainScreenFileBytes(read.screens);
  if (!SameScreens(read, formats::ParseScreenFile(plain))) __builtin_trap();
  if (read.form != formats::ScreenFileForm::Compressed) return;
  // No coding of an image is shorter than the writer's, so what fitted fits again.
  const auto compressed = formats::CompressedScreenFileBytes(read.screens);
  if (!SameScreens(read, formats::ParseScreenFile(compressed))) __builtin_trap();
}

// The image the whole-file reader found last under name, when it took the file.
std::optional<formats::ScreenImage> ExpectedImage(const formats::ScreenFileContents& read,
                                                  const std::string& name) {
  if (read.problem != formats::ScreenFileProblem::None) return std::nullopt;
  for (std::size_t i = read.screens.size(); i-- > 0;)
    if (read.screens[i].name == name) return read.screens[i].image;
  return std::nullopt;
}

bool VisibleIs(Player& p, const formats::ScreenImage& image) {
  const auto& visible = p.pc.display().visible();
  for (std::size_t cell = 0; cell < formats::kScreenCells; ++cell) {
    const screen::Cell c =
        visible.Get(static_cast<int>(cell % 80) + 1, static_cast<int>(cell / 80) + 1);
    if (c.ch != image[2 * cell] || c.attr != image[2 * cell + 1]) return false;
  }
  return true;
}

void ShowStoredScreen(const formats::ScreenFileContents& read, const std::string& name) {
  Course course;
  Player& p = course.p;
  course.host.Key('x');  // ends the format message, or the wait after the not-on-file line
  const auto expected = ExpectedImage(read, name);
  try {
    p.script_line = "T," + name;
    HandleStoredScreens(p);
  } catch (const ProgramStop&) {
    if (expected) __builtin_trap();  // the command refused a file the reader took
    return;
  }
  if (expected && (p.end_of_chapter || !VisibleIs(p, *expected))) __builtin_trap();
}

}  // namespace
}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace docenta;
  fuzz::WriteCourseFile("SCREENS.SCR", fuzz::AsText(data, size));
  const formats::ScreenFileContents read = formats::ParseScreenFile({data, size});
  fuzz::CheckWrittenBack(read);
  fuzz::ShowStoredScreen(read, "ONE");
  // The command looks names up in upper case: the last screen's name, when it is one.
  if (!read.screens.empty()) {
    const std::string last = read.screens.back().name;
    if (screen::UpperText(last) == last && last != "ONE") fuzz::ShowStoredScreen(read, last);
  }
  return 0;
}
