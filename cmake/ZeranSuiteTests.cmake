# Run at test time by the include file of zeran_tests(): lists the tests of a
# GoogleTest program and writes one CTest test per test suite, so that each
# suite runs in one process ("<Prefix>.<Suite>", filter "<Suite>.*").
# Inputs: TEST_EXECUTABLE, TEST_PREFIX, TEST_WORKING_DIR, CTEST_FILE and
# TEST_PROPERTIES (further test properties, as bracket arguments).
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT 120
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  # A program that cannot list its tests fails as one test, showing why.
  file(WRITE "${CTEST_FILE}"
    "add_test([==[${TEST_PREFIX}.LISTING_FAILED]==] [==[${TEST_EXECUTABLE}]==] --gtest_list_tests)\n"
    "set_tests_properties([==[${TEST_PREFIX}.LISTING_FAILED]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==])\n")
  return()
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # Suite lines start in column 1 and end in "." (a comment may follow).
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_" OR suite MATCHES "/DISABLED_")
      continue()
    endif()
    string(APPEND content
      "add_test([==[${TEST_PREFIX}.${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${TEST_PREFIX}.${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]${TEST_PROPERTIES})\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
