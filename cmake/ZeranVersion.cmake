# The version of the build: the project's version and the commit it was built
# from, in one header written at build time (zeran_build_version.h) and only
# when its text changes, so that a new commit recompiles just the few sources
# that include it. Targets that show the version link ZeranBuildVersion.
set(ZERAN_VERSION_HEADER_DIR ${CMAKE_BINARY_DIR}/generated)
set(ZERAN_VERSION_HEADER ${ZERAN_VERSION_HEADER_DIR}/zeran_build_version.h)

# The command runs again only when a file its dependency file names has
# changed (write_build_version.cmake says which), when the script changed or
# when its outputs are missing.
set(stamp ${ZERAN_VERSION_HEADER_DIR}/zeran_build_version.stamp)
add_custom_command(
  OUTPUT ${stamp}
  BYPRODUCTS ${ZERAN_VERSION_HEADER}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${ZERAN_VERSION_HEADER} -DSTAMP=${stamp}
          -DDEPFILE=${ZERAN_VERSION_HEADER_DIR}/zeran_build_version.d
          -DVERSION=${PROJECT_VERSION} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/write_build_version.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/write_build_version.cmake
  DEPFILE ${ZERAN_VERSION_HEADER_DIR}/zeran_build_version.d
  COMMENT "Version header"
  VERBATIM)
add_custom_target(zeran_build_version_header DEPENDS ${stamp})
add_library(ZeranBuildVersion INTERFACE)
target_include_directories(ZeranBuildVersion INTERFACE ${ZERAN_VERSION_HEADER_DIR})
add_dependencies(ZeranBuildVersion zeran_build_version_header)

# A source that includes the header stays out of the unity batches, so that a
# new commit recompiles it alone.
function(zeran_version_source)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
