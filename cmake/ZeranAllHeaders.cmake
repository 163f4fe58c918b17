# One translation unit that includes every public header (include/**/*.h) of
# every library target in the tree, so that two libraries declaring the same
# name fail the build. Libraries added later are covered without a change here.

# Every target defined in dir and the folders below it.
function(zeran_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    zeran_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(zeran_all_headers)
  zeran_collect_targets(${CMAKE_SOURCE_DIR} targets)
  set(libraries "")
  set(lines "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(SHARED|STATIC)_LIBRARY$")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    if(NOT IS_DIRECTORY ${dir}/include)
      continue()
    endif()
    list(APPEND libraries ${target})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${dir}/include ${dir}/include/*.h)
    list(SORT headers)
    foreach(header IN LISTS headers)
      string(APPEND lines "#include \"${header}\"\n")
    endforeach()
  endforeach()
  set(source ${CMAKE_BINARY_DIR}/all_headers/all_headers.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT
       "// Generated: every public header of every library.\n${lines}\nint main() { return 0; }\n" @ONLY)
  add_executable(Zeran_all_headers ${source})
  target_link_libraries(Zeran_all_headers PRIVATE ${libraries})
  add_test(NAME Zeran_all_headers COMMAND Zeran_all_headers)
endfunction()

zeran_all_headers()
