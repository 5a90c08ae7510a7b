# Prints the time of a build of the Debian package from SOURCE_DIR (package_version.cmake), for
# packaging/build_deb.sh, which sets SOURCE_DATE_EPOCH to it before the build; or, when it cannot
# be told, a line that says why, and fails.
#   cmake -DSOURCE_DIR=DIR -P source_date_epoch.cmake
cmake_minimum_required(VERSION 3.25)
function(print text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${text}")
endfunction()
if(NOT SOURCE_DIR)
  print("usage: cmake -DSOURCE_DIR=DIR -P source_date_epoch.cmake")
  message(FATAL_ERROR "no SOURCE_DIR")
endif()
# The package's version starts with the program's, the project's version.
file(STRINGS "${SOURCE_DIR}/CMakeLists.txt" project REGEX "^project\\(")
if(NOT project MATCHES "VERSION ([0-9.]+)")
  print("no project version in ${SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "no project version")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/package_version.cmake")
tavimo_package_version("${SOURCE_DIR}" "${CMAKE_MATCH_1}")
if(tavimo_package_error)
  print("${tavimo_package_error}")
  message(FATAL_ERROR "${tavimo_package_error}")
endif()
print("${tavimo_package_epoch}")
