// Course sources written to make docenta read or write outside its folders: each run must end
// with the folders outside the output exactly as they were, and nothing of the files outside
// the source folder in the output.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "author/atomic_write.h"
#include "docenta_run.h"
#include "support/course_builder.h"

namespace docenta::author {
namespace {

namespace fs = std::filesystem;
using docenta::testing::CourseDir;
using testing::RunDocentaCommand;

// Lays out small course folders whose names, links, special files or deep nesting would lead
// docenta astray, runs it on them in this process and looks at the disk afterwards. A Sandbox
// keeps sources, a secret and the output path under one root; Outside takes a snapshot of what
// lies beside the output, and OutputHoldsSecret searches the output for the secret's bytes.
// ExpectRefused joins the two for courses that must fail, running build and then check against one
// expected message. A test has to finish writing its course before that call, since the first
// snapshot is taken there.
constexpr const char* kSecret = "the secret outside the course";

// A sandbox: the course sources in src/, a secret beside them, the output in out/.
class Sandbox {
 public:
  // Neither out/ nor course.toml is made here. That lets a test put a symbolic link in place of
  // the output folder, or a FIFO in place of course.toml.
  Sandbox() {
    fs::create_directories(Src());
    Write("secret.txt", kSecret);
    Write("src/START.chp", "Hello.\r\n#X\r\n");
  }
  std::string Root() const { return root_.path(); }
  std::string Src() const { return Root() + "/src"; }
  std::string Out() const { return Root() + "/out"; }
  void Write(const std::string& name, const std::string& bytes) const { root_.Write(name, bytes); }
  void Toml(const std::string& text) const { Write("src/course.toml", text); }

  // Every entry below the root except the output folder: its kind and its bytes.
  std::map<std::string, std::string> Outside() const {
    // A map sorted by path makes two snapshots compare equal whatever order the folder walk yields
    // its entries in.
    std::map<std::string, std::string> seen;
    for (const auto& e : fs::recursive_directory_iterator(Root())) {
      const std::string rel = fs::relative(e.path(), Root()).string();
      // The slash in the prefix matters: a sibling named "outer" would still be recorded, while
      // "out/START.chp" is skipped.
      if (rel == "out" || rel.rfind("out/", 0) == 0) continue;
      // Links have to be tested first, because is_regular_file follows them and would report a
      // link to a file as that file.
      if (e.is_symlink()) {
        seen[rel] = "link to " + fs::read_symlink(e.path()).string();
      } else if (e.is_regular_file()) {
        seen[rel] = root_.Read(rel);
      } else {
        // Folders and FIFOs end up here and are recorded by kind alone; reading a FIFO for its
        // bytes would block.
        seen[rel] = "other";
      }
    }
    return seen;
  }
  bool OutputHoldsSecret() const {
    // The folder iterator throws on a missing folder, and a refused build may well have made none.
    if (!fs::exists(Out())) return false;
    for (const auto& e : fs::recursive_directory_iterator(Out())) {
      // is_regular_file follows links, so an output entry that merely links to the secret counts
      // as holding it too.
      if (e.is_regular_file() &&
          root_.Read(fs::relative(e.path(), Root()).string()).find(kSecret) != std::string::npos)
        return true;
    }
    return false;
  }

