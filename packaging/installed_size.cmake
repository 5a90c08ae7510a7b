# Run by CPack on the Debian package it has made (CPACK_POST_BUILD_SCRIPTS, set in
# cpack_options.cmake), before it copies the package to its folder: CPack's Installed-Size adds
# 4 KiB for each folder and the size of a link's target, twice the size of the files. This gives
# the field the size dpkg-gencontrol computes: each file and link rounded up to whole KiB, 1 KiB
# for each folder; and builds the package again with dpkg-deb, its times clamped to
# SOURCE_DATE_EPOCH, so that it stays the same bytes.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(TAVIMO_DPKG_DEB dpkg-deb REQUIRED)
set(ENV{SOURCE_DATE_EPOCH} "${tavimo_package_epoch}")

function(installed_size_kib root out)
  file(GLOB_RECURSE entries RELATIVE "${root}" LIST_DIRECTORIES true "${root}/*")
  set(size 1) # the root folder, ./ in the package
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^DEBIAN(/|$)")
      continue()
    endif()
    set(entry "${root}/${entry}")
    if(IS_SYMLINK "${entry}")
      file(READ_SYMLINK "${entry}" target)
      string(LENGTH "${target}" bytes)
    elseif(IS_DIRECTORY "${entry}")
      math(EXPR size "${size} + 1")
      continue()
    else()
      file(SIZE "${entry}" bytes)
    endif()
    math(EXPR size "${size} + (${bytes} + 1023) / 1024")
  endforeach()
  set(${out} ${size} PARENT_SCOPE)
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND "${TAVIMO_DPKG_DEB}" --raw-extract "${deb}" "${tree}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installed_size: dpkg-deb --raw-extract ${deb} failed")
  endif()
  installed_size_kib("${tree}" size)
  file(READ "${tree}/DEBIAN/control" control)
  if(NOT control MATCHES "\nInstalled-Size: [0-9]+\n")
    message(FATAL_ERROR "installed_size: no Installed-Size in the control file of ${deb}")
  endif()
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${size}\n" control "${control}")
  file(WRITE "${tree}/DEBIAN/control" "${control}")
  # --raw-extract keeps the modes, whatever the umask; the files are root's, as CPack made them.
  execute_process(COMMAND "${TAVIMO_DPKG_DEB}" --root-owner-group -Zgzip --build "${tree}" "${deb}"
    OUTPUT_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installed_size: dpkg-deb --build ${tree} failed")
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
