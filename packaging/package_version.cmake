# The Debian package's version and time, read off the source tree:
#
#   a git checkout             PROGRAM_VERSION.N, N the number of commits up to HEAD, which grows
#                              with every change of main (a merge too), so that each build of a
#                              newer main is an upgrade; the time of HEAD's commit
#   a tree without git         the version and time of packaging/changelog's latest entry, as
#   (a release archive)        dpkg-parsechangelog reads them
#
# SOURCE_DATE_EPOCH, when set, is the time either way. The program's own version (--version, the
# window's title) stays PROGRAM_VERSION.
#
#   tavimo_package_version(SOURCE_DIR PROGRAM_VERSION)
#     sets tavimo_package_version, tavimo_package_epoch, tavimo_package_commit (HEAD's hash, empty
#     without git) and tavimo_changelog_version (the latest entry's) in the caller's scope; or,
#     when they cannot be told, tavimo_package_error, a line that says why: a shallow clone, which
#     counts too few commits, or a changelog entry newer than the version.

# Gives up with MESSAGE as tavimo_package_error (a macro, so that return() leaves the function).
macro(tavimo_package_version_fails message)
  set(tavimo_package_error "package version: ${message}" PARENT_SCOPE)
  return()
endmacro()

function(tavimo_package_version source_dir program_version)
  set(tavimo_package_error "" PARENT_SCOPE)
  set(changelog "${source_dir}/packaging/changelog")
  find_program(TAVIMO_DPKG_PARSECHANGELOG dpkg-parsechangelog)
  if(NOT TAVIMO_DPKG_PARSECHANGELOG)
    tavimo_package_version_fails("dpkg-parsechangelog is missing (tools/setup --package installs dpkg-dev)")
  endif()
  foreach(field Version Timestamp)
    execute_process(COMMAND "${TAVIMO_DPKG_PARSECHANGELOG}" -l "${changelog}" -S ${field}
      OUTPUT_VARIABLE changelog_${field} OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR changelog_${field} STREQUAL "")
      tavimo_package_version_fails("no ${field} in the latest entry of ${changelog}")
    endif()
  endforeach()

  # A checkout is a tree at the top of a git work tree; a release archive unpacked inside some
  # other repository (a home folder kept in git) is not one.
  set(commit "")
  set(rc 1)
  find_program(TAVIMO_GIT git)
  if(TAVIMO_GIT)
    execute_process(COMMAND "${TAVIMO_GIT}" -C "${source_dir}" rev-parse --show-toplevel
      OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
    file(REAL_PATH "${source_dir}" source_real)
    if(rc EQUAL 0)
      file(REAL_PATH "${top}" top)
    endif()
  endif()
  if(TAVIMO_GIT AND rc EQUAL 0 AND top STREQUAL source_real)
    macro(tavimo_git out)
      execute_process(COMMAND "${TAVIMO_GIT}" -C "${source_dir}" ${ARGN}
        OUTPUT_VARIABLE ${out} OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        tavimo_package_version_fails("git ${ARGN} failed in ${source_dir}")
      endif()
    endmacro()
    tavimo_git(shallow rev-parse --is-shallow-repository)
    if(shallow STREQUAL "true")
      tavimo_package_version_fails(
        "${source_dir} is a shallow clone, whose commits cannot be counted: git fetch --unshallow")
    endif()
    tavimo_git(count rev-list --count HEAD)
    tavimo_git(commit rev-parse HEAD)
    tavimo_git(epoch log -1 --format=%ct HEAD)
    set(version "${program_version}.${count}")
  elseif(EXISTS "${source_dir}/.git")
    tavimo_package_version_fails("${source_dir} is a git checkout, but git is missing")
  else()
    set(version "${changelog_Version}")
    set(epoch "${changelog_Timestamp}")
  endif()
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  endif()

  # The changelog's entries go down in version; a release entry above this build's version
  # would make its own entry go up.
  execute_process(COMMAND dpkg --compare-versions "${version}" lt "${changelog_Version}"
    RESULT_VARIABLE older)
  if(older EQUAL 0)
    tavimo_package_version_fails(
      "${version} is older than the latest entry of ${changelog} (${changelog_Version})")
  endif()

  set(tavimo_package_version "${version}" PARENT_SCOPE)
  set(tavimo_package_epoch "${epoch}" PARENT_SCOPE)
  set(tavimo_package_commit "${commit}" PARENT_SCOPE)
  set(tavimo_changelog_version "${changelog_Version}" PARENT_SCOPE)
endfunction()