 private:
  CourseDir root_;
};

// Runs build and check on the sandbox's course: both must fail, naming what, and leave
// everything outside out/ as it was.
void ExpectRefused(const Sandbox& box, const std::string& says) {
  // Taken after the test has written its links and FIFOs and before the first run, so that any
  // difference at the end comes from docenta.
  const auto before = box.Outside();
  const auto build = RunDocentaCommand({"build", box.Src(), "-o", box.Out()});
  EXPECT_EQ(build.status, 1) << build.err;
  EXPECT_NE(build.err.find(says), std::string::npos) << build.err;
  // START.chp is a sound chapter in these sandboxes, so its absence shows that the build stopped
  // before writing even the files that had nothing wrong with them.
  EXPECT_FALSE(fs::exists(box.Out() + "/START.chp")) << "nothing written";
  // check reports its findings on standard output where build uses the error stream, so the same
  // text is looked for in check.out.
  const auto check = RunDocentaCommand({"check", box.Src(), "--no-run"});
  EXPECT_EQ(check.status, 1) << check.out;
  EXPECT_NE(check.out.find(says), std::string::npos) << check.out;
  // One comparison covers both runs, since the snapshot was taken before the build.
  EXPECT_EQ(box.Outside(), before);
  EXPECT_FALSE(box.OutputHoldsSecret());
}

TEST(HostileSources, NamesThatAreNoDosNamePartsAreErrorsAtTheirLine) {
  struct Case {
    std::string toml;
  };
  // The name key stands on the second line of each section, which the expected line number below
  // relies on. NAME in capitals is the placeholder; the lower-case key is not matched by the
  // search for it.
  const std::string sections[] = {
      "[configuration]\nname = \"NAME\"\nfirst_chapter = \"START\"\n",
      "[[menus]]\nname = \"NAME\"\n",
      "[[quizzes]]\nname = \"NAME\"\npairs = [{ left = \"a\", right = \"b\" }]\n",
      "[[tests]]\nname = \"NAME\"\n",
      "[screens]\nname = \"NAME\"\n",
      "[help]\nname = \"NAME\"\n",
      "[hypertext]\nname = \"NAME\"\n",
  };
  for (const std::string& section : sections) {
    // Two names climb out of the folder, and TOOLONGNAME has eleven characters where a DOS name
    // part holds eight. ABSOLUTE is swapped for a real path below, because the root is known only
    // once the sandbox exists.
    for (const std::string& name : {std::string("../C"), std::string("../../M"),
                                    std::string("ABSOLUTE"), std::string("TOOLONGNAME")}) {
      Sandbox box;
      std::string entry = section;
      const std::string value = name == "ABSOLUTE" ? box.Root() + "/H" : name;
      entry.replace(entry.find("NAME"), 4, value);
      // The other sections need a valid [configuration] in front of them. The configuration case
      // brings its own, and a second table of that name would be a TOML error of another kind.
      const std::string config = section.rfind("[configuration]", 0) == 0
                                     ? ""
                                     : "[configuration]\nname = \"c\"\nfirst_chapter = \"START\"\n";
      box.Toml(config + entry);
      SCOPED_TRACE(entry);
      ExpectRefused(box, "course.toml:" + std::to_string(config.empty() ? 2 : 5) + ": name:");
      // These are the places two of the names would reach: the absolute path ending in /H from the
      // help section, and ../C from the configuration, one level above out/.
      EXPECT_FALSE(fs::exists(box.Root() + "/H.hlp"));
      EXPECT_FALSE(fs::exists(box.Root() + "/C.cnf"));
    }
  }
}

TEST(HostileSources, CopiesComeOnlyFromInsideTheSourceFolder) {
  const std::string config = "[configuration]\nname = \"c\"\nfirst_chapter = \"START\"\n";
  {
    Sandbox box;
    box.Toml("copy = [\"../secret.txt\"]\n" + config);
    ExpectRefused(box, "course.toml:1: copy: \"../secret.txt\" is not a plain file name");
  }
  {
    Sandbox box;
    box.Toml("copy = [\"" + box.Root() + "/secret.txt\"]\n" + config);
    // Only the end of the message is matched, as the path in it changes with the sandbox's root.
    ExpectRefused(box, "is not a plain file name");
  }
  {
    Sandbox box;
    box.Toml("copy = [\"LINK.ANS\"]\n" + config);
    // LINK.ANS is a plain file name and passes that rule, so only resolving the link shows that it
    // leads to the secret.
    fs::create_symlink(box.Root() + "/secret.txt", box.Src() + "/LINK.ANS");
    ExpectRefused(box, "leads outside the course folder");
  }
  {
    // Voice files are taken from the folder without being listed.
    Sandbox box;
    box.Toml(config);
    // A relative link is resolved from the folder it lies in, so from src/ this one reaches the
    // secret at the root.
    fs::create_symlink("../secret.txt", box.Src() + "/SECRET.VOI");
    ExpectRefused(box, "SECRET.VOI: leads outside the course folder");
  }
  {
    // A link that stays inside the folder is an ordinary source.
    Sandbox box;
    box.Toml("copy = [\"INSIDE.ANS\"]\n" + config);
    box.Write("src/ART.ANS", "art");
    fs::create_symlink("ART.ANS", box.Src() + "/INSIDE.ANS");
    const auto build = RunDocentaCommand({"build", box.Src(), "-o", box.Out()});
    EXPECT_EQ(build.status, 0) << build.err;
    // symlink_status does not follow links, so this demands a real file in the output and not a
    // link back to ART.ANS.
    EXPECT_EQ(fs::symlink_status(box.Out() + "/INSIDE.ANS").type(), fs::file_type::regular);
  }
}

TEST(HostileSources, AnOutputFolderThatIsALinkIsRefused) {
  Sandbox box;
  box.Toml(
      "copy = [\"authorized_keys\"]\n[configuration]\nname = \"c\"\nfirst_chapter = "
      "\"START\"\n");
  box.Write("src/authorized_keys", "the attacker's key");
  fs::create_directories(box.Root() + "/victim");
  // Both files have the same name but different bytes, so a copy written through the link would
  // change this one and show in the snapshot.
  box.Write("victim/authorized_keys", "the owner's key");
  fs::create_directory_symlink(box.Root() + "/victim", box.Out());
  const auto before = box.Outside();
  const auto build = RunDocentaCommand({"build", box.Src(), "-o", box.Out()});
  EXPECT_EQ(build.status, 1);
  EXPECT_NE(build.err.find("is a symbolic link"), std::string::npos) << build.err;
  EXPECT_EQ(box.Outside(), before);
}

TEST(HostileSources, AnOutputFolderThatIsOrHoldsTheSourcesIsRefused) {
  // The source folder itself, the folder that holds it, and the source folder spelled another way,
  // which a plain comparison of the two paths would miss.
  for (const char* out : {"src", ".", "src/."}) {
    Sandbox box;
    box.Toml("[configuration]\nname = \"c\"\nfirst_chapter = \"START\"\n");
    // The é in UTF-8 and the bare line ends make a rewrite visible: if the build converted either
    // while writing over its source, the bytes would differ.
    box.Write("src/START.chp", "Caf\xC3\xA9.\n#X\n");
    const auto before = box.Outside();
    const auto build = RunDocentaCommand({"build", box.Src(), "-o", box.Root() + "/" + out});
    EXPECT_EQ(build.status, 1) << out;
    EXPECT_NE(build.err.find("holds it"), std::string::npos) << build.err;
    EXPECT_EQ(box.Outside(), before) << out;
  }
}

TEST(HostileSources, DeepTomlIsRefusedBeforeTheParser) {
  // A table header of 100001 parts. Dotted names nest without a single extra bracket, so counting
  // brackets alone would not catch this one.
  std::string dotted = "[a";
  for (int i = 0; i < 100000; ++i) dotted += ".a";
  dotted += "]\n";
  const std::string lists = "x = " + std::string(50000, '[') + std::string(50000, ']') + "\n";
  // The braces are never closed, so this is not valid TOML either; the message checked below must
  // still be the one about depth.
  const std::string tables = "x = " + std::string(50000, '{') + "\n";
  for (const std::string& deep : {dotted, lists, tables}) {
    Sandbox box;
    box.Toml("[configuration]\nname = \"c\"\nfirst_chapter = \"START\"\n" + deep);
    ExpectRefused(box, "course.toml:4: ");
    const auto check = RunDocentaCommand({"check", box.Src(), "--no-run"});
    // The output is cut to 300 characters so that a failure cannot flood the log with the long
    // line.
    EXPECT_NE(check.out.find("nest deeper than"), std::string::npos) << check.out.substr(0, 300);
  }
  // A dotted key of ordinary depth and dots inside texts are no nesting.
  Sandbox box;
  box.Toml("[configuration]\nname = \"c\"\nfirst_chapter = \"START\"\n[check]\nallow = [\"" +
           std::string(100, '.') + "\"]\n");
  EXPECT_EQ(RunDocentaCommand({"build", box.Src(), "-o", box.Out()}).status, 0);
}

TEST(HostileSources, SourcesThatAreNoRegularFilesAreNotOpened) {
  for (const char* name : {"course.toml", "LESSON.chp", "NOISE.VOI"}) {
    Sandbox box;
    // For course.toml the FIFO itself takes the name, and mkfifo fails if a file is already there.
    // The other two names are not listed in course.toml, so docenta must come upon them in the
    // folder.
    if (std::string(name) != "course.toml")
      box.Toml("[configuration]\nname = \"c\"\nfirst_chapter = \"START\"\n");
    ASSERT_EQ(mkfifo((box.Src() + "/" + name).c_str(), 0600), 0);
    // Were the FIFO opened to be read, these would wait for a writer for ever.
    ExpectRefused(box, std::string(name) + ": is not a regular file");
  }
}

TEST(HostileSources, NewWritesOnlyIntoAnEmptyOrNewFolder) {
  CourseDir dir;
  // START.chp is a file that new writes itself, so the refusal names it; notes.txt below clashes
  // with nothing and is refused only because the folder is not empty.
  dir.Write("START.chp", "my own chapter");
  const auto r = RunDocentaCommand({"new", dir.path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("would overwrite START.chp"), std::string::npos) << r.err;
  EXPECT_EQ(dir.Read("START.chp"), "my own chapter");
  // No course.toml means that the clash was found before the first file was written, not halfway
  // through.
  EXPECT_FALSE(fs::exists(dir.path() + "/course.toml"));

  CourseDir other;
  other.Write("notes.txt", "mine");
  const auto r2 = RunDocentaCommand({"new", other.path()});
  EXPECT_EQ(r2.status, 1);
  EXPECT_NE(r2.err.find("is not empty"), std::string::npos) << r2.err;
  EXPECT_FALSE(fs::exists(other.path() + "/START.chp"));

  CourseDir empty;
  EXPECT_EQ(RunDocentaCommand({"new", empty.path(), "--name", "EMPTY"}).status, 0);
  EXPECT_TRUE(fs::exists(empty.path() + "/START.chp"));
}

TEST(HostileSources, ABuildRemovesWhatAnInterruptedOneLeftAndKeepsOtherFiles) {
  Sandbox box;
  box.Toml("[configuration]\nname = \"c\"\nfirst_chapter = \"START\"\n");
  fs::create_directories(box.Out());
  // What a build killed while writing leaves: its own temporary files and those of versions
  // that named them after their file; a hidden file of the learner's is no such file.
  box.Write(std::string("out/") + kTemporaryPrefix + "START.chp.a1B2c3", "half");
  box.Write("out/.START.chp.Xy12Zq", "half");
  // "backup" has six characters, just like the ending Xy12Zq above, so the length of the last part
  // is not enough to tell the learner's file from a leftover.
  box.Write("out/.profile.backup", "mine");
  box.Write("out/notes.txt", "mine");
  ASSERT_EQ(RunDocentaCommand({"build", box.Src(), "-o", box.Out()}).status, 0);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(box.Out())) left.push_back(e.path().filename());
  // A folder is listed in no fixed order. Sorting goes by byte value: dots first, then capitals,
  // then small letters.
  std::sort(left.begin(), left.end());
  // The list is exact: both "half" files must be gone, both "mine" files kept, and .docenta-built
  // is a file the build adds itself.
  EXPECT_EQ(left, (std::vector<std::string>{".docenta-built", ".profile.backup", "START.chp",
                                            "c.cnf", "notes.txt"}));
}

TEST(StaleOutput, AFileAnEarlierBuildWroteIsRemovedWhenItsSourceIsGone) {
  Sandbox box;
  box.Toml(
      "[configuration]\nname = \"c\"\nfirst_chapter = \"START\"\n"
      "[[menus]]\nname = \"MAIN\"\nentries = [{ item = \"One\", chapter = \"LESSON\" }]\n");
  box.Write("src/START.chp", "#MMAIN\n#X\n");
  box.Write("src/LESSON.chp", "One.\n#X\n");
  ASSERT_EQ(RunDocentaCommand({"build", box.Src(), "-o", box.Out()}).status, 0);
  // Written after the first build and with no source of its own, so a cleanup that removed
  // whatever lacks a source would wrongly take it.
  box.Write("out/mine.txt", "the learner's own");
  // The chapter renamed, its menu entry with it.
  fs::rename(box.Src() + "/LESSON.chp", box.Src() + "/FIRST.chp");
  box.Toml(
      "[configuration]\nname = \"c\"\nfirst_chapter = \"START\"\n"
      "[[menus]]\nname = \"MAIN\"\nentries = [{ item = \"One\", chapter = \"FIRST\" }]\n");
  const auto build = RunDocentaCommand({"build", box.Src(), "-o", box.Out()});
  ASSERT_EQ(build.status, 0) << build.err;
  // LESSON.chp came from the first build and no longer has a source, so the second build into the
  // same folder must delete it.
  EXPECT_FALSE(fs::exists(box.Out() + "/LESSON.chp"));
  EXPECT_TRUE(fs::exists(box.Out() + "/FIRST.chp"));
  EXPECT_TRUE(fs::exists(box.Out() + "/mine.txt"));
}

}  // namespace
}  // namespace docenta::author
