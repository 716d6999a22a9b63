/*
 * Turns the lines of a text chapter into the structure of its compiled form. The first pass checks
 * each line and attaches the data its command names; only then are the byte offsets known from
 * which the page and block tables are filled. The block table rests on a separate scan of the
 * source lines, which collects problems instead of throwing; the compiler then throws the first of
 * them as a SourceError. Marker lines are counted from 1, with 0 for none.
 */
#include "author/chapter_compiler.h"

#include <algorithm>
#include <cctype>

#include "author/source_error.h"

namespace docenta::author {
namespace {

using formats::CompiledChapter;
using formats::CompiledLine;

bool IsPageMarker(const std::string& line) {
  // The cast matters where char is signed: byte 136 would read as -120 there and never match.
  return !line.empty() && (line[0] == '%' || static_cast<std::uint8_t>(line[0]) == 136);
}

// "#QM,<sub>,<args>": the sub-letter and the arguments, as the question family splits them.
bool MultipleChoice(const std::string& line, char& sub, std::string& args) {
  if (line.rfind("#QM", 0) != 0) return false;
  // "#QM,A,2,3" becomes "M,A,2,3" here and "A,2,3" below, so sub is 'A' and args is "2,3". Without
  // a second comma, as in "#QM,L2", args is what follows the letter: "2".
  std::string rest = line.substr(2);  // "M,..."
  const auto comma = rest.find(',');
  if (comma == std::string::npos) return false;
  rest = rest.substr(comma + 1);
  if (rest.empty()) return false;
  sub = rest[0];
  const auto next = rest.find(',');
  args = next == std::string::npos ? rest.substr(1) : rest.substr(next + 1);
  return true;
}

}  // namespace

int LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
  int value = 0;
  // The limit keeps value from overflowing: reading stops after the digit that brings it to 100000
  // or more, so the result is at most 999999.
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000) {
    value = value * 10 + (text[i++] - '0');
  }
  return value;
}

// One pass records the asks and the @Q and @C markers; the commands that wait for a marker are
// checked after it, because a question marker may stand ahead of its command. When a block is
// asked or marked twice, the first line counts.
BlockMarkers FindBlockMarkers(const std::vector<std::string>& lines) {
  BlockMarkers m;
  m.blocks.resize(formats::kCompiledMaxBlocks);
  int current = 0;
  struct Wait {
    int line;
    char kind;  // 'L' question, 'C' continue
    int block;
  };
  std::vector<Wait> waits;
  std::vector<std::pair<int, int>> question_markers;  // line, block
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int number = static_cast<int>(i) + 1;
    char sub = 0;
    std::string args;
    if (MultipleChoice(line, sub, args)) {
      const int block = LeadingNumber(args);
      if (sub == 'A') {
        const auto comma = args.find(',');
        const int choices = comma == std::string::npos ? -1 : LeadingNumber(args.substr(comma + 1));
        if (block < 0 || block > 9) {
          m.bad.push_back({number, "the block number must be 0 to 9"});
          continue;
        }
        if (choices < 1 || choices > 6) {
          m.bad.push_back({number, "a multiple-choice block has 1 to 6 choices"});
          continue;
        }
        current = block;
        auto& b = m.blocks[block];
        if (b.asked_at == 0) b.asked_at = number;
        // The answers of this ask are the next markers @1..@k after it.
        const int first_answer_line = number + choices;
        for (int d = 1; d <= choices; ++d) {
          const std::string marker = "@" + std::to_string(d);
          int found = 0;
          for (std::size_t j = first_answer_line; j < lines.size(); ++j) {
            if (lines[j] == marker) {
              found = static_cast<int>(j) + 1;
              break;
            }
          }
          if (found == 0) {
            m.missing.push_back({number, "choice " + std::to_string(d) +
                                             " waits for the marker line \"" + marker +
                                             "\", which never comes"});
          }
          // A later ask of the same block may have more choices; the list only grows, and answer
          // lines already found stay.
          if (static_cast<int>(b.answers.size()) < d) b.answers.resize(d);
          if (b.answers[d - 1].line == 0) b.answers[d - 1].line = found;
        }
        b.answer_count = std::max(b.answer_count, choices);
      } else if (sub == 'L' || sub == 'C') {
        // A block number that could not be read is kept as -1; the check below never finds it and
        // reports it as "@Q?" or "@C?".
        waits.push_back({number, sub, block});
      }
      continue;
    }
    if (line.size() >= 2 && line[0] == '@' && (line[1] == 'Q' || line[1] == 'C')) {
      const int block = LeadingNumber(line.substr(2));
      if (block < 0 || block > 9) continue;
      auto& place = line[1] == 'Q' ? m.blocks[block].question : m.blocks[block].continue_at;
      if (place.line == 0) place.line = number;
      if (line[1] == 'Q') question_markers.emplace_back(number, block);
    }
  }
  (void)current;
  for (const auto& w : waits) {
    const std::string marker = std::string("@") + (w.kind == 'L' ? "Q" : "C") +
                               (w.block < 0 ? std::string("?") : std::to_string(w.block));
    bool found = false;
    for (std::size_t j = 0; j < lines.size() && !found; ++j) {
      // The question marker is searched from the top, the continue marker onwards only.
      if (w.kind == 'C' && static_cast<int>(j) < w.line) continue;
      if (w.block >= 0 && lines[j].size() >= 2 && lines[j][0] == '@' &&
          lines[j][1] == (w.kind == 'L' ? 'Q' : 'C') &&
          LeadingNumber(lines[j].substr(2)) == w.block) {
        found = true;
      }
    }
    if (!found) {
      m.missing.push_back(
          {w.line, "waits for the marker line \"" + marker + "\", which never comes"});
    }
  }
  return m;
}

