/*
 * Builds help files from topic descriptions through the formats writer, and reads page positions
 * back out of the finished bytes.
 */
#include "support/help_builder.h"

#include "formats/byte_io.h"
#include "formats/help_file.h"

namespace docenta::testing {

std::string HelpFileBytes(const HelpFileSpec& spec) {
  std::vector<formats::HelpTopic> topics;
  for (const HelpTopicSpec& t : spec.topics) {
    // The page size is measured from the lines first; rows or width given in the spec then replace
    // it, so a test can store a size that disagrees with the text.
    formats::HelpTopic topic{t.name, formats::MeasuredPage(t.lines)};
    if (t.rows) topic.page.rows = *t.rows;
    if (t.width) topic.page.width = *t.width;
    topics.push_back(std::move(topic));
  }
  const std::vector<std::uint8_t> bytes =
      formats::WriteHelpFile(spec.tag, topics, spec.scramble_addend);
  return {bytes.begin(), bytes.end()};
}

HelpFileSpec HelpFileOf(const std::vector<std::string>& names, const std::string& tag) {
  HelpFileSpec spec;
  spec.tag = tag;
  for (const auto& name : names) spec.topics.push_back({name, {name}, {}, {}});
  return spec;
}

std::int32_t HelpPagePosition(const std::string& file, int k) {
  // The position field lies 31 bytes into an index entry, and k - 1 turns the 1-based topic number
  // into an entry index.
  const std::size_t at = formats::kHelpIndexStart + formats::kHelpEntrySize * (k - 1) + 31;
  return formats::ByteReader(file, at).Int32("help page position");
}

}  // namespace docenta::testing
