# What an install holds beside docplay and the seal tool (installed in CMakeLists.txt): the
# toolkit, the bundled course, the documentation, and the licence notices of every library
# compiled into the programs.
install(TARGETS docenta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${DOCENTA_EXAMPLE_COURSE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/docenta/examples)
file(GLOB docenta_docs ${CMAKE_SOURCE_DIR}/docs/*.md)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${docenta_docs} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The copyright file: this project's licence, then the copyright files of the header-only
# libraries that the programs carry compiled in, as the build machine's packages give them.
set(copyright ${CMAKE_BINARY_DIR}/copyright)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE text)
set(copyright_text "docenta\n\n${text}")
foreach(package libcli11-dev nlohmann-json3-dev)
  set(notice /usr/share/doc/${package}/copyright)
  if(EXISTS ${notice})
    file(READ ${notice} text)
    string(APPEND copyright_text "\n\nCompiled into the programs, from the Debian package "
                                 "${package} (${notice}):\n\n${text}")
  else()
    string(APPEND copyright_text "\n\nCompiled into the programs: ${package}; see "
                                 "third-party.md for its licence.\n")
  endif()
endforeach()
file(WRITE ${copyright}.new "${copyright_text}")
configure_file(${copyright}.new ${copyright} COPYONLY)
install(FILES ${copyright} ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
