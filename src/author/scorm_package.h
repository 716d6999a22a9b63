#pragma once
// A course for a learning management system: a SCORM content package, one zip holding
// imsmanifest.xml and one SCO, the published player page with the course inside. The zip is
// the same bytes for the same input: fixed times, fixed order, fixed compression.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace docenta::author {

enum class ScormVersion { k12, k2004 };

// "1.2" or "2004"; nothing for anything else.
std::optional<ScormVersion> ScormVersionNamed(const std::string& name);

// course.toml's [lms] table; each item has a default when it is left out.
struct LmsSettings {
  std::string title;       // the course's title in the system (default: the configuration name)
  std::string identifier;  // the package's identifier (default: docenta- and the name)
  std::optional<int> pass_score;  // the mastery score in percent, 0..100
};

// The [lms] table of the course.toml in dir, with defaults for config_name. SourceError for
// a value of the wrong kind or out of range; a folder without course.toml has the defaults.
LmsSettings LoadLmsSettings(const std::string& dir, const std::string& config_name);

struct PackageFile {
  std::string name;  // a plain name inside the zip
  std::string bytes;
};

struct ScormPackage {
  ScormVersion version = ScormVersion::k12;
  LmsSettings lms;
  // The SCO: its first file is the page the system launches.
  std::vector<PackageFile> files;
};

std::string ScormManifest(const ScormPackage& package);

// The zip's bytes: imsmanifest.xml first, then the files in their order.
std::string ScormZip(const ScormPackage& package);

// The page's adapter to the system's SCORM API (web/scorm.js).
const char* ScormAdapterScript();

// The published player page made a SCO: the version and pass score for the adapter, and the
// adapter itself, before the end of its body.
std::string ScormPage(const std::string& published_page, const ScormPackage& package);

// docenta publish --scorm VERSION DIR [-o OUT]: OUT defaults to CONFIG.zip.
int PublishScorm(const std::string& dir, const std::string& out_path,
                 const std::string& program_folder, ScormVersion version, std::ostream& out);

}  // namespace docenta::author
