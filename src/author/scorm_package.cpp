/*
 * Packs a published course page into a SCORM zip built wholly in memory. PublishScorm drives it:
 * it loads the course and its [lms] settings, adds the adapter script to the page, has ScormZip
 * write the manifest and the files into a libzip buffer, and only then writes the target. The
 * differences between the two SCORM versions sit in the Dialect tables and in Mastery, and the
 * ScormPackage passed along carries the version, the settings and the files. Errors travel as
 * exceptions.
 */
#include "author/scorm_package.h"

#include <zip.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "author/atomic_write.h"
#include "author/course_build.h"
#include "author/publish.h"
#include "author/source_error.h"
#include "author/source_text.h"
#include "author/toml_source.h"

namespace docenta::author {
namespace {

namespace fs = std::filesystem;

// Every entry carries this time, so that two builds give the same bytes: 2000-01-01 00:00
// UTC (the zip's DOS time cannot go before 1980).
constexpr time_t kEntryTime = 946684800;

// ScormZip adds this entry itself, so a package file must not have the same name: zip_file_add
// without the overwrite flag refuses a duplicate.
constexpr const char* kManifestName = "imsmanifest.xml";

// Working one character at a time means the ampersands it writes are not escaped again: a<b&c
// becomes a&lt;b&amp;c. Other bytes, those of UTF-8 sequences included, pass through unchanged.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// An XML identifier (xs:ID): a letter or _ first, then letters, digits, ., - and _.
bool IsIdentifier(const std::string& text) {
  if (text.empty() || text.size() > 200) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(text[0])) return false;
  for (const char c : text)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '-') return false;
  return true;
}

// The fixed prefix makes the first character a letter whatever the configuration is called.
// Replacement goes byte by byte: "MY COURSE" gives docenta-MY_COURSE, and a two-byte UTF-8 letter
// gives two underscores.
std::string DefaultIdentifier(const std::string& config_name) {
  std::string id = "docenta-";
  for (const char c : config_name)
    id += ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) ? c : '_';
  return id;
}

// The first file becomes the launch address and is listed again among the files. Calling front()
// needs a list that is not empty, which ScormManifest checks beforehand.
std::string Resource(const ScormPackage& p, const char* type_attribute) {
  std::string out = "  <resources>\n    <resource identifier=\"SCO\" type=\"webcontent\" " +
                    std::string(type_attribute) + "=\"sco\" href=\"" +
                    Escaped(p.files.front().name) + "\">\n";
  for (const PackageFile& f : p.files) out += "      <file href=\"" + Escaped(f.name) + "\"/>\n";
  return out + "    </resource>\n  </resources>\n";
}

// A percent as the scaled measure of SCORM 2004, -1..1: 80 is 0.8, 5 is 0.05.
std::string Scaled(int percent) {
  // Both ends must leave before the digits are stripped: 100 would shrink to "1" and come out as
  // 0.1, and 0 would lose every digit and call back() on an empty string.
  if (percent >= 100) return "1";
  if (percent <= 0) return "0";
  // Below ten a leading zero keeps the place value: 5 gives "05" and so 0.05, while 50 gives "50",
  // loses its zero and becomes 0.5.
  std::string digits = (percent < 10 ? "0" : "") + std::to_string(percent);
  while (digits.back() == '0') digits.pop_back();
  return "0." + digits;
}

// What the two versions of the standard spell differently.
struct Dialect {
  // The tables below fill these fields by position, so a new or moved field must change in both of
  // them.
  const char* manifest_version;
  const char* namespaces;
  const char* schema_version;
  const char* item_attributes;
  const char* sco_type_attribute;
};

// The item attribute starts with a space because ScormManifest appends it straight after the
// closing quote of identifierref.
constexpr Dialect kScorm12 = {
    "1.0",
    "    xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n"
    "    xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\"\n"
    "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "    xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 "
    "imscp_rootv1p1p2.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\"",
    "1.2", " isvisible=\"true\"", "adlcp:scormtype"};

// The imsss namespace is declared here because Mastery writes imsss elements for this version. The
// attribute is scormType with a capital T, unlike 1.2, and XML names are case sensitive.
constexpr Dialect kScorm2004 = {
    "1",
    "    xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\"\n"
    "    xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_v1p3\"\n"
    "    xmlns:imsss=\"http://www.imsglobal.org/xsd/imsss\"\n"
    "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "    xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd "
    "http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd "
    "http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd\"",
    "2004 4th Edition", "", "adlcp:scormType"};

// The pass score inside the item: a mastery score in 1.2, the primary objective's measure
// in 2004.
std::string Mastery(const ScormPackage& p) {
  // This tests whether a score was given, not its value, so a pass score of 0 still writes its
  // element.
  if (!p.lms.pass_score) return "";
  if (p.version == ScormVersion::k12)
    return "        <adlcp:masteryscore>" + std::to_string(*p.lms.pass_score) +
           "</adlcp:masteryscore>\n";
  return "        <imsss:sequencing>\n          <imsss:objectives>\n"
         "            <imsss:primaryObjective objectiveID=\"PASS\" satisfiedByMeasure=\"true\">\n"
         "              <imsss:minNormalizedMeasure>" +
         Scaled(*p.lms.pass_score) +
         "</imsss:minNormalizedMeasure>\n"
         "            </imsss:primaryObjective>\n          </imsss:objectives>\n"
         "        </imsss:sequencing>\n";
}

