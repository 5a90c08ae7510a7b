# Run by CPack on the staged install before it builds a package (CPACK_PRE_BUILD_SCRIPTS, set in
# cpack_options.cmake): the install wrote a desktop entry for the folder it was staged in, and
# the Debian package wants the files in the places Debian has for them.
#
# Every package: the desktop entry's Exec, /usr/bin/tavimo or (an archive) tavimo32.exe.
# The Debian package besides:
#   usr/bin/*  (the program's folder)  ->  usr/lib/tavimo/*
#   usr/bin/tavimo        -> ../lib/tavimo/tavimo32.exe   (the program finds its folder through
#   usr/bin/tavimo-chart  -> ../lib/tavimo/tavimo-chart    /proc/self/exe, which resolves a link)
#   usr/lib/tavimo/tavimo.dat read-only (0444): no user's data, only the records each user's own
#     data file starts from
#   usr/share/lintian/overrides/tavimo, which says so to lintian
#   usr/share/doc/tavimo/changelog.gz with an entry for the package's version
#     (debian_changelog.cmake)
# Every package at last: the modes of Debian's tools (tavimo_fix_modes).
include("${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake")

# The modes dh_fixperms gives: folders 0755, files 0644, programs 0755 (a file that its owner may
# run, everyone may), whatever the umask of the build and the modes of the source tree (a checkout
# made under umask 077 has 0600 files, which file(COPY_FILE) carries over, and file(WRITE) and
# file(MAKE_DIRECTORY) follow the umask).
function(tavimo_fix_modes)
  execute_process(COMMAND chmod -R go=rX,u+rw,a-s "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "package_layout: chmod of ${CPACK_TEMPORARY_INSTALL_DIRECTORY} failed")
  endif()
endfunction()

set(prefix "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(tavimo_desktop_entry "${prefix}/${TAVIMO_INSTALL_DATADIR}/applications/tavimo.desktop")
if(CPACK_GENERATOR STREQUAL "DEB")
  set(tavimo_exec /usr/bin/tavimo)
else()
  set(tavimo_exec tavimo32.exe)
endif()
include("${CMAKE_CURRENT_LIST_DIR}/write_desktop_entry.cmake")

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  tavimo_fix_modes()
  return()
endif()
if(IS_ABSOLUTE "${TAVIMO_INSTALL_BINDIR}")
  message(FATAL_ERROR "package_layout: the Debian package needs a relative TAVIMO_INSTALL_BINDIR, "
    "not ${TAVIMO_INSTALL_BINDIR}")
endif()
set(program_dir "${prefix}/${TAVIMO_INSTALL_BINDIR}")
set(lib_dir "${prefix}/lib/tavimo")
foreach(file tavimo32.exe tavimo-chart tavimo.dat)
  if(NOT EXISTS "${program_dir}/${file}")
    message(FATAL_ERROR "package_layout: ${program_dir}/${file} is not in the install")
  endif()
endforeach()

file(MAKE_DIRECTORY "${prefix}/lib")
file(RENAME "${program_dir}" "${lib_dir}")
file(MAKE_DIRECTORY "${prefix}/bin")
file(CREATE_LINK ../lib/tavimo/tavimo32.exe "${prefix}/bin/tavimo" SYMBOLIC)
file(CREATE_LINK ../lib/tavimo/tavimo-chart "${prefix}/bin/tavimo-chart" SYMBOLIC)

file(MAKE_DIRECTORY "${prefix}/share/lintian/overrides")
file(COPY_FILE "${TAVIMO_LINTIAN_OVERRIDES}" "${prefix}/share/lintian/overrides/tavimo")

tavimo_write_changelog("${tavimo_changelog}" "${CPACK_DEBIAN_PACKAGE_VERSION}"
  "${tavimo_changelog_version}" "${tavimo_package_epoch}" "${tavimo_package_commit}"
  "${CPACK_PACKAGE_CONTACT}" "${prefix}/${TAVIMO_INSTALL_DATADIR}/doc/tavimo/changelog.gz")

tavimo_fix_modes()
file(CHMOD "${lib_dir}/tavimo.dat" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
