/*
 * Turns a ResumeRecord into compact JSON and back. Encoding builds the whole record with
 * RecordJson and sheds results until the text fits; decoding runs through RecordOf, whose small
 * readers check type and limits and throw NotARecord, which DecodeResumeRecord turns into a
 * reason. Texts are CP437 in the record and UTF-8 in the JSON, converted in Text and Cp437Of
 * alone. The two directions share short keys and array orders, so a change to one needs the same
 * change in the other.
 */
#include "app/resume_state.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "screen/cp437.h"

namespace docenta {
namespace {

using nlohmann::json;

// The mark of our records: a text without it, or with another number, is someone else's.
constexpr const char* kFormatKey = "docenta_place";
// RecordOf accepts this number alone, so raising it makes the places already kept unusable.
constexpr int kFormatVersion = 1;

// Text limits count CP437 characters, one byte each, not the UTF-8 bytes of the file.
constexpr std::size_t kNameMaxChars = 255;
constexpr std::size_t kTextMaxChars = 30;  // a learner text's capacity
constexpr std::size_t kResultsMax = kResultsSoFarMax;
constexpr int kCountMax = 32767;

// Thrown by the readers below for a text that is not one of our records.
struct NotARecord {
  // Worded to follow other text, as in ResumeStore::Load, which puts it in brackets after the file
  // name.
  std::string why;
};

json Text(std::string_view cp437) { return screen::Cp437ToUtf8(cp437); }

// The length is measured after conversion: an é is two bytes in the JSON but counts as one here.
std::string Cp437Of(const json& value, std::size_t max_chars, const char* what) {
  if (!value.is_string()) throw NotARecord{std::string(what) + " is not a text"};
  std::string text = screen::Utf8ToCp437(value.get_ref<const std::string&>());
  if (text.size() > max_chars) throw NotARecord{std::string(what) + " is too long"};
  return text;
}

// Reads 64 bits and checks the range before narrowing, so a huge number is refused instead of
// wrapping into range. A fraction, even 3.0, is not an integer here.
int NumberOf(const json& value, int low, int high, const char* what) {
  if (!value.is_number_integer()) throw NotARecord{std::string(what) + " is not a number"};
  const auto n = value.get<std::int64_t>();
  if (n < low || n > high) throw NotARecord{std::string(what) + " is out of range"};
  return static_cast<int>(n);
}

// The reference points into the parsed document and lives only as long as that does.
const json& Field(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) throw NotARecord{std::string("it has no ") + key};
  return *it;
}

// Caps the length only; callers that need an exact count check it themselves.
const json& ArrayField(const json& object, const char* key, std::size_t max_size) {
  const json& value = Field(object, key);
  if (!value.is_array() || value.size() > max_size)
    throw NotARecord{std::string(key) + " is not a list of at most " + std::to_string(max_size)};
  return value;
}

json MenuJson(const formats::MenuDefinition& m) {
  // Made an array from the start, so that a menu without entries is written as [] and not as null,
  // which ArrayField would refuse.
  json entries = json::array();
  for (const auto& e : m.entries) entries.push_back({Text(e.item), Text(e.chapter)});
  return {{"h", Text(m.heading)},
          {"t", Text(m.title)},
          {"s", Text(m.subtitle)},
          {"c",
           {m.heading_fore, m.heading_back, m.screen_back, m.high_fore, m.high_back, m.norm_fore,
            m.norm_back, m.frame_fore, m.frame_style}},
          {"e", std::move(entries)}};
}

formats::MenuDefinition MenuOf(const json& j) {
  if (!j.is_object()) throw NotARecord{"the menu is not an object"};
  formats::MenuDefinition m;
  m.heading = Cp437Of(Field(j, "h"), formats::kMenuHeadingCapacity, "the menu's heading");
  m.title = Cp437Of(Field(j, "t"), formats::kMenuHeadingCapacity, "the menu's title");
  m.subtitle = Cp437Of(Field(j, "s"), formats::kMenuHeadingCapacity, "the menu's subtitle");
  const json& c = ArrayField(j, "c", 9);
  // Too few must be refused as well: indexing a const JSON array past its end is not checked.
  if (c.size() != 9) throw NotARecord{"the menu's colours are not nine"};
  // The same order as the "c" list in MenuJson. The ninth value is the frame style, held to the
  // same 0..255.
  std::uint8_t* colours[] = {&m.heading_fore, &m.heading_back, &m.screen_back,
                             &m.high_fore,    &m.high_back,    &m.norm_fore,
                             &m.norm_back,    &m.frame_fore,   &m.frame_style};
  for (std::size_t i = 0; i < 9; ++i)
    *colours[i] = static_cast<std::uint8_t>(NumberOf(c[i], 0, 255, "a menu colour"));
  for (const json& e : ArrayField(j, "e", formats::kMenuMaxChapters)) {
    if (!e.is_array() || e.size() != 2) throw NotARecord{"a menu entry is not a pair"};
    m.entries.push_back({Cp437Of(e[0], formats::kMenuItemCapacity, "a menu item"),
                         Cp437Of(e[1], formats::kMenuChapterCapacity, "a menu chapter")});
  }
  return m;
}

// results_kept must not exceed the number of results, or the unsigned start index would wrap. With
// five results and two kept, the loop starts at index 3 and writes the last two.
json RecordJson(const ResumeRecord& r, std::size_t results_kept, bool with_title) {
  // Trailing empty texts are left out: most courses use one or two.
  std::size_t texts_used = r.texts.size();
  while (texts_used > 0 && r.texts[texts_used - 1].empty()) --texts_used;
  // Empty texts between used ones are still written, so positions hold: "Ann", "", "7" and then
  // only empty ones gives three entries.
  json texts = json::array();
  for (std::size_t i = 0; i < texts_used; ++i) texts.push_back(Text(r.texts[i]));
  json results = json::array();
  for (std::size_t i = r.results.size() - results_kept; i < r.results.size(); ++i) {
    const ResultSoFar& s = r.results[i];
    results.push_back({Text(s.chapter), s.kind, s.total, s.wrong});
  }
  json j = {{kFormatKey, kFormatVersion},
            {"course", Text(r.course)},
            {"sum", r.checksum},
            {"ch", Text(r.chapter)},
            {"mc", r.menu_choice},
            {"tx", std::move(texts)},
            {"blk", r.current_block},
            {"col", {r.colours.fore, r.colours.back}},
            {"ttl", Text(with_title ? r.title : std::string())},
            {"res", std::move(results)}};
  // The key is left out without a menu, and RecordOf reads its absence as none.
  if (r.menu) j["menu"] = MenuJson(*r.menu);
  return j;
}

// Characters as SCORM counts them: every code point once, however many bytes it takes.
std::size_t CharacterCount(const std::string& utf8) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have 10 as their top bits and add nothing: é, the bytes C3 A9, counts
  // once.
  for (const unsigned char byte : utf8) n += (byte & 0xC0) != 0x80;
  return n;
}