// Covers the paths that leave before a successful close: zip_discard frees the archive without
// writing it. After zip_close succeeds the pointer must be released, or the archive would be freed
// twice.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

// The error text is copied into the exception while the archive or error that owns it still
// exists. Callers rely on this not returning and go on without a check.
[[noreturn]] void ZipFailed(const char* what, zip_error_t* error) {
  throw std::runtime_error(std::string("the package cannot be made: ") + what + ": " +
                           zip_error_strerror(error));
}

void AddEntry(zip_t* z, const std::string& name, const std::string& bytes) {
  // The final 0 tells libzip not to free the data, and it makes no copy either. The bytes are read
  // when the archive is closed, so name's content must outlive zip_close; a temporary string
  // passed here would dangle.
  zip_source_t* source = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
  if (source == nullptr) ZipFailed(name.c_str(), zip_get_error(z));
  const zip_int64_t index = zip_file_add(z, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // The archive owns the source only once zip_file_add succeeds; after a failure it still
    // belongs to the caller.
    zip_source_free(source);
    ZipFailed(name.c_str(), zip_get_error(z));
  }
  const auto i = static_cast<zip_uint64_t>(index);
  // Time, compression level and attributes are set explicitly so that the entry does not depend on
  // the clock or the machine. The upper 16 bits hold the Unix mode: a regular file, readable by
  // all and writable by its owner.
  if (zip_file_set_mtime(z, i, kEntryTime, 0) != 0 ||
      zip_set_file_compression(z, i, ZIP_CM_DEFLATE, 9) != 0 ||
      zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
    ZipFailed(name.c_str(), zip_get_error(z));
}

// The version as the command line, the page's adapter and the listing name it.
const char* VersionName(ScormVersion version) {
  return version == ScormVersion::k12 ? "1.2" : "2004";
}

}  // namespace

std::optional<ScormVersion> ScormVersionNamed(const std::string& name) {
  // Comparing with VersionName keeps reading and printing a version in step. The match is exact,
  // so "2004 4th Edition" gives nothing.
  for (const ScormVersion version : {ScormVersion::k12, ScormVersion::k2004}) {
    if (name == VersionName(version)) return version;
  }
  return std::nullopt;
}

LmsSettings LoadLmsSettings(const std::string& dir, const std::string& config_name) {
  LmsSettings s;
  // The defaults come first, so each early return below, and each key left out, leaves a complete
  // result.
  s.title = config_name;
  s.identifier = DefaultIdentifier(config_name);
  const std::string toml_file = (fs::path(dir) / "course.toml").string();
  if (!fs::exists(toml_file)) return s;
  const toml::table course = LoadTomlFile(toml_file, dir);
  const toml::node* lms_node = course.get("lms");
  if (lms_node == nullptr) return s;
  const toml::table* lms = lms_node->as_table();
  auto line = [](const toml::node& n) { return static_cast<int>(n.source().begin.line); };
  if (lms == nullptr) throw SourceError(toml_file, line(*lms_node), "[lms] is not a table");
  if (const toml::node* title = lms->get("title")) {
    const auto text = title->value<std::string>();
    if (!text || text->empty())
      throw SourceError(toml_file, line(*title), "[lms] title is a text that is not empty");
    s.title = *text;
  }
  if (const toml::node* id = lms->get("identifier")) {
    const auto text = id->value<std::string>();
    if (!text || !IsIdentifier(*text))
      throw SourceError(toml_file, line(*id),
                        "[lms] identifier starts with a letter and holds only letters, digits, "
                        "., - and _");
    s.identifier = *text;
  }
  if (const toml::node* pass = lms->get("pass_score")) {
    const auto score = pass->value<std::int64_t>();
    // The is_integer test is needed because value() also converts, for instance 80.0 to 80. The
    // range check comes before the narrowing to int.
    if (!pass->is_integer() || !score || *score < 0 || *score > 100)
      throw SourceError(toml_file, line(*pass), "[lms] pass_score is a percent, 0 to 100");
    s.pass_score = static_cast<int>(*score);
  }
  return s;
}

