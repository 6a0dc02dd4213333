#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives the two-window client with real X events inside scripts/xvfb-test.
# Usage: scripts/xvfb-test forms_e2e_test.sh CLIENT [SHOTS_DIR]
set -euo pipefail

CLIENT=${1:?the e2e client}
SHOTS=${2:-}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/forms-e2e.XXXXXX")
LOG=$WORK/events.log
: >"$LOG"
cp "$CLIENT" "$WORK/client"

fail() {
  echo "FAIL: $*" >&2
  echo "--- events:" >&2
  cat "$LOG" >&2
  import -window root "$WORK/failure.png" 2>/dev/null && echo "screen: $WORK/failure.png" >&2
  exit 1
}

source "$(dirname "$0")/../../../e2e/wait_for.sh"

count() { grep -cx -- "$1" "$LOG" || true; }
has_count() { [ "$(count "$1")" -ge "$2" ]; }
wait_line() { wait_for "'$1' x${2:-1}" has_count "$1" "${2:-1}"; }

# The colour of one screen pixel as RRGGBB.
pixel() {
  import -window root "$WORK/screen.png"
  convert "$WORK/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1 | tr -d '#'
}
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }

origin_of() {  # the last logged client origin of A or B: "X Y"
  grep "^$1 origin " "$LOG" | tail -1 | cut -d' ' -f3-
}

window_of() { xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }

activate() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowactivate "$1"
}

cleanup() {
  [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null || true
  [ -n "${OTHER:-}" ] && kill "$OTHER" 2>/dev/null || true
  rm -rf "$WORK/client" "$WORK/other"
}
trap cleanup EXIT

(cd "$WORK" && exec ./client "$LOG" 2>"$WORK/stderr") &
PID=$!

# -- Activate on first show
A=$(window_of "Forms First")
wait_line "A Activate"
read -r AX AY <<<"$(origin_of A)"

# -- a blit to the window's device context is on the screen
xdotool key F2
wait_line "A Blitted"
wait_for "the red square on screen" pixel_is $((AX + 40)) $((AY + 40)) FF0000
[ "$(pixel $((AX + 10)) $((AY + 10)))" = 0000FF ] || fail "the Picture beside the blit is gone"
[ -n "$SHOTS" ] && cp "$WORK/screen.png" "$SHOTS/forms-blit.png"

# -- character keys raise KeyPress, other keys do not
xdotool key x Left F5 shift Return
wait_line "A KeyPress 13"
grep -q "^A KeyPress" "$LOG"
[ "$(grep -c '^A KeyPress' "$LOG")" -eq 2 ] || fail "KeyPress for a key without a character"
grep -qx "A KeyPress 120" "$LOG" || fail "no KeyPress for x"

# -- a menu opened with the mouse and closed with Escape gives the keys back
# to the window: arrows no longer walk the menu bar and open its menus
menu_over_client() { ! pixel_is $((AX + 10)) $((AY + 10)) 0000FF; }
menu_gone() { pixel_is $((AX + 10)) $((AY + 10)) 0000FF; }
xdotool mousemove $((AX + 20)) $((AY - 10)) click 1
wait_for "the Game menu open" menu_over_client
xdotool key Escape
wait_for "the Game menu closed" menu_gone
xdotool key Down x
wait_line "A KeyPress 120" 2
menu_gone || fail "Down opened a menu after Escape had closed one"
[ "$(count "A Menu 0")" -eq 1 ] || fail "the menu ran a command"

# -- a second window; coming back to the first activates it again
xdotool key b
B=$(window_of "Forms Second")
wait_line "B Activate"
read -r BX BY <<<"$(origin_of B)"

# -- the key state sees a key held while the second window has the focus
xdotool keydown Left
xdotool mousemove $((BX + 20)) $((BY + 20)) click 1
wait_line "B Left held"
xdotool keyup Left
xdotool click 1
wait_line "B Left up"

# -- keys held when the program loses the keyboard count as released: their
# release goes to the other program
xdotool keydown Left
xdotool click 1
wait_line "B Left held" 2
# Another program: a copy of the client in a folder of its own, since a second
# copy in the same folder hands over to the first and ends.
mkdir -p "$WORK/other"
cp "$WORK/client" "$WORK/other/client"
(cd "$WORK/other" && exec ./client "$WORK/other.log" 2>/dev/null) &
OTHER=$!
OTHER_WINDOW=$(xdotool search --sync --all --onlyvisible --pid "$OTHER" --name "^Forms First\$" | head -1)
activate "$OTHER_WINDOW"
wait_for "the other program active" sh -c "[ \"\$(xdotool getactivewindow)\" = $OTHER_WINDOW ]"
xdotool keyup Left
kill "$OTHER"
wait "$OTHER" 2>/dev/null || true
xdotool mousemove $((BX + 20)) $((BY + 20)) click 1
wait_line "B Left up" 2

# -- a shortcut acts only in its own window
xdotool key F2
xdotool key q
wait_line "B KeyPress 113"
[ "$(count "A Menu 0")" -eq 1 ] || fail "F2 acted in the window that does not have it"

# -- after a message box the focus is back where it was, with no Activate
xdotool key m
xdotool search --sync --onlyvisible --name "^FORMS E2E\$" >/dev/null
xdotool key Return
wait_line "B MsgBox done"
wait_for "the second window active again" sh -c "[ \"\$(xdotool getactivewindow)\" = $B ]"
[ "$(count "A Activate")" -eq 1 ] || fail "the first window was activated by the message box"
[ "$(count "B Activate")" -eq 1 ] || fail "the second window was activated again"

# -- coming back, then a repaint from outside shows the Picture again
activate "$A"
wait_line "A Activate" 2
xdotool key F2
wait_line "A Blitted" 2
wait_for "the red square again" pixel_is $((AX + 40)) $((AY + 40)) FF0000
# The second window over the square and away again: X asks for a repaint.
xdotool windowmove --sync "$B" $((AX + 10)) $((AY + 10))
activate "$B"
wait_line "B Activate" 2
xdotool windowmove --sync "$B" 700 500
wait_for "the Picture where the square was" pixel_is $((AX + 40)) $((AY + 40)) 0000FF
[ -n "$SHOTS" ] && cp "$WORK/screen.png" "$SHOTS/forms-repainted.png"

# -- the event pump entered again from the handlers it runs, 200 deep
activate "$A"
wait_line "A Activate" 3
xdotool type --delay 2 "$(printf 'd%.0s' $(seq 200))"
wait_line "A Nested 200"
wait_line "A Unwound"

# -- the program ends at once from a menu command
xdotool key ctrl+e
wait_for "the client to end" sh -c "! kill -0 $PID 2>/dev/null"
rc=0
wait "$PID" || rc=$?
PID=
[ $rc -eq 0 ] || fail "exit status $rc"
grep -qiE 'sanitizer|segmentation' "$WORK/stderr" && fail "crash report: $(cat "$WORK/stderr")"
rm -rf "$WORK"
echo "-- passed"
