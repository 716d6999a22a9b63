// SCORM packages: a manifest a system can read, naming exactly the files of the zip, with the
// course's title, identifier and pass score; and the same bytes every time.
#include "author/scorm_package.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <zip.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "author/source_error.h"
#include "support/course_builder.h"

namespace docenta::author {
namespace {

// Builds SCORM packages from a small sample course and reads them back with libzip and tinyxml2,
// so that the checks rest on other readers than the code that wrote them. ReadZip unpacks an
// archive into entries in their stored order, and Package supplies the sample for either SCORM
// version. Find and CollectHrefs then walk the parsed manifest, whose links are compared with the
// entries. Further tests change the pass score, compare repeated builds, load settings from a
// course folder and look at the order of scripts in the page.
struct ZipEntry {
  std::string name;
  std::string bytes;
  time_t mtime = 0;
};

std::vector<ZipEntry> ReadZip(const std::string& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller: libzip reads straight from bytes, which must stay
  // alive until the archive is closed.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  // ZIP_CHECKCONS makes libzip compare the archive's directory with its entries and refuse to open
  // one that does not agree.
  zip_t* z = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  EXPECT_NE(z, nullptr) << zip_error_strerror(&error);
  std::vector<ZipEntry> entries;
  if (z == nullptr) {
    // Only a successful open hands the source over to the archive, so after a failed one it must
    // be freed here; zip_close does it otherwise.
    zip_source_free(source);
    return entries;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    // The string is made as long as the unpacked entry, so the read below can fill it in place.
    ZipEntry e{st.name, std::string(st.size, '\0'), st.mtime};
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, e.bytes.data(), st.size);
    zip_fclose(f);
    entries.push_back(std::move(e));
  }
  zip_close(z);
  return entries;
}

// The title holds &, < and >, which a manifest must escape to stay well-formed XML.
ScormPackage Package(ScormVersion version) {
  ScormPackage p;
  p.version = version;
  p.lms.title = "Fractions & <Decimals>";
  p.lms.identifier = "school.maths-fractions_1";
  p.lms.pass_score = 80;
  p.files = {{"index.html", "<!DOCTYPE html><title>player</title>"}, {"scorm.js", "window.x = 1;"}};
  return p;
}

// Searches depth first in document order and returns the first match, or null. The name is
// compared whole, prefix included, so "adlcp:masteryscore" is not found as "masteryscore".
const tinyxml2::XMLElement* Find(const tinyxml2::XMLElement* e, const std::string& name) {
  if (e == nullptr) return nullptr;
  if (name == e->Name()) return e;
  for (auto* c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement())
    if (auto* found = Find(c, name)) return found;
  return nullptr;
}

// The loop goes along the siblings and the recursion goes down, so one call on the root reaches
// every element. The set drops repeated links.
void CollectHrefs(const tinyxml2::XMLElement* e, std::set<std::string>& hrefs) {
  for (; e != nullptr; e = e->NextSiblingElement()) {
    if (const char* href = e->Attribute("href")) hrefs.insert(href);
    CollectHrefs(e->FirstChildElement(), hrefs);
  }
}

struct VersionCase {
  ScormVersion version;
  std::string schema_version;
  std::string pass_element;
  std::string pass_text;
};

TEST(ScormPackage, TheManifestIsWellFormedAndNamesExactlyTheZipsFiles) {
  // The same score of 80 is written as it is for 1.2 and as a fraction, 80 / 100 = 0.8, for 2004.
  const std::vector<VersionCase> cases = {
      {ScormVersion::k12, "1.2", "adlcp:masteryscore", "80"},
      {ScormVersion::k2004, "2004 4th Edition", "imsss:minNormalizedMeasure", "0.8"},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.schema_version);
    const std::vector<ZipEntry> entries = ReadZip(ScormZip(Package(c.version)));
    // The manifest and the sample's two files.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "imsmanifest.xml");
    EXPECT_EQ(entries[1].bytes, "<!DOCTYPE html><title>player</title>");

    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(entries[0].bytes.c_str(), entries[0].bytes.size()), tinyxml2::XML_SUCCESS)
        << doc.ErrorStr() << "\n"
        << entries[0].bytes;
    const tinyxml2::XMLElement* root = doc.RootElement();
    ASSERT_STREQ(root->Name(), "manifest");
    EXPECT_STREQ(root->Attribute("identifier"), "school.maths-fractions_1");
    EXPECT_EQ(Find(root, "schemaversion")->GetText(), c.schema_version);
    // tinyxml2 turns the escapes back into characters, so the title must equal the one put in.
    EXPECT_STREQ(Find(root, "title")->GetText(), "Fractions & <Decimals>");
    // Has to stop the test when the element is missing, because the next line uses the pointer.
    ASSERT_NE(Find(root, c.pass_element), nullptr);
    EXPECT_EQ(Find(root, c.pass_element)->GetText(), c.pass_text);

    // One organisation, one item, one SCO that launches the page.
    const auto* organizations = Find(root, "organizations");
    const auto* organization = Find(root, "organization");
    // The default attribute refers to an organization by its identifier, so the two must change
    // together; the item and its resource are tied in the same way below.
    EXPECT_STREQ(organizations->Attribute("default"), organization->Attribute("identifier"));
    const auto* item = Find(root, "item");
    const auto* resource = Find(root, "resource");
    EXPECT_EQ(item->NextSiblingElement("item"), nullptr);
    EXPECT_EQ(resource->NextSiblingElement("resource"), nullptr);
    EXPECT_STREQ(item->Attribute("identifierref"), resource->Attribute("identifier"));
    EXPECT_STREQ(resource->Attribute("href"), "index.html");
    // The two versions spell this attribute differently, with a small or a capital T, and XML
    // names are case-sensitive.
    const char* sco_type = c.version == ScormVersion::k12 ? "adlcp:scormtype" : "adlcp:scormType";
    EXPECT_STREQ(resource->Attribute(sco_type), "sco");

