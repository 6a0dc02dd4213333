#!/bin/sh
# SPDX-License-Identifier: MIT
# Starts the installed game. The game writes its converted pictures into its
# own folder, so when the installed folder is not writable (a system-wide
# install) the folder is copied into the user's data folder and the game runs
# from there; the copy is refreshed when the installed game is newer.
set -eu

installed="$(dirname "$(readlink -f "$0")")/../lib/kavrel"
game="$installed"
if [ ! -w "$installed" ]; then
  game="${XDG_DATA_HOME:-$HOME/.local/share}/kavrel"
  if [ ! -x "$game/kavrel" ] || [ "$installed/kavrel" -nt "$game/kavrel" ]; then
    mkdir -p "$game"
    cp -p "$installed"/* "$game"/
  fi
fi
exec "$game/kavrel"
