# The manual pages docplay(1) and docenta(1): scdoc sources in man/, the version filled in from
# project(), written into the build tree's man/ folder (plain for the tests, gzipped to install).
find_program(DOCENTA_SCDOC scdoc)
find_program(DOCENTA_GZIP gzip)
if(NOT DOCENTA_SCDOC OR NOT DOCENTA_GZIP)
  message(FATAL_ERROR "The manual pages need scdoc and gzip (Debian packages scdoc, gzip; "
                      "scripts/install-deps installs them)")
endif()
set(DOCENTA_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(DOCENTA_VERSION ${PROJECT_VERSION})
set(man_pages)
foreach(page docplay docenta)
  set(source ${CMAKE_SOURCE_DIR}/man/${page}.1.scd)
  configure_file(${source} ${DOCENTA_MAN_DIR}/${page}.1.scd @ONLY)
  add_custom_command(
    OUTPUT ${DOCENTA_MAN_DIR}/${page}.1 ${DOCENTA_MAN_DIR}/${page}.1.gz
    COMMAND ${CMAKE_COMMAND} -DSCDOC=${DOCENTA_SCDOC} -DGZIP=${DOCENTA_GZIP}
            -DINPUT=${DOCENTA_MAN_DIR}/${page}.1.scd -DOUTPUT=${DOCENTA_MAN_DIR}/${page}.1
            -P ${CMAKE_SOURCE_DIR}/cmake/run_scdoc.cmake
    DEPENDS ${DOCENTA_MAN_DIR}/${page}.1.scd ${CMAKE_SOURCE_DIR}/cmake/run_scdoc.cmake
    COMMENT "Writing the manual page ${page}(1)")
  list(APPEND man_pages ${DOCENTA_MAN_DIR}/${page}.1 ${DOCENTA_MAN_DIR}/${page}.1.gz)
  install(FILES ${DOCENTA_MAN_DIR}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
