# Builds tavimo.chm from the help pages; run as
#   cmake -DPAGES_DIR=... -DPAGES=a.htm,b.htm,... -DSTAGE_DIR=... -DOUTPUT=... -DCHMCMD=...
#         -DICONV=... -P build_chm.cmake
#
# PAGES names the files of PAGES_DIR that make the document, commas between them. They are kept
# in UTF-8. Every text file is converted to code page 932
# (Shift_JIS) into STAGE_DIR, the charset declarations of the pages are changed
# to match, chmcmd compiles the project there, and the result is copied to OUTPUT.
#
# Inside the document the pages are named .html, not .htm as in pages/: xchm
# takes a page's type from its extension through wxWidgets, which reads the
# unweighted /usr/share/mime/globs of shared-mime-info, where *.htm is also
# listed for application/xhtml+xml; wxWidgets then types an .htm page as XHTML,
# and its HTML window shows such a page as plain text (the raw source, its
# Shift_JIS bytes unread). .html pages are typed text/html and render. So the
# stage renames every .htm page and rewrites the references to it (links,
# contents, index, project).
# Any conversion error, any warning or error from chmcmd, a failed exit status or
# a missing result stops the build.

cmake_minimum_required(VERSION 3.25)

foreach(var PAGES_DIR PAGES STAGE_DIR OUTPUT CHMCMD ICONV)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "build_chm.cmake: ${var} is not set")
  endif()
endforeach()
foreach(tool CHMCMD ICONV)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "build_chm.cmake: ${${tool}} is missing; "
      "the help document needs chmcmd (Debian package fp-utils-3.2.2) and iconv (libc-bin). "
      "Run tools/setup, then configure again.")
  endif()
endforeach()

set(project_file tavimo.hhp)
set(compiled_name tavimo.chm)

# A clean stage every time, so that a page removed from the sources cannot linger.
file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${STAGE_DIR}")

string(REPLACE "," ";" sources "${PAGES}")
list(SORT sources)
if(NOT project_file IN_LIST sources)
  message(FATAL_ERROR "build_chm.cmake: ${project_file} is not among the pages")
endif()
foreach(name IN LISTS sources)
  if(NOT EXISTS "${PAGES_DIR}/${name}" OR IS_DIRECTORY "${PAGES_DIR}/${name}")
    message(FATAL_ERROR "build_chm.cmake: ${PAGES_DIR}/${name} is missing")
  endif()
endforeach()

foreach(name IN LISTS sources)
  set(src "${PAGES_DIR}/${name}")
  set(dst "${STAGE_DIR}/${name}")
  string(TOLOWER "${name}" lower)
  if(lower MATCHES "\\.(gif|png|jpg|jpeg|bmp|ico)$")
    file(COPY_FILE "${src}" "${dst}")
    continue()
  endif()

  if(lower MATCHES "\\.htm$")
    set(dst "${dst}l")
  endif()

  set(input "${src}")
  if(lower MATCHES "\\.(htm|html|hhc|hhk|hhp)$")
    file(READ "${src}" text)
    if(NOT lower MATCHES "\\.hhp$")
      string(FIND "${text}" "charset=UTF-8" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "build_chm.cmake: ${src} does not declare charset=UTF-8")
      endif()
      string(REPLACE "charset=UTF-8" "charset=Shift_JIS" text "${text}")
    endif()
    # page.htm, page.htm#part, "page.htm" and a line's last page.htm become .html.
    string(REGEX REPLACE "\\.htm([^A-Za-z0-9_]|$)" ".html\\1" text "${text}")
    set(input "${STAGE_DIR}/${name}.utf8")
    file(WRITE "${input}" "${text}")
  endif()

  # glibc's CP932 is the Windows code page 932; its SHIFT_JIS is strict JIS.
  execute_process(
    COMMAND "${ICONV}" -f UTF-8 -t CP932 "${input}"
    OUTPUT_FILE "${dst}"
    ERROR_VARIABLE iconv_error
    RESULT_VARIABLE iconv_result)
  if(NOT iconv_result EQUAL 0)
    message(FATAL_ERROR "build_chm.cmake: cannot convert ${src} to CP932: ${iconv_result} ${iconv_error}")
  endif()
  if(NOT input STREQUAL src)
    file(REMOVE "${input}")
  endif()
endforeach()

