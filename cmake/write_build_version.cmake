# Writes the version header OUTPUT for VERSION and the commit of SOURCE_DIR
# ("unknown" outside a git checkout); the file is left alone when unchanged.
find_package(Git QUIET)
set(commit "unknown")
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=10 HEAD
                  OUTPUT_VARIABLE found RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND found)
    set(commit ${found})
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
