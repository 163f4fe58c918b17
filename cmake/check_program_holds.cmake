# Fails when the program PROGRAM loads (directly or through another shared
# object) one of the shared objects FILES whose objects it holds: the process
# would hold two copies of that library's code and data.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE loaded RESULT_VARIABLE failed ERROR_QUIET)
if(failed)
  message(FATAL_ERROR "check_program_holds: ldd ${PROGRAM} failed")
endif()
foreach(file IN LISTS FILES)
  string(FIND "${loaded}" "${file} =>" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} holds the objects of ${file} and loads it as well")
  endif()
endforeach()
