#pragma once
// Readable names for parametrised cases, the same on every run. A test name may hold only
// letters, digits and '_', so a case's text is spelled out: "#C10,R5" is "HashC10CommaR5".
//
//   struct PauseCase { std::string line; int ms; };
//   void PrintTo(const PauseCase& c, std::ostream* os) { *os << Quoted(c.line) << " " << c.ms; }
//   INSTANTIATE_TEST_SUITE_P(Lengths, Pause, ::testing::Values(...), NameBy(&PauseCase::line));
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docenta::testing {

// Letters and digits stay; every other byte becomes a capitalised word (Space, Comma, Tilde,
// Esc, ...; X1F for a byte without one). Empty text is "Empty". A name longer than 64
// characters is cut and ends in a hash of the whole text, so that it stays unique.
std::string CaseName(std::string_view text);
// Chapter lines in order, joined by "Then".
std::string CaseName(const std::vector<std::string>& lines);

// A gtest name generator that names each case by a field of its parameter, or by what a
// function makes of the parameter (a string, a string_view or a list of lines).
template <typename Field>
auto NameBy(Field field) {
  return [field](const auto& info) { return CaseName(std::invoke(field, info.param)); };
}

// Text as a C string literal, for PrintTo: "~I\x1b[A".
std::string Quoted(std::string_view text);
std::string Quoted(const std::vector<std::string>& lines);  // {"a", "b"}

}  // namespace docenta::testing
