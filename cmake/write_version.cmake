# cmake -DVERSION=.. -DSOURCE_DIR=.. -DGIT=.. -DTEMPLATE=.. -DOUTPUT=.. -P write_version.cmake
set(DOCENTA_VERSION "${VERSION}")
set(DOCENTA_COMMIT "")
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND commit MATCHES "^[0-9a-f]+$")
    set(DOCENTA_COMMIT "${commit}")
  endif()
endif()
# configure_file leaves the file alone when its text is the same: nothing is rebuilt then.
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
