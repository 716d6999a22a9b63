# The Debian packages (scripts/package): docenta, with everything an install holds, and
# docenta-dbgsym, with the programs' debug information under /usr/lib/debug/.build-id, where
# gdb finds it by the programs' build IDs.
#
# CPack's own debug-info package strips the programs after the install has sealed docplay, and
# a stripped program fails its self-check; so the debug files are taken here from the build
# tree's programs (which hold the same build IDs), while the main package is stripped by the
# install itself (CPACK_STRIP_FILES), which seals docplay after the strip.
set(dbgsym_programs $<TARGET_FILE:docplay> $<TARGET_FILE:docenta> $<TARGET_FILE:docenta_seal>
    $<TARGET_FILE:docenta_sdl_module>)
install(CODE "set(docenta_dbgsym_programs \"${dbgsym_programs}\")
set(docenta_objcopy \"${CMAKE_OBJCOPY}\")
set(docenta_readelf \"${CMAKE_READELF}\")" COMPONENT dbgsym EXCLUDE_FROM_ALL)
install(CODE [[
  foreach(program IN LISTS docenta_dbgsym_programs)
    execute_process(COMMAND "${docenta_readelf}" -n "${program}" OUTPUT_VARIABLE notes
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
      message(FATAL_ERROR "${program} has no build ID: its debug file cannot be named")
    endif()
    set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/debug/.build-id/${CMAKE_MATCH_1}")
    set(debug_file "${folder}/${CMAKE_MATCH_2}.debug")
    file(MAKE_DIRECTORY "${folder}")
    message(STATUS "Debug information: ${debug_file}")
    execute_process(COMMAND "${docenta_objcopy}" --only-keep-debug --compress-debug-sections
                            "${program}" "${debug_file}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "objcopy could not take the debug information of ${program}")
    endif()
    file(CHMOD "${debug_file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
]] COMPONENT dbgsym EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME docenta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the docenta authors")
set(CPACK_PACKAGE_CONTACT "the docenta authors <docenta@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode courseware player and its authoring toolkit")
set(CPACK_PACKAGE_DESCRIPTION
    "docplay plays courses full-screen in a terminal, or headless for other programs to drive; "
    "docenta builds, checks and shows course files from readable sources.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified dbgsym)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME docenta)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_NAME docenta-dbgsym)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_DEPENDS "docenta (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_DBGSYM_DESCRIPTION "debug symbols of docplay, docenta and docenta_seal")
include(CPack)