std::string ScormManifest(const ScormPackage& package) {
  // Resource takes the first file as the launch page, so an empty list is a caller's mistake and
  // not an author's, hence logic_error.
  if (package.files.empty()) throw std::logic_error("a SCORM package without its page");
  const Dialect& d = package.version == ScormVersion::k12 ? kScorm12 : kScorm2004;
  const std::string title = Escaped(package.lms.title);
  // The parts refer to each other by fixed identifiers: organizations names ORG as its default,
  // and the item points to SCO, the identifier Resource writes. Changing one side alone breaks the
  // link. The pass score goes inside the item, after its title.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest identifier=\"" +
         Escaped(package.lms.identifier) + "\" version=\"" + d.manifest_version + "\"\n" +
         d.namespaces + ">\n  <metadata>\n    <schema>ADL SCORM</schema>\n    <schemaversion>" +
         d.schema_version +
         "</schemaversion>\n  </metadata>\n"
         "  <organizations default=\"ORG\">\n    <organization identifier=\"ORG\">\n"
         "      <title>" +
         title + "</title>\n      <item identifier=\"ITEM\" identifierref=\"SCO\"" +
         d.item_attributes + ">\n        <title>" + title + "</title>\n" + Mastery(package) +
         "      </item>\n    </organization>\n  </organizations>\n" +
         Resource(package, d.sco_type_attribute) + "</manifest>\n";
}

// The manifest string lives until the function ends because AddEntry lets the archive refer to its
// bytes instead of copying them; the package's files are held by the caller in the same way.
std::string ScormZip(const ScormPackage& package) {
  const std::string manifest = ScormManifest(package);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer == nullptr) ZipFailed("memory", &error);
  // The archive takes the buffer over; it is kept alive past the close to read it back.
  zip_source_keep(buffer);
  std::unique_ptr<zip_t, ZipCloser> z(zip_open_from_source(buffer, ZIP_TRUNCATE, &error));
  if (!z) {
    zip_source_free(buffer);
    ZipFailed("memory", &error);
  }
  AddEntry(z.get(), kManifestName, manifest);
  for (const PackageFile& f : package.files) AddEntry(z.get(), f.name, f.bytes);
  // This is where the entries are compressed and written to the buffer. A failed close leaves the
  // archive open and still owned by z, so its error text is copied before reset() discards it.
  if (zip_close(z.get()) != 0) {
    const std::string why = zip_error_strerror(zip_get_error(z.get()));
    z.reset();
    zip_source_free(buffer);
    throw std::runtime_error("the package cannot be made: " + why);
  }
  z.release();  // closed, and so freed

  std::string bytes;
  // Kept apart from read, since a source that did not open must not be closed, while one that
  // failed midway must be.
  const bool opened = zip_source_open(buffer) == 0;
  bool read = opened;
  char chunk[65536];
  while (read) {
    const zip_int64_t n = zip_source_read(buffer, chunk, sizeof chunk);
    // Zero marks the end of the data and a negative count an error, so read stays true only after
    // a complete pass.
    if (n <= 0) {
      read = n == 0;
      break;
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  // The text has to be copied before the buffer that owns the error is freed below.
  const std::string why = read ? "" : zip_error_strerror(zip_source_error(buffer));
  if (opened) zip_source_close(buffer);
  zip_source_free(buffer);
  if (!read) throw std::runtime_error("the package cannot be made: reading: " + why);
  return bytes;
}

std::string ScormPage(const std::string& published_page, const ScormPackage& package) {
  // The last closing tag is taken, so the same text earlier in the page, in a script for example,
  // does not attract the insertion.
  const std::size_t at = published_page.rfind("</body>");
  if (at == std::string::npos) throw SourceError("", 0, "the player page has no </body>");
  const std::string pass =
      package.lms.pass_score ? std::to_string(*package.lms.pass_score) : std::string("null");
  // The settings script stands before the adapter so that window.docplayScorm exists when the
  // adapter runs. With version 1.2 and a pass score of 80 it holds version '1.2' and passScore 80;
  // without a score, passScore is the JavaScript null.
  const std::string scripts = "<script>\nwindow.docplayScorm = { version: '" +
                              std::string(VersionName(package.version)) + "', passScore: " + pass +
                              " };\n</script>\n<script>\n" + ScormAdapterScript() + "</script>\n";
  std::string page = published_page;
  page.insert(at, scripts);
  return page;
}

// Version and settings must be in the package before ScormPage runs, as it reads both; the page
// entry is therefore added empty and filled afterwards. The zip is complete before the target is
// touched, so an earlier failure leaves an existing file as it was. With no output path, the name
// is relative to the current directory.
int PublishScorm(const std::string& dir, const std::string& out_path,
                 const std::string& program_folder, ScormVersion version, std::ostream& out) {
  const std::string player = RequirePlayerPage(program_folder);
  const PublishedCourse course = LoadPublishedCourse(dir);
  ScormPackage package;
  package.version = version;
  package.lms = LoadLmsSettings(dir, course.config);
  package.files = {{"index.html", ""}};
  package.files.front().bytes = ScormPage(PublishedPage(ReadWholeFile(player), course), package);
  const std::string zip = ScormZip(package);
  const std::string target = out_path.empty() ? course.config + ".zip" : out_path;
  WriteFileAtomically(target, zip);
  out << target << " (" << zip.size() << " bytes: a SCORM " << VersionName(version)
      << " package of " << course.config << ")\n";
  return 0;
}

}  // namespace docenta::author
