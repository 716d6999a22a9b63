/*
 * Turns the text of a key script into a list of KeyToken values. Tokenizer skips blanks, then
 * reads a quoted string, with or without "ahead:" before it, or a plain word running to the next
 * blank. Strings go through TypeText and single characters through CharacterKey, while longer
 * words are looked up as keys, then as mouse actions, and last as stop, wait: or ahead:. The first
 * token that fits nothing throws through Bad, so a caller gets the whole list or none of it.
 */
#include "host/key_tokens.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/pc_keys.h"
#include "screen/cp437.h"

namespace docenta::host {
namespace {

// The cast matters because isspace is undefined for negative values, which the bytes of a UTF-8
// character can be where char is signed.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

[[noreturn]] void Bad(std::string_view token, std::string_view why = "") {
  std::string message = "bad key token '" + std::string(token) + "'";
  if (!why.empty()) message += ": " + std::string(why);
  throw std::invalid_argument(message);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The one UTF-8 character that is the whole of s, or nothing.
std::optional<char32_t> OneCharacter(std::string_view s) {
  const screen::Utf8Character c = screen::DecodeUtf8(s);
  // The length test rejects longer words: "Enter" decodes to E with length 1 out of 5, so it gives
  // nothing here and PressToken goes on to the key names.
  if (c.kind != screen::Utf8Character::Kind::Complete || c.length != s.size()) return std::nullopt;
  return c.code_point;
}

// One typed character: ASCII through the keyboard table, anything else as the code page 437
// character with no scan code (as the PC gives for Alt+keypad entry).
screen::KeyPress CharacterKey(std::string_view utf8, std::string_view token) {
  if (utf8.size() == 1) {
    const char c = utf8[0];
    // Tab and newline reach this point only from quoted strings, since blanks end plain words.
    // They take the named keys, so a newline gives character 13 with Enter's scan code instead of
    // 10 with none.
    if (c == '\t') return *NamedKey("Tab");
    if (c == '\n') return *NamedKey("Enter");
    return KeyOfChar(c);
  }
  const auto cp = OneCharacter(utf8);
  if (!cp) Bad(token, "not UTF-8");
  const int byte = screen::UnicodeToCp437(*cp);
  if (byte < 0) Bad(token, "no such character in code page 437");
  return {static_cast<std::uint8_t>(byte), 0};
}

// Splits text into its UTF-8 characters and types each.
void TypeText(std::string_view text, std::string_view token, bool ahead,
              std::vector<KeyToken>& out) {
  for (std::size_t i = 0; i < text.size();) {
    const screen::Utf8Character c = screen::DecodeUtf8(text.substr(i));
    if (c.kind != screen::Utf8Character::Kind::Complete) Bad(token, "not UTF-8");
    const std::size_t n = c.length;
    // Carriage returns are skipped, so a CR LF line end inside a string types Enter once.
    if (text[i] != '\r') {
      KeyToken t;
      t.key = CharacterKey(text.substr(i, n), token);
      t.ahead = ahead;
      out.push_back(t);
    }
    i += n;
  }
}

std::optional<MouseAction> MouseName(std::string_view word) {
  static constexpr std::pair<const char*, MouseAction> kNames[] = {
      {"MouseUp", MouseAction::Up},          {"MouseDown", MouseAction::Down},
      {"MouseLeft", MouseAction::Left},      {"MouseRight", MouseAction::Right},
      {"ClickLeft", MouseAction::ClickLeft}, {"ClickRight", MouseAction::ClickRight}};
  for (const auto& [name, action] : kNames) {
    if (EqualsNoCase(word, name)) return action;
  }
  return std::nullopt;
}

// A key or mouse token (what ahead: may hold); nothing when the word is neither.
std::optional<KeyToken> PressToken(std::string_view word) {
  KeyToken t;
  // A single character is settled here for good: one that code page 437 lacks throws in
  // CharacterKey and does not fall through to the names.
  if (OneCharacter(word)) {
    t.key = CharacterKey(word, word);
    return t;
  }
  if (auto key = NamedKey(word)) {
    t.key = *key;
    return t;
  }
  if (auto action = MouseName(word)) {
    t.kind = KeyToken::Kind::Mouse;
    t.mouse = *action;
    return t;
  }
  return std::nullopt;
}

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  std::vector<KeyToken> Run() {
    while (true) {
      while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
      if (pos_ >= text_.size()) break;
      Token();
    }
    return std::move(out_);
  }

 private:
  void Token() {
    static constexpr std::string_view kAhead = "ahead:";
    const std::size_t start = pos_;
    // A false return leaves pos_ at the quote, and the code below then reads it as a one-character
    // word.
    if (text_[pos_] == '"' && QuotedString(start, false)) return;
    // The size must be strictly greater than the prefix, so that the index of the character after
    // "ahead:" is in range.
    const bool ahead_quote = text_.size() - pos_ > kAhead.size() &&
                             EqualsNoCase(text_.substr(pos_, kAhead.size()), kAhead) &&
                             text_[pos_ + kAhead.size()] == '"';
    if (ahead_quote) {
      pos_ += kAhead.size();
      if (QuotedString(start, true)) return;
      pos_ = start;
    }
    while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
    Word(text_.substr(start, pos_ - start));
  }

  // At an opening quote: reads the string and types it. A lone quote with no closing one is
  // the quote key, so it gives false and leaves the position alone.
  bool QuotedString(std::size_t token_start, bool ahead) {
    std::string text;
    std::size_t i = pos_ + 1;
    for (; i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == '\\' && i + 1 < text_.size() && (text_[i + 1] == '"' || text_[i + 1] == '\\')) {
        text.push_back(text_[++i]);
      } else if (c == '"') {
        break;
      } else {
        text.push_back(c);
      }
    }
    // The search for the closing quote crosses blanks and runs to the end of the script. Without
    // one, a quote followed by a blank or the end is the quote key, while "ab throws.
    if (i >= text_.size()) {
      std::size_t word_end = pos_;
      while (word_end < text_.size() && !IsBlank(text_[word_end])) ++word_end;
      if (!ahead && word_end == pos_ + 1) return false;  // the key '"' itself
      Bad(text_.substr(token_start, word_end - token_start), "the string has no closing quote");
    }
    std::size_t end = i + 1;
    while (end < text_.size() && !IsBlank(text_[end])) ++end;
    const std::string_view token = text_.substr(token_start, end - token_start);
    // The closing quote must be followed by a blank or the end of the script, so "ab"c is refused
    // before anything is typed.
    if (end != i + 1) Bad(token, "text after the closing quote");
    TypeText(text, token, ahead, out_);
    pos_ = end;
    return true;
  }

