# Writes the game's manual page from its --help and --version (help2man), in the words of
# an installed game: progress under $XDG_DATA_HOME, the content in the game's prefix, not
# the paths of the machine that built it. Then compresses it as Debian wants (gzip -9n).
#   cmake -DHELP2MAN=... -DGZIP=... -DGAME=... -DINCLUDE=... -DSOURCE_CONTENT=... -DOUT=...gz -P ManPage.cmake
get_filename_component(page ${OUT} NAME_WLE)
get_filename_component(dir ${OUT} DIRECTORY)
set(page ${dir}/${page})
# A sanitizer build's leak report at exit is the test suite's business, not the page's.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=/XDG_DATA_HOME ASAN_OPTIONS=detect_leaks=0
                        ${HELP2MAN} --no-info --section 6 --include ${INCLUDE} --output ${page} ${GAME}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "help2man could not read ${GAME} --help: ${failed}")
endif()
file(READ ${page} text)
# help2man writes every '-' as '\-'.
string(REPLACE "-" "\\-" roff_content "${SOURCE_CONTENT}")
foreach(form "${SOURCE_CONTENT}" "${roff_content}")
  string(REPLACE "${form}" "<prefix>/share/hideseek/content" text "${text}")
endforeach()
string(REPLACE "/XDG_DATA_HOME/hideseek" "$XDG_DATA_HOME/hideseek" text "${text}")
file(WRITE ${page} "${text}")
execute_process(COMMAND ${GZIP} -9nf ${page} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress ${page}")
endif()
