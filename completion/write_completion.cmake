# Writes the bash completion of docplay and docenta from the programs' own option tables, as
# their --help prints them, so an option added to a program is completed without a change here.
#   cmake -DDOCPLAY=.. -DDOCENTA=.. -DTEMPLATE_DIR=.. -DOUTPUT_DIR=.. -P write_completion.cmake
# Completed: options; the values of options (files, folders for DIR, nothing for numbers); the
# subcommands of docenta; course names (the *.cnf files of the folder, or of docplay's -C DIR,
# without the extension) where a course configuration is asked for.

function(run_help program out)
  execute_process(COMMAND ${program} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} ${ARGN} --help failed")
  endif()
  # Lines become list items; a ';' of a description must not split one.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Reads one command's help into <prefix>_options (every name), <prefix>_files, <prefix>_dirs,
# <prefix>_numbers (options by the kind of value they take), <prefix>_positional (the kind of
# the first positional: course, dir, file or none) and <prefix>_subcommands.
function(read_help prefix lines)
  set(section "")
  set(options "")
  set(files "")
  set(dirs "")
  set(numbers "")
  set(positional none)
  set(subcommands "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z]+):$")
      set(section "${CMAKE_MATCH_1}")
      continue()
    endif()
    if(NOT line MATCHES "^  ([^ ].*)$")
      continue()
    endif()
    set(entry "${CMAKE_MATCH_1}")
    if(section STREQUAL "Options" AND entry MATCHES "^(-[^ ]+)( ([^ ]+))?")
      string(REPLACE "," ";" names "${CMAKE_MATCH_1}")
      set(type "${CMAKE_MATCH_3}")
      list(APPEND options ${names})
      # A value's type is an upper-case word (TEXT, DIR, INT:INT); a flag has none, or its
      # "Needs:" and "Excludes:" notes; a set of values is written TEXT:{a,b}.
      if(NOT type MATCHES "^[A-Z][A-Z0-9]*(:.*)?$" OR type MATCHES ":$")
        set(type "")
      endif()
      if(type STREQUAL "DIR")
        list(APPEND dirs ${names})
      elseif(type MATCHES "^U?INT" OR type MATCHES ":{")
        list(APPEND numbers ${names})
      elseif(NOT type STREQUAL "")
        list(APPEND files ${names})
      endif()
    elseif(section STREQUAL "Positionals" AND positional STREQUAL "none"
           AND entry MATCHES "^([^ ]+)")
      set(name "${CMAKE_MATCH_1}")
      if(name MATCHES "^(config|NAME)$")
        set(positional course)
      elseif(name STREQUAL "DIR")
        set(positional dir)
      else()
        set(positional file)
      endif()
    elseif(section STREQUAL "Subcommands" AND entry MATCHES "^([^ ]+)")
      list(APPEND subcommands "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  foreach(what options files dirs numbers subcommands)
    list(JOIN ${what} " " joined)
    set(${prefix}_${what} "${joined}" PARENT_SCOPE)
  endforeach()
  set(${prefix}_positional "${positional}" PARENT_SCOPE)
endfunction()

# A case pattern of option names, "--a|--b", or one that never matches.
function(case_pattern out names)
  string(REPLACE " " "|" pattern "${names}")
  if(pattern STREQUAL "")
    set(pattern "''")
  endif()
  set(${out} "${pattern}" PARENT_SCOPE)
endfunction()

run_help(${DOCPLAY} docplay_help)
read_help(docplay "${docplay_help}")
case_pattern(DOCPLAY_FILE_OPTIONS "${docplay_files}")
case_pattern(DOCPLAY_DIR_OPTIONS "${docplay_dirs}")
case_pattern(DOCPLAY_NUMBER_OPTIONS "${docplay_numbers}")
set(DOCPLAY_OPTIONS "${docplay_options}")

run_help(${DOCENTA} docenta_help)
read_help(docenta "${docenta_help}")
set(DOCENTA_OPTIONS "${docenta_options}")
set(DOCENTA_SUBCOMMANDS "${docenta_subcommands}")
set(DOCENTA_SUBCOMMAND_CASES "")
string(REPLACE " " ";" subcommands "${docenta_subcommands}")
foreach(sub IN LISTS subcommands)
  run_help(${DOCENTA} sub_help ${sub})
  read_help(sub "${sub_help}")
  case_pattern(files "${sub_files}")
  case_pattern(dirs "${sub_dirs}")
  case_pattern(numbers "${sub_numbers}")
  string(APPEND DOCENTA_SUBCOMMAND_CASES
         "    ${sub})\n"
         "      options=\"${sub_options}\"\n"
         "      positional=${sub_positional}\n"
         "      case $prev in\n"
         "        ${files}) _docenta_complete_files; return ;;\n"
         "        ${dirs}) _docenta_complete_dirs; return ;;\n"
         "        ${numbers}) return ;;\n"
         "      esac\n"
         "      ;;\n")
endforeach()

file(READ ${TEMPLATE_DIR}/common.bash DOCENTA_COMPLETION_COMMON)
foreach(program docplay docenta)
  configure_file(${TEMPLATE_DIR}/${program}.bash.in ${OUTPUT_DIR}/${program} @ONLY)
endforeach()
