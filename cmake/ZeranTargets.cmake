# Helpers shared by every library folder: include/ public headers, src/ sources,
# tests/ GoogleTest sources, bench/ Google Benchmark sources, fuzz/ fuzz targets.

set(ZERAN_FUZZ_DRIVER ${CMAKE_CURRENT_LIST_DIR}/fuzz_driver.cpp)
set(ZERAN_SUITE_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ZeranSuiteTests.cmake)

# zeran_glob(<var> FOLDER <folder> PATTERNS <patterns>... [RECURSE] [EXCLUDE <regex>])
# The files of <folder> (with RECURSE, of its subfolders too) that match the
# patterns, sorted; with EXCLUDE, paths matching the regular expression are
# left out, and so are folders whose path with a trailing "/" matches it.
# Instead of every glob being run again by every build, the build looks at
# the times of the folders searched: adding, removing or renaming a file
# changes its folder's time. Only then are the globs run again (the target
# zeran_glob_check, run by the build before anything else), and the build
# configures again when a list of files or folders is no longer the one
# found here. A missing folder is watched through its nearest existing
# parent; __pycache__ folders are not watched.
function(zeran_glob VAR)
  zeran_glob_find(found folders ${ARGN})
  set(call "zeran_glob_compare([==[${found}|${folders}]==]")
  foreach(argument IN LISTS ARGN)
    string(APPEND call " [==[${argument}]==]")
  endforeach()
  set_property(GLOBAL APPEND_STRING PROPERTY ZERAN_GLOB_CALLS "${call})\n")
  set(${VAR} ${found} PARENT_SCOPE)
endfunction()

