# SPDX-License-Identifier: MIT
# Installs the desktop entry with Exec pointing at the installed launcher, so
# the menu entry works even when the prefix's bin folder is not on PATH. Runs
# at install time, when --prefix is known.
file(READ "${KAVREL_DESKTOP_SOURCE}" entry)
string(REPLACE "Exec=kavrel" "Exec=\"${CMAKE_INSTALL_PREFIX}/bin/kavrel\"" entry "${entry}")
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/kavrel.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")
