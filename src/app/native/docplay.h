#pragma once
// docplay from its arguments to its exit status: the command line, the program file's check,
// the host, the course folder and the results log's file around the core's PlayCourse.
namespace docenta {

int RunDocplay(int argc, char** argv);

}  // namespace docenta