# zeran_glob_find(<files var> <folders var> <zeran_glob's arguments>): what
# zeran_glob finds, and the folders to watch for it.
function(zeran_glob_find FILES FOLDERS)
  cmake_parse_arguments(ARG "RECURSE" "FOLDER;EXCLUDE" "PATTERNS" ${ARGN})
  set(watched ${ARG_FOLDER})
  while(NOT IS_DIRECTORY ${watched})
    get_filename_component(watched ${watched} DIRECTORY)
  endwhile()
  set(found "")
  set(folders "")
  if(watched STREQUAL ARG_FOLDER)
    list(TRANSFORM ARG_PATTERNS PREPEND ${ARG_FOLDER}/ OUTPUT_VARIABLE globs)
    if(ARG_RECURSE)
      file(GLOB_RECURSE found ${globs})
      file(GLOB_RECURSE entries LIST_DIRECTORIES true ${ARG_FOLDER}/*)
      foreach(entry IN LISTS entries)
        if(IS_DIRECTORY ${entry})
          list(APPEND folders ${entry}/)
        endif()
      endforeach()
      list(FILTER folders EXCLUDE REGEX "/__pycache__/")
      if(ARG_EXCLUDE)
        list(FILTER folders EXCLUDE REGEX "${ARG_EXCLUDE}")
      endif()
      list(TRANSFORM folders REPLACE "/$" "")
    else()
      file(GLOB found ${globs})
    endif()
    if(ARG_EXCLUDE)
      list(FILTER found EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
  endif()
  set(${FILES} ${found} PARENT_SCOPE)
  set(${FOLDERS} ${watched} ${folders} PARENT_SCOPE)
endfunction()

# In the check's script: the folders of the call are added to ZERAN_GLOB_WATCHED,
# and ZERAN_GLOB_CHANGED is touched when what the call finds is no longer
# what it found when the build was configured.
function(zeran_glob_compare FOUND)
  zeran_glob_find(found folders ${ARGN})
  if(NOT "${found}|${folders}" STREQUAL "${FOUND}")
    file(TOUCH ${ZERAN_GLOB_CHANGED})
  endif()
  set(ZERAN_GLOB_WATCHED ${ZERAN_GLOB_WATCHED} ${folders} PARENT_SCOPE)
endfunction()

# After the last folder of the project: the check's script of every
# zeran_glob call and its rule. Its dependency file names the folders
# watched (and this file, so that it never names nothing, which counts as
# missing), so that a folder removed makes the check run instead of failing
# the build.
function(zeran_glob_check_rule)
  set(script ${CMAKE_BINARY_DIR}/zeran_glob_check.cmake)
  set(checked ${CMAKE_BINARY_DIR}/zeran_glob.checked)
  set(changed ${CMAKE_BINARY_DIR}/zeran_glob.changed)
  set(depfile ${CMAKE_BINARY_DIR}/zeran_glob.d)
  get_property(calls GLOBAL PROPERTY ZERAN_GLOB_CALLS)
  file(WRITE ${script} "# Made by the configure (cmake/ZeranTargets.cmake); do not edit.
include([==[${ZERAN_TARGETS_FILE}]==])
set(ZERAN_GLOB_CHANGED [==[${changed}]==])
set(ZERAN_GLOB_WATCHED [==[${ZERAN_TARGETS_FILE}]==])
${calls}list(REMOVE_DUPLICATES ZERAN_GLOB_WATCHED)
set(rule [==[${checked}:]==])
foreach(folder IN LISTS ZERAN_GLOB_WATCHED)
  string(REPLACE \" \" \"\\\\ \" folder \"\${folder}\")
  string(APPEND rule \" \${folder}\")
endforeach()
file(WRITE [==[${depfile}]==] \"\${rule}\\n\")
file(TOUCH [==[${checked}]==])
")
  if(NOT EXISTS ${changed})
    file(TOUCH ${changed})
  endif()
  add_custom_command(OUTPUT ${checked}
    BYPRODUCTS ${changed}
    COMMAND ${CMAKE_COMMAND} -P ${script}
    DEPENDS ${ZERAN_TARGETS_FILE}
    DEPFILE ${depfile}
    COMMENT "Checking the folders of sources"
    VERBATIM)
  add_custom_target(zeran_glob_check DEPENDS ${checked})
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changed})
endfunction()
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(ZERAN_TARGETS_FILE ${CMAKE_CURRENT_LIST_FILE})
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zeran_glob_check_rule)
endif()

# zeran_library(<Name> [LINKS <public libs>] [PRIVATE_LINKS <libs>])
# Builds lib<Name>.so from every src/*.cpp of the calling folder.
function(zeran_library NAME)
  cmake_parse_arguments(ARG "" "" "LINKS;PRIVATE_LINKS" ${ARGN})
  zeran_glob(sources FOLDER ${CMAKE_CURRENT_SOURCE_DIR}/src PATTERNS *.cpp *.c RECURSE)
  add_library(${NAME} SHARED ${sources})
  target_include_directories(${NAME}
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${NAME} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  set_target_properties(${NAME} PROPERTIES CXX_VISIBILITY_PRESET default)
  if(${NAME} IN_LIST ZERAN_RUN_PROGRAM_LIBRARIES)
    # What a program that holds the library's objects links and includes: its
    # libraries, those of the same list by their own such target.
    set(links "")
    foreach(item IN LISTS ARG_LINKS ARG_PRIVATE_LINKS)
      if(item IN_LIST ZERAN_RUN_PROGRAM_LIBRARIES)
        list(APPEND links ${item}-in-program)
      else()
        list(APPEND links ${item})
      endif()
    endforeach()
    add_library(${NAME}-in-program INTERFACE)
    target_include_directories(${NAME}-in-program INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${NAME}-in-program INTERFACE ${links})
  endif()
endfunction()

# zeran_program_holds(<program> <library>...)
# Links the objects of the libraries (each made by zeran_library and named in
# ZERAN_RUN_PROGRAM_LIBRARIES) into the program in place of their shared
# objects, in the order given: a library before those that use it, as the
# loader would start them. No shared object the program loads may use one of
# them, or the process would hold two copies of it.
# Each link checks that (cmake/check_program_holds.cmake).
function(zeran_program_holds PROGRAM)
  set(files "")
  foreach(library IN LISTS ARGN)
    target_sources(${PROGRAM} PRIVATE $<TARGET_OBJECTS:${library}>)
    target_link_libraries(${PROGRAM} PRIVATE ${library}-in-program)
    list(APPEND files $<TARGET_SONAME_FILE_NAME:${library}>)
  endforeach()
  add_custom_command(TARGET ${PROGRAM} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${PROGRAM}> "-DFILES=${files}"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_program_holds.cmake
    VERBATIM)
endfunction()

# zeran_loaded_library(<target> <macro> <library file>)
# For a system library that <target> opens on first use (dlopen) instead of
# linking it: defines <macro> in its sources as the name to open, the
# library's SONAME read from the file found here, so that the library opened
# is the one whose headers the target is compiled against.
function(zeran_loaded_library TARGET MACRO LIBRARY)
  execute_process(COMMAND ${CMAKE_READELF} -d ${LIBRARY} OUTPUT_VARIABLE dynamic ERROR_QUIET RESULT_VARIABLE failed)
  string(REGEX MATCH "\\(SONAME\\)[^[]*\\[([^]]+)\\]" found "${dynamic}")
  if(failed OR NOT found)
    message(FATAL_ERROR "zeran_loaded_library: no SONAME read from ${LIBRARY} (${CMAKE_READELF})")
  endif()
  target_compile_definitions(${TARGET} PRIVATE ${MACRO}="${CMAKE_MATCH_1}")
endfunction()

# zeran_tests(<Name> [SOURCES <files>] [LINKS <libs>] [PROPERTIES <test props>])
# One test program <Name>_tests from every tests/**/*.cpp (or the SOURCES given),
# registered with CTest suite by suite as "<Name>.<Suite>": one process per test
# suite, since starting a sanitized program costs more than most tests take.
# tests/data/ holds fixtures; tests/modules/ and tests/pg/ are built by the
# library as programs of their own.
function(zeran_tests NAME)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PROPERTIES" ${ARGN})
  if(NOT ARG_SOURCES)
    zeran_glob(ARG_SOURCES FOLDER ${CMAKE_CURRENT_SOURCE_DIR}/tests PATTERNS *.cpp RECURSE
               EXCLUDE "/tests/(data|modules|pg)/")
  endif()
  add_executable(${NAME}_tests ${ARG_SOURCES})
  target_link_libraries(${NAME}_tests PRIVATE ${NAME} ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${NAME}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(${NAME}_tests PRIVATE ZERAN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  # The suites are listed when CTest runs, from the program as built.
  set(program "$<TARGET_FILE:${NAME}_tests>")
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${NAME}_tests_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${NAME}_tests_include.cmake")
  set(properties "")
  foreach(item IN LISTS ARG_PROPERTIES)
    string(APPEND properties " [==[${item}]==]")
  endforeach()
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(NOT EXISTS [==[${program}]==])
  add_test([==[${NAME}.NOT_BUILT]==] [==[${program}]==])
  return()
endif()
if(NOT EXISTS [==[${ctest_file}]==] OR [==[${program}]==] IS_NEWER_THAN [==[${ctest_file}]==])
  set(TEST_EXECUTABLE [==[${program}]==])
  set(TEST_PREFIX [==[${NAME}]==])
  set(TEST_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(CTEST_FILE [==[${ctest_file}]==])
  set(TEST_PROPERTIES [====[${properties}]====])
  include([==[${ZERAN_SUITE_TESTS_SCRIPT}]==])
endif()
include([==[${ctest_file}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# zeran_benchmarks(<Name> [LINKS <libs>]): <Name>_bench from every bench/*.cpp;
# built, not run by CTest.
function(zeran_benchmarks NAME)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  if(NOT ZERAN_BENCHMARKS)
    return()
  endif()
  zeran_glob(sources FOLDER ${CMAKE_CURRENT_SOURCE_DIR}/bench PATTERNS *.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${NAME}_bench ${sources})
  target_link_libraries(${NAME}_bench PRIVATE ${NAME} ${ARG_LINKS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${NAME}_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
endfunction()

# zeran_fuzzer(<target> <source> LINKS <libs>): a fuzz target, built in every
# configuration so it cannot rot. Clang links it with libFuzzer; other
# compilers with a small main that runs each input named on the command line
# once. The seed inputs in fuzz/seeds/<target>/, when the folder exists, run as
# the CTest test <target>_seeds.
function(zeran_fuzzer TARGET SOURCE)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(${TARGET} ${SOURCE})
  target_include_directories(${TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${TARGET} PRIVATE ${ARG_LINKS})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${TARGET} PRIVATE -fsanitize=fuzzer)
    target_link_options(${TARGET} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${TARGET} PRIVATE ${ZERAN_FUZZ_DRIVER})
  endif()
  zeran_glob(seeds FOLDER ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/seeds/${TARGET} PATTERNS *)
  if(seeds)
    add_test(NAME ${TARGET}_seeds COMMAND ${TARGET} ${seeds})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZERAN_FUZZ_TARGETS ${TARGET})
  set_property(GLOBAL APPEND PROPERTY ZERAN_FUZZ_LINES
    "${TARGET}\t$<TARGET_FILE:${TARGET}>\t${CMAKE_CURRENT_SOURCE_DIR}/fuzz/seeds/${TARGET}\n")
endfunction()

# zeran_fuzz_list(): after every folder, the target zeran_fuzzers builds every
# fuzz target, and <build>/fuzz_targets.txt lists them, one a line: name,
# program and seed folder, separated by tabs (scripts/fuzz.sh reads it).
function(zeran_fuzz_list)
  get_property(targets GLOBAL PROPERTY ZERAN_FUZZ_TARGETS)
  get_property(lines GLOBAL PROPERTY ZERAN_FUZZ_LINES)
  string(REPLACE ";" "" content "${lines}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${content}")
  add_custom_target(zeran_fuzzers DEPENDS ${targets})
endfunction()