    std::set<std::string> hrefs;
    CollectHrefs(root, hrefs);
    std::set<std::string> in_zip;
    // Starts at 1 because the manifest does not list itself. Equal sets then mean that no listed
    // file is absent and no packed file is unlisted.
    for (std::size_t i = 1; i < entries.size(); ++i) in_zip.insert(entries[i].name);
    EXPECT_EQ(hrefs, in_zip);
  }
}

TEST(ScormPackage, WithoutAPassScoreNoMasteryIsDemanded) {
  ScormPackage p = Package(ScormVersion::k12);
  p.lms.pass_score.reset();
  EXPECT_EQ(ScormManifest(p).find("masteryscore"), std::string::npos);
  p.version = ScormVersion::k2004;
  EXPECT_EQ(ScormManifest(p).find("minNormalizedMeasure"), std::string::npos);
  p.lms.pass_score = 5;
  // The angle brackets pin the whole value: 5 becomes 0.05 and 100 becomes plain 1, not 1.0.
  EXPECT_NE(ScormManifest(p).find(">0.05<"), std::string::npos);
  p.lms.pass_score = 100;
  EXPECT_NE(ScormManifest(p).find(">1<"), std::string::npos);
}

TEST(ScormPackage, TheSameCourseGivesTheSameBytesWhatEverTheTime) {
  const std::string first = ScormZip(Package(ScormVersion::k2004));
  EXPECT_EQ(ScormZip(Package(ScormVersion::k2004)), first);
  // Not today's time: 2000-01-01 00:00 UTC in every entry, read back as local time.
  std::tm fixed{};
  // tm_year counts from 1900, so 100 is the year 2000. The month stays 0 for January, but the day
  // counts from 1 and has to be set.
  fixed.tm_year = 100;
  fixed.tm_mday = 1;
  // A negative value lets mktime work out whether daylight saving time applies.
  fixed.tm_isdst = -1;
  const time_t expected = std::mktime(&fixed);
  for (const ZipEntry& e : ReadZip(first)) {
    const time_t off = e.mtime - expected;
    // Time zones reach at most 14 hours from UTC, so a span of 50400 seconds either way accepts
    // the fixed date in any of them and still rejects today's.
    EXPECT_TRUE(off >= -14 * 3600 && off <= 14 * 3600) << e.name << " " << e.mtime;
  }
}

TEST(ScormPackage, LmsSettingsComeFromCourseTomlWithDefaults) {
  testing::CourseDir plain;
  const LmsSettings defaults = LoadLmsSettings(plain.path(), "maths");
  EXPECT_EQ(defaults.title, "maths");
  // The default identifier is made from the given name with a prefix, while the title is the name
  // alone.
  EXPECT_EQ(defaults.identifier, "docenta-maths");
  EXPECT_FALSE(defaults.pass_score);

  testing::CourseDir given;
  given.Write("course.toml",
              "[lms]\ntitle = \"Fractions\"\nidentifier = \"school.fr\"\npass_score = 75\n");
  const LmsSettings s = LoadLmsSettings(given.path(), "maths");
  EXPECT_EQ(s.title, "Fractions");
  EXPECT_EQ(s.identifier, "school.fr");
  EXPECT_EQ(s.pass_score, 75);

  // Scores just outside 0 to 100, a score that is text or has a fraction, identifiers that XML
  // would not accept as an ID, an empty title, and an lms that is not a table.
  const std::vector<std::string> refused = {
      "lms = 3\n",
      "[lms]\npass_score = 101\n",
      "[lms]\npass_score = -1\n",
      "[lms]\npass_score = \"80\"\n",
      "[lms]\npass_score = 80.5\n",
      "[lms]\nidentifier = \"1st\"\n",
      "[lms]\nidentifier = \"has space\"\n",
      "[lms]\ntitle = \"\"\n",
  };
  for (const std::string& toml : refused) {
    testing::CourseDir dir;
    dir.Write("course.toml", toml);
    EXPECT_THROW(LoadLmsSettings(dir.path(), "maths"), SourceError) << toml;
  }
}

}  // namespace
}  // namespace docenta::author

namespace docenta::author {
namespace {

TEST(ScormPackage, ThePageCarriesTheAdapterAndItsSettingsBeforeItsBodyEnds) {
  ScormPackage p = Package(ScormVersion::k2004);
  const std::string page = ScormPage("<html><body><p>player</p></body></html>", p);
  // The page carries the score as 80 even for 2004, unlike the manifest, which holds 0.8.
  const auto settings = page.find("window.docplayScorm = { version: '2004', passScore: 80 }");
  const auto adapter = page.find("API_1484_11");
  const auto body_end = page.find("</body>");
  ASSERT_NE(settings, std::string::npos) << page;
  ASSERT_NE(adapter, std::string::npos);
  // Scripts in a page run in order, so the settings must stand before the adapter to be there when
  // it runs, and both come after the page's own content.
  EXPECT_LT(page.find("<p>player</p>"), settings);
  EXPECT_LT(settings, adapter);
  EXPECT_LT(adapter, body_end);
  p.lms.pass_score.reset();
  p.version = ScormVersion::k12;
  // A course without a pass score gets an explicit null, so the field is present either way.
  EXPECT_NE(ScormPage("<body></body>", p).find("version: '1.2', passScore: null"),
            std::string::npos);
  // The scripts go in before the closing body tag; a page without one has no place for them and is
  // refused.
  EXPECT_THROW(ScormPage("<p>no body</p>", p), SourceError);
}

}  // namespace
}  // namespace docenta::author
