#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Without a display the game says so in one line and fails, instead of
# crashing or hanging.
set -euo pipefail
: "${KAVREL_GAME:?set KAVREL_GAME to the built game executable}"

out=$(mktemp)
trap 'rm -f "$out"' EXIT
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$KAVREL_GAME" >"$out" 2>&1 || rc=$?
[ $rc -ne 0 ] || { echo "FAIL: exit status 0 without a display"; exit 1; }
[ $rc -lt 128 ] || { echo "FAIL: died of signal $((rc - 128))"; exit 1; }
lines=$(grep -c . "$out" || true)
[ "$lines" -eq 1 ] || { echo "FAIL: $lines lines instead of one:"; cat "$out"; exit 1; }
echo "-- passed: $(cat "$out")"
