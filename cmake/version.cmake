# The version of both programs: project()'s version, and the git commit when the tree is a
# checkout. The commit is read at every build (not only at configure time), so a program
# rebuilt after a commit names that commit; the header is rewritten only when its text changes.
set(DOCENTA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(DOCENTA_VERSION_HEADER ${DOCENTA_GENERATED_DIR}/docenta_version.h)
find_package(Git QUIET)
add_custom_target(docenta_version_header
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DGIT=${GIT_EXECUTABLE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/cmake/version.h.in
          -DOUTPUT=${DOCENTA_VERSION_HEADER} -P ${CMAKE_SOURCE_DIR}/cmake/write_version.cmake
  BYPRODUCTS ${DOCENTA_VERSION_HEADER}
  COMMENT "Reading the version and commit")
add_library(docenta_version INTERFACE)
target_include_directories(docenta_version INTERFACE ${DOCENTA_GENERATED_DIR})
add_dependencies(docenta_version docenta_version_header)
