# Writes the desktop entry tavimo.desktop from tavimo.desktop.in with an Exec that starts the
# program of this install:
#
#   cmake --install --prefix DIR    DIR/bin/tavimo32.exe, the absolute path of the program
#   Debian package (cpack -G DEB)   /usr/bin/tavimo, the link to the program's folder
#   archive (cpack -G TGZ ...)      tavimo32.exe on the PATH: the archive may be unpacked anywhere
#
# The install runs it with tavimo_desktop_in, tavimo_bindir and tavimo_desktop_dest set (an
# install(CODE) before it in packaging/CMakeLists.txt); CPack's install runs it too, and then
# package_layout.cmake writes the entry again with tavimo_exec and tavimo_desktop_entry set.
if(NOT DEFINED tavimo_exec)
  if(IS_ABSOLUTE "${tavimo_bindir}")
    set(tavimo_exec "${tavimo_bindir}/tavimo32.exe")
  else()
    set(tavimo_exec "${CMAKE_INSTALL_PREFIX}/${tavimo_bindir}/tavimo32.exe")
  endif()
  cmake_path(NORMAL_PATH tavimo_exec)
  # TryExec takes the path as a string, \ escaped; Exec as a command line.
  string(REPLACE "\\" "\\\\" tavimo_tryexec "${tavimo_exec}")
  # A path with a space or a character the desktop entry reserves is quoted, with \ " ` $ escaped
  # inside the quotes (and each \ once more for the key's string value).
  if(NOT tavimo_exec MATCHES "^[A-Za-z0-9/._+,@=~-]+$")
    string(REPLACE "\\" "\\\\\\\\" tavimo_exec "${tavimo_exec}")
    string(REGEX REPLACE "([\"`$])" "\\\\\\\\\\1" tavimo_exec "${tavimo_exec}")
    string(REPLACE "%" "%%" tavimo_exec "${tavimo_exec}")
    set(tavimo_exec "\"${tavimo_exec}\"")
  endif()
endif()
if(NOT DEFINED tavimo_tryexec)
  set(tavimo_tryexec "${tavimo_exec}")
endif()
if(NOT DEFINED tavimo_desktop_entry)
  set(tavimo_desktop_entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${tavimo_desktop_dest}/tavimo.desktop")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${tavimo_desktop_entry}")
endif()

file(READ "${tavimo_desktop_in}" text)
string(REPLACE "{exec}" "${tavimo_exec}" text "${text}")
string(REPLACE "{tryexec}" "${tavimo_tryexec}" text "${text}")
message(STATUS "Installing: ${tavimo_desktop_entry} (Exec=${tavimo_exec})")
get_filename_component(folder "${tavimo_desktop_entry}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${tavimo_desktop_entry}" "${text}")
