# Bash completion of both programs, written from their --help after they are built, and
# installed where bash-completion loads it on demand.
set(DOCENTA_COMPLETION_DIR ${CMAKE_BINARY_DIR}/completion)
set(templates ${CMAKE_SOURCE_DIR}/completion/common.bash
              ${CMAKE_SOURCE_DIR}/completion/docplay.bash.in
              ${CMAKE_SOURCE_DIR}/completion/docenta.bash.in)
add_custom_command(
  OUTPUT ${DOCENTA_COMPLETION_DIR}/docplay ${DOCENTA_COMPLETION_DIR}/docenta
  COMMAND ${CMAKE_COMMAND} -DDOCPLAY=$<TARGET_FILE:docplay> -DDOCENTA=$<TARGET_FILE:docenta>
          -DTEMPLATE_DIR=${CMAKE_SOURCE_DIR}/completion -DOUTPUT_DIR=${DOCENTA_COMPLETION_DIR}
          -P ${CMAKE_SOURCE_DIR}/completion/write_completion.cmake
  DEPENDS docplay docenta ${templates} ${CMAKE_SOURCE_DIR}/completion/write_completion.cmake
  COMMENT "Writing the bash completion of docplay and docenta")
add_custom_target(shell_completion ALL
                  DEPENDS ${DOCENTA_COMPLETION_DIR}/docplay ${DOCENTA_COMPLETION_DIR}/docenta)
install(FILES ${DOCENTA_COMPLETION_DIR}/docplay ${DOCENTA_COMPLETION_DIR}/docenta
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