CompiledChapter CompileChapter(const std::vector<std::string>& lines, const std::string& file,
                               const EmbeddedSource& embedded, const CompileOptions& options) {
  CompiledChapter c;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string& text = lines[i];
    if (text.size() > formats::kCompiledMaxLine) {
      throw SourceError(
          file, number,
          "a line of " + std::to_string(text.size()) + " characters; the player reads at most 255");
    }
    // Inside a line this byte would end it early for a reader and shift the lines after it.
    if (text.find(static_cast<char>(formats::kCompiledLineEndByte)) != std::string::npos) {
      throw SourceError(file, number, "the character \xCE\xA6 (byte 234) ends compiled lines");
    }
    CompiledLine line;
    line.text = text;
    if (options.mark_blanks) std::replace(line.text.begin(), line.text.end(), ' ', '\x9C');
    // Read from the source text, because the copy in line may already have its blanks replaced.
    const formats::EmbeddingCommand command = formats::EmbeddingCommandOf(text);
    if (command.kind != formats::EmbeddedKind::kNone) {
      line.embedded = embedded(command.kind, command.name, number);
    }
    c.lines.push_back(std::move(line));
  }
  // Must follow the loop, since an offset depends on the text and embedded data of the lines
  // before it. The extra 1 in end counts the line end byte.
  const std::vector<std::int32_t> offsets = formats::CompiledLineOffsets(c);
  const std::int32_t end =
      c.lines.empty() ? static_cast<std::int32_t>(formats::kCompiledHeaderBytes)
                      : offsets.back() + static_cast<std::int32_t>(c.lines.back().text.size() + 1 +
                                                                   c.lines.back().embedded.size());
  // A marker at line n (1-based) sends reading on at the line after it.
  const auto after = [&](int n) {
    return static_cast<std::size_t>(n) < offsets.size() ? offsets[n] : end;
  };

  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsPageMarker(lines[i])) continue;
    if (c.page_table.size() == formats::kCompiledMaxPages) {
      throw SourceError(file, static_cast<int>(i) + 1,
                        "more than 150 page markers; a compiled chapter holds 150");
    }
    c.page_table.push_back(after(static_cast<int>(i) + 1));
  }

  const BlockMarkers markers = FindBlockMarkers(lines);
  if (!markers.bad.empty())
    throw SourceError(file, markers.bad.front().line, markers.bad.front().message);
  if (!markers.missing.empty()) {
    throw SourceError(file, markers.missing.front().line, markers.missing.front().message);
  }
  int highest = -1;
  for (int b = 0; b < static_cast<int>(markers.blocks.size()); ++b) {
    const auto& block = markers.blocks[b];
    if (block.asked_at || block.question.line || block.continue_at.line) highest = b;
  }
  // Unused blocks below the highest one get an entry too, so that an entry's position is its block
  // number: with only block 3 in use there are 4 entries, the first three left at their defaults.
  for (int b = 0; b <= highest; ++b) {
    const auto& block = markers.blocks[b];
    formats::CompiledBlockEntry entry;
    if (block.question.line) entry.question = after(block.question.line);
    if (block.continue_at.line) entry.continue_at = after(block.continue_at.line);
    // FindBlockMarkers sizes answers to at least answer_count, so the index stays in range.
    for (int d = 0; d < block.answer_count; ++d) {
      entry.answers.push_back(block.answers[d].line ? after(block.answers[d].line) : 0);
    }
    c.blocks.push_back(entry);
  }
  return c;
}

}  // namespace docenta::author
