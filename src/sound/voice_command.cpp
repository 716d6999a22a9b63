/*
 * Turns the script line into the name of a voice file, reads its bytes and hands them to the
 * speaker. The file must exist in the course folder and the machine must not be in Windows
 * Enhanced Mode; otherwise the learner gets a message box or the caution screen and nothing is
 * played.
 */
#include "sound/voice_command.h"

#include <algorithm>
#include <string>

#include "screen/text_helpers.h"
#include "script/arguments.h"
#include "script/chapter_file.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr std::int32_t kCautionWaitMs = 30000;

struct CautionLine {
  int x, y;
  const char* text;
};

constexpr CautionLine kCaution[] = {
    {35, 8, "CAUTION!!!"},
    {14, 10, "The VOICE routines in this program do not function"},
    {14, 11, "correctly in WINDOWS Enhanced Mode."},
    {14, 13, "To use the Voice features, please exit from WINDOWS"},
    {14, 14, "and run the program in DOS.  Or you may reload "},
    {14, 15, "WINDOWS in Standard Mode using the command WIN /S"},
    {14, 17, "            Press any key to continue."},
};

}  // namespace

void ShowVoiceCaution(Player& p) {
  auto& kit = p.pc.kit();
  const bool opened = kit.OpenWindow(10, 7, 70, 18, 15, 4, 2);
  for (const CautionLine& line : kCaution) kit.WriteAt(line.x, line.y, 14, 4, line.text);
  TimedWait(p, kCautionWaitMs);
  // A window refused (a hidden page is active) must not close someone else's.
  if (opened) kit.CloseWindow();
}

void HandleVoice(Player& p) {
  const std::string name = screen::BaseName(p.script_line) + ".VOI";
  // The full name goes back into the script line before the check below, so the line is changed
  // even when the file is missing.
  p.script_line = name;
  if (!p.folder.Exists(name)) {
    ShowMessageBox(p, "I cannot find the voice file " + name);
    return;
  }
  if (p.pc.InWindowsEnhancedMode()) {
    ShowVoiceCaution(p);
    return;
  }
  CourseFile file;
  file.Open(p.folder, name);
  // A longer file plays the part that fits the buffer.
  const auto n = static_cast<std::size_t>(
      std::min<std::int64_t>(file.Size(), static_cast<std::int64_t>(kVoiceBufferBytes)));
  std::vector<std::uint8_t> bytes(n);
  // An empty file skips the read, and PlayVoice then gets an empty vector.
  if (n > 0) file.Read(bytes.data(), n);
  file.Close();
  p.pc.speaker().PlayVoice(bytes);
}

}  // namespace docenta
