#pragma once
// Publishing a course as one web page: the course's files put into a copy of the player page
// (docplay.html, installed with the programs), which then plays that course at once, offline,
// from any disk or static web server.
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace docenta::author {

struct PublishedCourse {
  std::string config;                        // the configuration's name, without .cnf
  std::map<std::string, std::string> files;  // file name -> bytes
};

// The course of dir: built from its sources when it holds course.toml, else the course files
// of the folder as a learner has them (a published page among them is left out). SourceError
// when there is no configuration, or more than one.
PublishedCourse LoadPublishedCourse(const std::string& dir);

// The player page with the course in its slot. SourceError when the page has no slot.
std::string PublishedPage(const std::string& player_page, const PublishedCourse& course);

// Where the player page is: beside the programs (the build tree), or in the install's data
// folder (PREFIX/share/docenta beside PREFIX/bin).
std::optional<std::string> FindPlayerPage(const std::string& program_folder);
// The same, or SourceError when it is in neither place.
std::string RequirePlayerPage(const std::string& program_folder);

// docenta publish DIR [-o OUT]: OUT defaults to CONFIG.html in the current folder.
int Publish(const std::string& dir, const std::string& out_path, const std::string& program_folder,
            std::ostream& out);

}  // namespace docenta::author