  void Word(std::string_view word) {
    // Keys are tried before the colon is looked for, so a lone ":" is the colon key.
    if (auto press = PressToken(word)) {
      out_.push_back(*press);
      return;
    }
    if (EqualsNoCase(word, "stop")) {
      KeyToken stop;
      stop.kind = KeyToken::Kind::Stop;
      out_.push_back(stop);
      return;
    }
    const std::size_t colon = word.find(':');
    if (colon != std::string_view::npos && colon > 0) {
      const std::string_view head = word.substr(0, colon);
      const std::string_view rest = word.substr(colon + 1);
      if (EqualsNoCase(head, "wait")) {
        std::int64_t ms = -1;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), ms);
        // The number must fill the rest of the word: "wait:12x" stops at the x, "wait:-5" parses
        // but is negative, and a value too large for 64 bits sets ec. All three are refused.
        if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size() || ms < 0) {
          Bad(word, "wait: needs a number of milliseconds");
        }
        if (ms > kLongestWaitMs) Bad(word, "wait: takes at most 2147483648 ms");
        KeyToken wait;
        wait.kind = KeyToken::Kind::Wait;
        wait.wait_ms = ms;
        out_.push_back(wait);
        return;
      }
      if (EqualsNoCase(head, "ahead")) {
        if (rest.empty()) Bad(word, "ahead: needs a key");
        // Only presses are looked up here, so "ahead:stop" and "ahead:wait:5" are refused, while
        // "ahead::" gives the colon key.
        auto press = PressToken(rest);
        if (!press) Bad(word, "ahead: takes a key or a mouse token");
        press->ahead = true;
        out_.push_back(*press);
        return;
      }
    }
    Bad(word);
  }

  // A view, not a copy: the script must outlive the tokenizer. The tokens hold no views into it,
  // so the result may outlive both.
  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<KeyToken> out_;
};

}  // namespace

std::vector<KeyToken> ParseKeyTokens(std::string_view text) { return Tokenizer(text).Run(); }

}  // namespace docenta::host
