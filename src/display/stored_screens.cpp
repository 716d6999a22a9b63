/*
 * Shows a named screen from the course's screen file, or plays an ANSI file from the course
 * folder. HandleStoredScreens cuts p.script_line down to the argument, which StoredScreen and
 * AnsiScreen then read from there. StoredScreen tells the file's form by its header and passes the
 * open file to ShowPlain or ShowCompressed, which read on from just behind that header. Their
 * Lookup result decides whether a message is shown or the chapter ends.
 */
#include <optional>
#include <string>
#include <vector>

#include "display/display_commands.h"
#include "formats/screen_file.h"
#include "screen/ansi_console.h"
#include "screen/text_helpers.h"
#include "script/arguments.h"
#include "script/chapter_file.h"
#include "script/chapter_loop.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr std::int32_t kNotOnFileWaitMs = 20000;
constexpr char kEndOfText = 0x1A;

// The image goes straight into the visible text memory, past windows, the hidden page and the
// colours; the cursor stays.
void ShowImage(Player& p, const formats::ScreenImage& image) {
  screen::TextPage& visible = p.pc.display().visible();
  // The image holds two bytes for each cell, row by row, while the page counts from 1: cell 0 is
  // column 1 of row 1, and cell kColumns is column 1 of row 2.
  for (std::size_t cell = 0; cell < formats::kScreenCells; ++cell) {
    const int x = static_cast<int>(cell % screen::TextPage::kColumns) + 1;
    const int y = static_cast<int>(cell / screen::TextPage::kColumns) + 1;
    visible.Set(x, y, screen::Cell{image[2 * cell], image[2 * cell + 1]});
  }
}

std::vector<std::uint8_t> ReadBytes(CourseFile& file, std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  file.Read(bytes.data(), n);
  return bytes;
}

// The two failures differ in weight: NotOnFile gives a message and the chapter goes on,
// OutsideFormat ends the chapter.
enum class Lookup { Shown, NotOnFile, OutsideFormat };

Lookup ShowPlain(Player& p, CourseFile& file, const std::string& name) {
  const std::size_t count = file.ReadByte();
  // The count decides how many bytes are read next, so it is checked first.
  if (!formats::PlainCountInFormat(count)) return Lookup::OutsideFormat;
  const auto names = formats::PlainScreenNames(ReadBytes(file, count * formats::kScreenNameField));
  const auto found = formats::FindLastScreen(names, name);
  if (!found) return Lookup::NotOnFile;
  // The index found counts from 0, but PlainScreenOffset is given the screen's number counted from
  // 1, so index 0 is passed as 1.
  file.Seek(formats::PlainScreenOffset(*found + 1));
  formats::ScreenImage image{};
  file.Read(image.data(), image.size());
  ShowImage(p, image);
  return Lookup::Shown;
}

Lookup ShowCompressed(Player& p, CourseFile& file, const std::string& name) {
  // Behind the header stands the offset of the directory, which begins with its own count byte.
  file.Seek(static_cast<std::uint32_t>(file.ReadInt32()));
  const std::size_t count = file.ReadByte();
  if (!formats::CompressedCountInFormat(count)) return Lookup::OutsideFormat;
  const auto entries =
      formats::CompressedScreenEntries(ReadBytes(file, count * formats::kCompressedEntryBytes));
  // Built in the order of the entries, so that the index found among the names also picks the
  // right entry.
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  const auto found = formats::FindLastScreen(names, name);
  if (!found) return Lookup::NotOnFile;
  const formats::CompressedEntry& entry = entries[*found];
  if (!formats::CompressedLengthInFormat(entry.length)) return Lookup::OutsideFormat;
  file.Seek(entry.offset);
  // This two-byte value stands in front of the data and is not part of entry.length. The cast
  // keeps large values positive: FF FF is 65535, not -1.
  const auto attribute_length = static_cast<std::uint16_t>(file.ReadInt16());
  const auto image =
      formats::DecodeCompressedScreen(attribute_length, ReadBytes(file, entry.length));
  if (!image) return Lookup::OutsideFormat;
  ShowImage(p, *image);
  return Lookup::Shown;
}

void StoredScreen(Player& p) {
  const std::string name = screen::UpperText(p.script_line);
  // The configuration's name is a name part: a directory in it is dropped.
  const std::string file_name = screen::WithoutFolder(std::string(p.screens_name) + ".SCR");
  p.current_file_name = file_name;
  if (!p.folder.Exists(file_name)) FatalMissingFile(p, file_name);
  CourseFile file;
  file.Open(p.folder, file_name);
  std::uint8_t header[formats::kScreenHeaderBytes];
  file.Read(header, sizeof header);
  // Starting from OutsideFormat lets a header of the Other form end in the bad-format report
  // without a lookup.
  Lookup lookup = Lookup::OutsideFormat;
  switch (formats::ScreenFileFormOf(header)) {
    case formats::ScreenFileForm::Compressed:
      lookup = ShowCompressed(p, file, name);
      break;
    case formats::ScreenFileForm::Plain:
      lookup = ShowPlain(p, file, name);
      break;
    case formats::ScreenFileForm::Other:
      break;
  }
  // Closed before any report, so the file is not held open during the 20-second wait.
  file.Close();
  if (lookup == Lookup::OutsideFormat) {
    ReportBadFormat(p);
    p.end_of_chapter = true;
  } else if (lookup == Lookup::NotOnFile) {
    SetTextColours(p, p.current_colours.fore, p.current_colours.back);
    p.pc.console().WriteLine("That screen is not on file!");
    TimedWait(p, kNotOnFileWaitMs);
  }
}

// The console is always ANSI-capable here, so the file is typed through the interpreter at
// once, as the type command would under the console driver. Only files of the course folder
// are shown: the name's directory is dropped.
void AnsiScreen(Player& p) {
  std::string_view argument = p.script_line;
  while (!argument.empty() && argument.front() == ' ') argument.remove_prefix(1);
  while (!argument.empty() && argument.back() == ' ') argument.remove_suffix(1);
  auto& console = p.pc.console();
  if (argument.empty()) {
    SetTextColours(p, p.current_colours.fore, p.current_colours.back);
    console.WriteLine("Required parameter missing");
    return;
  }
  const screen::OpenedFile opened = p.folder.Open(argument);
  // Set before the result is examined, so the message about a missing file and the file's own text
  // both start from the chapter's colours.
  SetTextColours(p, p.current_colours.fore, p.current_colours.back);
  if (!opened.ok()) {
    console.WriteLine("File not found - " + std::string(argument));
    return;
  }
  screen::AnsiConsole ansi(console, p.pc.kit(), /*utf8_input=*/false);
  // Only a view: the bytes belong to opened, which must live until Feed has returned.
  const std::string_view text(reinterpret_cast<const char*>(opened.bytes->data()),
                              opened.bytes->size());
  // Text stops before the first 1A byte. Without one, find gives npos and substr takes the whole
  // file.
  ansi.Feed(text.substr(0, text.find(kEndOfText)));
  // The colours the file chose belong to the driver, not to the chapter's text.
  SetTextColours(p, p.current_colours.fore, p.current_colours.back);
}

}  // namespace

void HandleStoredScreens(Player& p) {
  const char sub_letter = TakeSubLetter(p);
  // Only the first comma counts: ",A,B" leaves "A,B". A line without a comma is passed on whole.
  const std::size_t comma = p.script_line.find(',');
  if (comma != std::string::npos) p.script_line.erase_front(comma + 1);
  if (sub_letter == 'T') {
    StoredScreen(p);
  } else if (sub_letter == 'A') {
    AnsiScreen(p);
  }
}

}  // namespace docenta
