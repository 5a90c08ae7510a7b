# The Debian package's changelog (/usr/share/doc/tavimo/changelog.gz): the release entries of
# packaging/changelog, under an entry for this build's version when the latest entry is not it (a
# build of a commit after the release), dated EPOCH so that the same commit gives the same bytes.
#   tavimo_write_changelog(CHANGELOG VERSION LATEST_VERSION EPOCH COMMIT MAINTAINER OUTPUT_GZ)
function(tavimo_write_changelog changelog version latest epoch commit maintainer output)
  file(READ "${changelog}" text)
  if(NOT version STREQUAL latest)
    # string(TIMESTAMP) gives the time of SOURCE_DATE_EPOCH when it is set.
    set(caller_epoch "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${caller_epoch}")
    string(PREPEND text "tavimo (${version}) unstable; urgency=medium\n\n"
      "  * A build of commit ${commit}.\n\n -- ${maintainer}  ${date}\n\n")
  endif()
  set(INPUT "${output}.txt")
  set(OUTPUT "${output}")
  find_program(GZIP gzip REQUIRED)
  file(WRITE "${INPUT}" "${text}")
  include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/gzip.cmake")
  file(REMOVE "${INPUT}")
endfunction()
