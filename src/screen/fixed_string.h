#pragma once
// A string of at most N bytes, as the course formats store them (a length byte and up to N
// characters). Every assignment, append or resize cuts the value to the capacity. Access
// outside the value throws std::out_of_range: a fault of ours ends the run as an internal
// error, never as a read or write beside the string.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace docenta {

template <std::size_t N>
class FixedString {
 public:
  static constexpr std::size_t kCapacity = N;

  FixedString() = default;
  FixedString(std::string_view text) : text_(text.substr(0, N)) {}  // NOLINT: implicit by design
  FixedString(const char* text) : FixedString(std::string_view(text)) {}         // NOLINT
  FixedString(const std::string& text) : FixedString(std::string_view(text)) {}  // NOLINT

  FixedString& operator=(std::string_view text) {
    text_.assign(text.substr(0, N));
    return *this;
  }
  FixedString& operator=(const char* text) { return *this = std::string_view(text); }
  FixedString& operator=(const std::string& text) { return *this = std::string_view(text); }

  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT: implicit by design
  const char* c_str() const { return text_.c_str(); }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  char operator[](std::size_t i) const { return text_.at(i); }
  char front() const { return text_.at(0); }

  void clear() { text_.clear(); }
  void push_back(char c) {
    if (text_.size() < N) text_.push_back(c);
  }
  void append(std::string_view more) { text_.append(more.substr(0, N - text_.size())); }
  // Inserts at the front; what no longer fits falls off the end.
  void insert_front(std::string_view more) {
    text_.insert(0, more);
    if (text_.size() > N) text_.resize(N);
  }
  void erase_front(std::size_t n) { text_.erase(0, n); }
  void pop_back() {
    if (text_.empty()) throw std::out_of_range("pop_back of an empty string");
    text_.pop_back();
  }
  void resize(std::size_t n) { text_.resize(n < N ? n : N, ' '); }
  std::size_t find(char c, std::size_t from = 0) const { return text_.find(c, from); }
  std::string_view substr(std::size_t pos, std::size_t n = std::string_view::npos) const {
    return std::string_view(text_).substr(pos, n);
  }

  friend bool operator==(const FixedString& a, const FixedString& b) = default;
  friend bool operator==(const FixedString& a, std::string_view b) { return a.text_ == b; }
  friend bool operator==(const FixedString& a, const char* b) { return a.text_ == b; }

 private:
  std::string text_;
};

}  // namespace docenta
