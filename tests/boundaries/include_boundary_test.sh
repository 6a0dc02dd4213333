#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's own folders stay what the Windows build needs them to be: they
# reach the platform through its two headers alone, include no Qt and no
# SDL, and include only downwards (app on ui on graphics on rules). The rules
# take time, chance and threads only from FrameServices, so a seeded game
# replays exactly. The platform's two backends never include each other.
#   include_boundary_test.sh ROOT     checks ROOT's rules/, graphics/, ui/, app/
#                                     and platform/linux/, platform/win32/
set -euo pipefail
root=${1:?the source folder}
found=0

complain() {
  echo "$1"
  found=1
}

# includes FOLDER: every include line under ROOT/FOLDER, as FILE:LINE:TEXT.
includes() {
  [ -d "$root/$1" ] || return 0
  (cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include' "$1" || true)
}

# check FOLDER FOLDERS-IT-MAY-NOT-INCLUDE...
check() {
  local folder=$1 line
  shift
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    case "$line" in
      *'<Q'* | *'<SDL'* | *'"SDL'*) complain "$line: no Qt or SDL outside platform/" ;;
    esac
    if [ "$folder" = rules ]; then
      case "$line" in
        *'<chrono>'* | *'<random>'* | *'<ctime>'* | *'<thread>'*)
          complain "$line: the rules take time, chance and threads from FrameServices" ;;
      esac
    fi
    if [[ "$line" == *'"platform/'* ]]; then
      if [ "$folder" = rules ]; then
        complain "$line: the rules include no platform header"
      elif [[ "$line" != *'"platform/winapi/winapi.h"'* && "$line" != *'"platform/forms/forms.h"'* ]]; then
        complain "$line: only platform/winapi/winapi.h and platform/forms/forms.h"
      fi
    fi
    local above
    for above in "$@"; do
      if [[ "$line" == *"\"$above/"* ]]; then
        complain "$line: $folder/ does not include $above/"
      fi
    done
  done < <(includes "$folder")
}

check rules graphics ui app
check graphics ui app
check ui app
check app

# backend FOLDER OTHER: platform/FOLDER includes nothing of platform/OTHER.
backend() {
  local line
  while IFS= read -r line; do
    if [[ "$line" == *"\"platform/$2/"* ]]; then
      complain "$line: platform/$1/ does not include platform/$2/"
    fi
  done < <(includes "platform/$1")
}
backend linux win32
backend win32 linux

if [ $found -eq 0 ]; then
  echo "every include of rules/, graphics/, ui/, app/ and the platform's backends keeps to its boundary"
fi
exit $found
