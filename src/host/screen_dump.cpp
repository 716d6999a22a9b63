/*
 * Builds the JSON dump of a text page. Each cell goes into three parallel row lists: readable
 * text, character bytes and attribute bytes. Cursor, time and the reason for stopping follow, and
 * the result is one line of JSON.
 */
#include "host/screen_dump.h"

#include <nlohmann/json.hpp>

#include "screen/cp437.h"

namespace docenta::host {
namespace {

const char* StoppedName(StopReason reason) {
  switch (reason) {
    case StopReason::Input:
      return "input";
    case StopReason::Stop:
      return "stop";
    case StopReason::Budget:
      return "budget";
    case StopReason::End:
      break;
  }
  return "end";
}

// Always two digits, high half first: 0x1F gives "1f" and 0x07 gives "07", so column x starts at
// index 2 * (x - 1) of its row.
void AppendHex(std::string& out, std::uint8_t byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out.push_back(kDigits[byte >> 4]);
  out.push_back(kDigits[byte & 0x0F]);
}

}  // namespace

std::string ScreenDumpJson(const screen::TextPage& page, screen::CursorShape shape,
                           const DumpEnd& end) {
  using screen::TextPage;
  // The ordered kind keeps keys in the order they are inserted, which fixes the layout of the
  // dump.
  nlohmann::ordered_json text = nlohmann::ordered_json::array();
  nlohmann::ordered_json chars = nlohmann::ordered_json::array();
  nlohmann::ordered_json attrs = nlohmann::ordered_json::array();
  for (int y = 1; y <= TextPage::kRows; ++y) {
    std::string row, row_chars, row_attrs;
    for (int x = 1; x <= TextPage::kColumns; ++x) {
      const screen::Cell cell = page.Get(x, y);
      row.push_back(static_cast<char>(cell.ch));
      AppendHex(row_chars, cell.ch);
      AppendHex(row_attrs, cell.attr);
    }
    // Converted only here: the hex rows keep the raw bytes, which the text may not show.
    text.push_back(screen::Cp437ToUtf8(row));
    chars.push_back(row_chars);
    attrs.push_back(row_attrs);
  }
  nlohmann::ordered_json j;
  j["text"] = text;
  j["chars"] = chars;
  j["attrs"] = attrs;
  j["cursor"] = {{"x", page.cursor_x}, {"y", page.cursor_y}, {"visible", shape.visible()}};
  j["time_ms"] = end.time_ms;
  j["exit"] = end.exit_code;
  j["stopped"] = StoppedName(end.reason);
  return j.dump() + "\n";
}

}  // namespace docenta::host
