# Precompiled headers (included at the top, zeran_precompiled_headers() called
# after every folder): the heavy headers that most sources of a kind include
# (the standard library, GoogleTest, Google Benchmark), parsed
# once per target instead of once per translation unit. Chosen by what a
# target links, so that targets added later are covered without a change here.
# A target pays for its header once, so only targets of several translation
# units get one. Sources kept out of the unity batches (headers of their own
# that clash with the others') stay without it too.
# Off by default: a precompiled header holds the folder of its clone, so the
# objects built with it are cached for that clone alone. scripts/test.sh turns
# it on for a CI run, which starts from an empty cache anyway.
option(ZERAN_PRECOMPILED_HEADERS "Precompile the common headers of targets with several translation units" OFF)

# ccache caches the sources that use a precompiled header when it is told to
# trust the header's macros and time stamps (clang's headers carry none).
if(ZERAN_PRECOMPILED_HEADERS AND CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
endif()

set(ZERAN_PCH_STD <algorithm> <atomic> <chrono> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <fstream> <functional> <map> <memory> <mutex> <set> <sstream> <string> <thread> <utility> <vector>)
set(ZERAN_PCH_GTEST <gtest/gtest.h>)
set(ZERAN_PCH_BENCHMARK <benchmark/benchmark.h>)
# Qt's headers stay out: their keyword macros (signals, slots, emit) would
# reach the sources of a target that use these words as names.

# out: every library target links, directly or through the public links of
# the libraries it links.
function(zeran_pch_linked target out)
  set(seen "")
  set(queue ${target})
  list(LENGTH queue left)
  while(left GREATER 0)
    list(POP_FRONT queue item)
    list(LENGTH queue left)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    # Imported targets found in a folder are not seen from here: their name is enough.
    if(NOT TARGET ${item})
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
    endif()
    if(item STREQUAL target)
      get_target_property(links ${item} LINK_LIBRARIES)
    else()
      get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    endif()
    # Generator expressions (a private link's $<LINK_ONLY:...> among them)
    # bring no headers to the target.
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      if(NOT link MATCHES "^\\$<")
        list(APPEND queue ${link})
      endif()
    endforeach()
    list(LENGTH queue left)
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# out: the count of translation units target compiles (C++ sources, or unity
# batches of them).
function(zeran_pch_units target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(unity ${target} UNITY_BUILD)
  get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
  set(batched 0)
  set(alone 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cxx|cc)$")
      continue()
    endif()
    get_source_file_property(skip ${source} DIRECTORY ${dir} SKIP_UNITY_BUILD_INCLUSION)
    if(unity AND NOT skip)
      math(EXPR batched "${batched} + 1")
    else()
      math(EXPR alone "${alone} + 1")
    endif()
  endforeach()
  if(batched GREATER 0)
    if(NOT batch OR batch LESS 1)
      set(batch ${batched})
    endif()
    math(EXPR alone "${alone} + (${batched} + ${batch} - 1) / ${batch}")
  endif()
  set(${out} ${alone} PARENT_SCOPE)
endfunction()

function(zeran_precompiled_headers)
  if(NOT ZERAN_PRECOMPILED_HEADERS)
    return()
  endif()
  zeran_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    zeran_pch_units(${target} units)
    if(units LESS 3)
      continue()
    endif()
    zeran_pch_linked(${target} linked)
    set(headers ${ZERAN_PCH_STD})
    if("GTest::gtest" IN_LIST linked OR "GTest::GTest" IN_LIST linked)
      list(APPEND headers ${ZERAN_PCH_GTEST})
    endif()
    if("benchmark::benchmark" IN_LIST linked)
      list(APPEND headers ${ZERAN_PCH_BENCHMARK})
    endif()
    # C++ headers for the C++ sources only ($<ANGLE-R>: the ">" that closes
    # a header's name would close the expression).
    list(TRANSFORM headers REPLACE "^(.*)>$" "$<$<COMPILE_LANGUAGE:CXX>:\\1$<ANGLE-R>>")
    target_precompile_headers(${target} PRIVATE ${headers})
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      get_source_file_property(skip ${source} DIRECTORY ${dir} SKIP_UNITY_BUILD_INCLUSION)
      if(skip)
        set_source_files_properties(${source} DIRECTORY ${dir} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()
