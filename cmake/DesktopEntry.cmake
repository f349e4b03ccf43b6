# The desktop entry as installed, written at install time when the prefix is
# known: its Exec names the installed program by its full path, since a
# desktop's menu runs it without the prefix's bin/ on PATH. The path is one
# quoted argument, escaped as freedesktop.org's desktop entry format asks, so that
# a prefix with blanks, quotes or "$" still names that one program.
# Included by the install step with TARNWICK_DESKTOP_TEMPLATE (the entry with
# @TARNWICK_DESKTOP_EXEC@), TARNWICK_DESKTOP_WORK (a folder of the build),
# TARNWICK_DESKTOP_BINDIR and TARNWICK_DESKTOP_DATADIR (as GNUInstallDirs
# gives them) set.
if(IS_ABSOLUTE "${TARNWICK_DESKTOP_BINDIR}")
  set(program "${TARNWICK_DESKTOP_BINDIR}/Tarnwick")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${TARNWICK_DESKTOP_BINDIR}/Tarnwick")
endif()
if(program MATCHES "[\n\r\t]")
  message(FATAL_ERROR "The program's path holds a control character, which a desktop entry cannot hold: ${program}")
endif()
# Within the quotes a backslash, a double quote, a backtick and a dollar sign
# take a backslash before them; the entry's string escape then doubles every
# backslash; "%" would start a field code.
string(REPLACE "\\" "\\\\" quoted "${program}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(TARNWICK_DESKTOP_EXEC "\"${quoted}\"")
# One folder per prefix: two installations from one build never share it.
string(MD5 key "${CMAKE_INSTALL_PREFIX}")
set(entry "${TARNWICK_DESKTOP_WORK}/${key}/tarnwick.desktop")
configure_file("${TARNWICK_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
if(IS_ABSOLUTE "${TARNWICK_DESKTOP_DATADIR}")
  set(applications "${TARNWICK_DESKTOP_DATADIR}/applications")
else()
  set(applications "${CMAKE_INSTALL_PREFIX}/${TARNWICK_DESKTOP_DATADIR}/applications")
endif()
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${entry}")
