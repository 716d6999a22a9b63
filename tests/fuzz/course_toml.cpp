// The reader of an author's course.toml: any bytes through the limits, the encoding check and
// the TOML parser, then every file description built, as docenta build does.
#include <cstdint>

#include "author/course_build.h"
#include "author/source_error.h"
#include "author/toml_source.h"
#include "fuzz/fuzz_harness.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  const std::string config = "[configuration]\nname = \"c\"\nfirst_chapter = \"START\"\n";
  return {config,
          config + "[[menus]]\nname = \"MAIN\"\nentries = [{ item = \"A\", chapter = \"A\" }]\n",
          config + "[[quizzes]]\nname = \"Q\"\npairs = [{ left = \"a\", right = \"b\" }]\n",
          config + "[help]\nname = \"HELP\"\ntopics = [{ name = \"K\", text = \"\"\"x\n\"\"\" }]\n",
          "[a.b.c.d]\nx = [[1, 2], { y = 'z' }]\n",
          "name = \"caf\xE9\"\n"};
}

}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace docenta;
  try {
    const toml::table table = author::ParseAuthorToml(fuzz::AsText(data, size), "course.toml");
    author::BuildDataFiles(table, "course.toml", author::BuildSettings{});
  } catch (const author::SourceError&) {
  }
  return 0;
}
