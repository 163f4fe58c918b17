# Writes the version header OUTPUT for VERSION and the commit of SOURCE_DIR
# ("unknown" outside a git checkout); the file is left alone when unchanged.
# Then touches STAMP and writes DEPFILE, which names the files git changes as
# the commit checked out moves (HEAD, its log, the index, the branch's own
# file), so that the build runs this again only when one of them changed.
find_package(Git QUIET)
set(commit "unknown")
set(watched "")
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=10 HEAD
                  OUTPUT_VARIABLE found RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND found)
    set(commit ${found})
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --path-format=absolute
                          --git-path HEAD --git-path logs/HEAD --git-path index --symbolic-full-name HEAD
                  OUTPUT_VARIABLE found RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed)
    string(REPLACE "\n" ";" watched "${found}")
    list(POP_BACK watched branch)
    if(branch MATCHES "^refs/")
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --path-format=absolute --git-path ${branch}
                      OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      list(APPEND watched ${found})
    endif()
  endif()
endif()
string(REGEX MATCHALL "[0-9]+" parts "${VERSION}")
list(LENGTH parts count)
while(count LESS 4)
  list(APPEND parts 0)
  math(EXPR count "${count} + 1")
endwhile()
list(JOIN parts "." file_version)
set(text "// Made at build time from the project's version and the commit; do not edit.
#pragma once
#define ZERAN_VERSION \"${VERSION}\"
#define ZERAN_FILE_VERSION \"${file_version}\"
#define ZERAN_COMMIT \"${commit}\"
#define ZERAN_VERSION_TEXT \"${VERSION} (${commit})\"
")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
file(TOUCH ${STAMP})
# A file named that does not exist would make every build run this again;
# the script itself is named as well, since a dependency file naming nothing
# counts as missing.
set(rule "${STAMP}:")
foreach(path IN LISTS CMAKE_CURRENT_LIST_FILE watched)
  if(EXISTS ${path})
    string(REPLACE " " "\\ " path "${path}")
    string(APPEND rule " ${path}")
  endif()
endforeach()
file(WRITE ${DEPFILE} "${rule}\n")