// Checks the mark before any other field, so foreign JSON is reported as foreign and not as a
// record with something missing.
ResumeRecord RecordOf(const json& j) {
  if (!j.is_object()) throw NotARecord{"it is not a JSON object"};
  const auto mark = j.find(kFormatKey);
  if (mark == j.end()) throw NotARecord{"it is not a docenta state file"};
  if (*mark != kFormatVersion) throw NotARecord{"it was written by another version"};
  ResumeRecord r;
  r.course = Cp437Of(Field(j, "course"), kNameMaxChars, "the course");
  // Kept as it stands, without conversion, because it is only compared with a fresh checksum.
  const json& sum = Field(j, "sum");
  if (!sum.is_string() || sum.get_ref<const std::string&>().size() > 64)
    throw NotARecord{"the checksum is not a short text"};
  r.checksum = sum.get<std::string>();
  r.chapter = Cp437Of(Field(j, "ch"), kNameMaxChars, "the chapter");
  r.menu_choice = static_cast<std::int16_t>(
      NumberOf(Field(j, "mc"), 0, formats::kMenuMaxChapters, "the menu choice"));
  // A shorter list is fine: the remaining texts stay empty, matching the ones RecordJson left out.
  const json& texts = ArrayField(j, "tx", r.texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i)
    r.texts[i] = Cp437Of(texts[i], kTextMaxChars, "a learner text");
  r.current_block = static_cast<std::uint8_t>(NumberOf(Field(j, "blk"), 0, 255, "the block"));
  const json& colours = ArrayField(j, "col", 2);
  if (colours.size() != 2) throw NotARecord{"the colours are not a pair"};
  r.colours.fore = static_cast<std::uint8_t>(NumberOf(colours[0], 0, 255, "a colour"));
  r.colours.back = static_cast<std::uint8_t>(NumberOf(colours[1], 0, 255, "a colour"));
  r.title = Cp437Of(Field(j, "ttl"), kNameMaxChars, "the title");
  for (const json& s : ArrayField(j, "res", kResultsMax)) {
    if (!s.is_array() || s.size() != 4) throw NotARecord{"a result is not four values"};
    ResultSoFar result;
    result.chapter = Cp437Of(s[0], kNameMaxChars, "a result's chapter");
    result.kind = Cp437Of(s[1], kNameMaxChars, "a result's kind");
    result.total = NumberOf(s[2], 0, kCountMax, "a result's total");
    // Bounded by the total just read, so the total has to come first: 10 questions allow 0 to 10
    // wrong.
    result.wrong = NumberOf(s[3], 0, result.total, "a result's wrong answers");
    r.results.push_back(std::move(result));
  }
  if (const auto menu = j.find("menu"); menu != j.end()) r.menu = MenuOf(*menu);
  // A choice names an item of the menu, and only a menu's chapter has one.
  if ((r.menu_choice > 0) != r.menu.has_value() ||
      (r.menu && static_cast<std::size_t>(r.menu_choice) > r.menu->entries.size()))
    throw NotARecord{"the menu choice does not fit the menu"};
  return r;
}

}  // namespace

std::string EncodeResumeRecord(const ResumeRecord& record) {
  // Never more results than RecordOf would accept back.
  const std::size_t results = std::min(record.results.size(), kResultsMax);
  // Tries every result first, then one fewer each time, down to none. The test compares before it
  // decrements, so two results give 2, 1, 0 and the unsigned counter ends the loop after 0.
  for (std::size_t kept = results + 1; kept-- > 0;) {
    std::string text = RecordJson(record, kept, true).dump();
    if (CharacterCount(text) <= kResumeTextMaxChars) return text;
  }
  // Only a very long title can leave the rest too long: it is the one thing the next run
  // does not need (the chapter draws its own).
  return RecordJson(record, 0, false).dump();
}

std::optional<ResumeRecord> DecodeResumeRecord(std::string_view text, std::string& problem) {
  // With exceptions turned off, bad syntax gives a discarded value instead of a throw.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    problem = "it is not JSON";
    return std::nullopt;
  }
  // Only NotARecord is caught, so the readers must check a value's type before taking it; the
  // library's own type errors would pass through.
  try {
    return RecordOf(j);
  } catch (const NotARecord& e) {
    problem = e.why;
  }
  return std::nullopt;
}

}  // namespace docenta