file(REMOVE "${STAGE_DIR}/${compiled_name}")
execute_process(
  COMMAND "${CHMCMD}" "${project_file}"
  WORKING_DIRECTORY "${STAGE_DIR}"
  OUTPUT_VARIABLE chmcmd_output
  ERROR_VARIABLE chmcmd_output
  RESULT_VARIABLE chmcmd_result)
if(NOT chmcmd_result EQUAL 0)
  message(FATAL_ERROR "build_chm.cmake: chmcmd failed (${chmcmd_result}):\n${chmcmd_output}")
endif()
# chmcmd reports missing files and broken links as warnings and errors but still
# exits with 0; a help document with a broken link is not finished.
if(chmcmd_output MATCHES "(^|\n)(Warning|Error)[^\n]*")
  message(FATAL_ERROR "build_chm.cmake: chmcmd reported problems:\n${chmcmd_output}")
endif()
set(compiled "${STAGE_DIR}/${compiled_name}")
if(NOT EXISTS "${compiled}")
  message(FATAL_ERROR "build_chm.cmake: chmcmd did not write ${compiled}:\n${chmcmd_output}")
endif()
file(SIZE "${compiled}" compiled_size)
file(READ "${compiled}" magic LIMIT 4 HEX)
if(compiled_size LESS 1024 OR NOT magic STREQUAL "49545346") # "ITSF"
  message(FATAL_ERROR "build_chm.cmake: ${compiled} is not a compiled help file")
endif()

# chmcmd stamps the document with the time it compiled it, in two places: the ITSF header's time
# stamp (bytes 16 to 19, big-endian) and the #SYSTEM file's entry of code 10 (4 bytes,
# little-endian, which chmcmd writes just before the entry of code 9, its "HHA Version" text), both
# the milliseconds since midnight. Both become the time of day of SOURCE_DATE_EPOCH (midnight when
# it is not set), so that the same pages give the same bytes.
file(READ "${compiled}" compiled_hex HEX)
set(byte "[0-9a-f][0-9a-f]")
# code 10, its 4 bytes, code 9, its length, "HHA "
set(system_stamp "0a000400${byte}${byte}${byte}${byte}0900${byte}${byte}48484120")
string(REGEX MATCHALL "${system_stamp}" stamps "${compiled_hex}")
list(LENGTH stamps stamp_count)
if(stamp_count EQUAL 1)
  string(FIND "${compiled_hex}" "${stamps}" system_at)
  math(EXPR system_odd "${system_at} % 2")
endif()
if(NOT stamp_count EQUAL 1 OR system_odd)
  message(FATAL_ERROR "build_chm.cmake: the time stamp of #SYSTEM is not found once in ${compiled}")
endif()
math(EXPR system_at "${system_at} / 2 + 4")
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  set(epoch 0)
elseif(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "build_chm.cmake: SOURCE_DATE_EPOCH is no number of seconds: ${epoch}")
endif()
math(EXPR stamp "(${epoch} % 86400) * 1000" OUTPUT_FORMAT HEXADECIMAL)
string(SUBSTRING "${stamp}" 2 -1 stamp)
string(PREPEND stamp "00000000")
string(LENGTH "${stamp}" stamp_length)
math(EXPR stamp_start "${stamp_length} - 8")
string(SUBSTRING "${stamp}" ${stamp_start} 8 stamp)
string(REGEX REPLACE "(..)(..)(..)(..)" "\\\\x\\1\\\\x\\2\\\\x\\3\\\\x\\4" big_endian "${stamp}")
string(REGEX REPLACE "(..)(..)(..)(..)" "\\\\x\\4\\\\x\\3\\\\x\\2\\\\x\\1" little_endian "${stamp}")
foreach(place "16;${big_endian}" "${system_at};${little_endian}")
  list(GET place 0 at)
  list(GET place 1 bytes)
  execute_process(
    COMMAND printf "${bytes}"
    COMMAND dd "of=${compiled}" bs=1 "seek=${at}" conv=notrunc status=none
    RESULT_VARIABLE stamp_result)
  if(NOT stamp_result EQUAL 0)
    message(FATAL_ERROR "build_chm.cmake: cannot set the time stamp at byte ${at}: ${stamp_result}")
  endif()
endforeach()

# Replace the old copy in one step, so the folder never holds half a file.
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
file(COPY_FILE "${compiled}" "${OUTPUT}.new")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
