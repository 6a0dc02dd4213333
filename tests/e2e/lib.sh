# SPDX-License-Identifier: MIT
# Shared helpers of the end-to-end tests: every test runs the built game,
# copied with colour-coded test pictures into a folder of its own, inside its
# own X server with openbox, drives it with real key and mouse events and
# reads the screen back. Waits poll a condition with a generous limit; no
# test asserts how long anything took.
set -euo pipefail

: "${KAVREL_GAME:?set KAVREL_GAME to the built game executable}"
SCREEN_W=${SCREEN_W:-800}
SCREEN_H=${SCREEN_H:-600}

# Runs the calling test again inside a fresh X server of its own with openbox
# (scripts/xvfb-test), then makes the test's working folder there.
e2e_enter_xvfb() {
  if [ -z "${KAVREL_E2E_INSIDE:-}" ]; then
    export KAVREL_E2E_INSIDE=1 XVFB_TEST_SCREEN="${SCREEN_W}x${SCREEN_H}x24"
    exec "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb-test" bash "$0" "$@"
  fi
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/kavrel-e2e.XXXXXX")
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  local rc=$?
  [ $rc -ne 0 ] && [ -n "${WORK:-}" ] && import -window root "$WORK/failure.png" 2>/dev/null
  stop_game
  wait 2>/dev/null
  if [ $rc -ne 0 ] && [ -n "${WORK:-}" ]; then
    echo "--- failed; files kept in $WORK" >&2
    if [ -n "${GAME_DIR:-}" ] && [ -f "$GAME_DIR/stderr" ]; then cat "$GAME_DIR/stderr" >&2; fi
  elif [ -n "${WORK:-}" ]; then
    rm -rf "$WORK"
  fi
  exit $rc
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

note() { echo "-- $*"; }

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

# ---------------------------------------------------------------- the game folder

# Colours of the test pictures. Each sheet rectangle is one solid colour, the
# mask black inside every rectangle, so a pixel tells which frame is drawn.
C_BG_TOP="220 220 0"      # background, first column, rows 0-99
C_BG="0 0 160"            # background, first column, rows 100-611
C_LOST="200 0 0"          # background, second column, rows 0-281
C_FINAL="0 200 0"         # background, second column, rows 282-611
C_LEVEL="255 255 0"       # craft, level
C_LEFT="255 0 255"        # craft, banking left
C_RIGHT="0 255 255"       # craft, banking right
C_SHOT="255 255 255"      # player's shot

rgb() { echo "rgb(${1// /,})"; }

make_test_pictures() {
  local dir=$1
  local jpeg=(-quality 100 -sampling-factor 1x1)
  convert -size 600x612 "xc:$(rgb "$C_BG")" \
    -fill "$(rgb "$C_BG_TOP")" -draw "rectangle 0,0 299,99" \
    -fill "$(rgb "$C_LOST")" -draw "rectangle 300,0 599,281" \
    -fill "$(rgb "$C_FINAL")" -draw "rectangle 300,282 599,611" \
    "${jpeg[@]}" "$dir/bg.jpg"
  convert -size 246x200 xc:black \
    -fill "$(rgb "$C_LEVEL")" -draw "rectangle 0,0 59,49" \
    -fill "$(rgb "$C_LEFT")" -draw "rectangle 60,0 119,49" \
    -fill "$(rgb "$C_RIGHT")" -draw "rectangle 120,0 179,49" \
    -fill "rgb(255,128,0)" -draw "rectangle 180,0 239,49" \
    -fill "rgb(255,0,0)" -draw "rectangle 0,50 81,99" \
    -fill "rgb(128,0,255)" -draw "rectangle 164,50 245,99" \
    -fill "rgb(128,128,255)" -draw "rectangle 0,100 90,199" \
    -fill "rgb(255,200,128)" -draw "rectangle 91,100 181,199" \
    -fill "$(rgb "$C_SHOT")" -draw "rectangle 182,100 187,119" \
    -fill "rgb(0,255,0)" -draw "rectangle 188,100 217,129" \
    "${jpeg[@]}" "$dir/Kavrel.jpg"
  convert -size 240x200 xc:white -fill black \
    -draw "rectangle 0,0 239,49" -draw "rectangle 0,50 81,99" -draw "rectangle 0,100 181,199" \
    "${jpeg[@]}" "$dir/Kavrel mask.jpg"
  sox -q -n -r 22050 -c 1 -b 16 "$dir/Fire.wav" synth 0.05 sine 880
  sox -q -n -r 22050 -c 1 -b 16 "$dir/crash.wav" synth 0.2 brownnoise
}

# A folder holding a copy of the game and the test pictures: $GAME_DIR.
make_game_dir() {
  GAME_DIR="$WORK/${1:-game}"
  mkdir -p "$GAME_DIR"
  cp "$KAVREL_GAME" "$GAME_DIR/kavrel"
  make_test_pictures "$GAME_DIR"
}

source "$(dirname "${BASH_SOURCE[0]}")/sound_config.sh"

# Starts the game in $GAME_DIR; extra NAME=VALUE arguments go to its environment
# (ALSA_CONFIG_PATH= gives it the machine's own sound configuration).
# GAME_AS_NOBODY=1 runs it as the unprivileged user nobody; GAME_FILE_LIMIT
# limits the size of the files it writes, in KiB (ulimit -f). It starts with
# SIGINT at its default, as from a desktop, not ignored as in the background
# of a script.
start_game() {
  local as=() config
  [ -n "${GAME_AS_NOBODY:-}" ] && as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  config=$(sound_config)
  (cd "$GAME_DIR" && { [ -z "${GAME_FILE_LIMIT:-}" ] || ulimit -f "$GAME_FILE_LIMIT"; } &&
     exec "${as[@]}" env --default-signal=INT ALSA_CONFIG_PATH="$config" \
     "$@" ./kavrel >"$GAME_DIR/stdout" 2>"$GAME_DIR/stderr") &
  GAME_PID=$!
}

game_running() { [ -n "${GAME_PID:-}" ] && kill -0 "$GAME_PID" 2>/dev/null; }

# Ends a game that is still running at the end of a test: SIGTERM first,
# then, should the program not be gone after a moment, SIGKILL.
stop_game() {
  if game_running; then
    kill "$GAME_PID" 2>/dev/null || true
    local tries=0
    while game_running && [ $tries -lt 20 ]; do
      sleep 0.1
      tries=$((tries + 1))
    done
    game_running && kill -KILL "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null || true
  fi
  GAME_PID=
}

game_gone() { ! game_running; }

# Waits for the game to end by itself and gives its exit status.
wait_game_end() {
  wait_for "the game ends" game_gone
  local rc=0
  wait "$GAME_PID" 2>/dev/null || rc=$?
  GAME_PID=
  return $rc
}

# ---------------------------------------------------------------- windows

# Visible windows of the game titled exactly $1 (any title when empty).
game_windows() {
  if [ -z "$1" ]; then
    xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null || true
  else
    xdotool search --all --onlyvisible --pid "$GAME_PID" --name "^$1\$" 2>/dev/null || true
  fi
}

# The main window's client width on the screen: 300 pixels, more on a
# scaled desktop.
MAIN_W=300

# A message box is a window titled with the application's title that is not
# the main window; MSG names it.
message_box() {
  local id
  for id in $(game_windows KAVREL); do
    geometry "$id"
    [ "$WIN_W" -ne "$MAIN_W" ] && { MSG=$id; return 0; }
  done
  return 1
}
no_message_box() { ! message_box; }

window_shown() { [ -n "$(game_windows "$1")" ]; }
window_hidden() { [ -z "$(game_windows "$1")" ]; }

# The one visible window titled $1 whose client area is $2 wide.
window_of_width() {
  local id
  for id in $(game_windows "$1"); do
    geometry "$id"
    [ "$WIN_W" -eq "$2" ] && { echo "$id"; return 0; }
  done
  return 1
}

# Sets WIN_X, WIN_Y (absolute, of the client area), WIN_W and WIN_H.
geometry() {
  local info
  info=$(xwininfo -id "$1")
  WIN_X=$(sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\).*/\1/p' <<<"$info")
  WIN_Y=$(sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\).*/\1/p' <<<"$info")
  WIN_W=$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<<"$info")
  WIN_H=$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")
}

# Waits for the main window and sets MAIN (its id) and PLAY_X, PLAY_Y: the
# screen position of the play area, which lies below the menu bar.
find_main_window() {
  wait_for "the main window" main_window_shown
  geometry "$MAIN"
  PLAY_X=$WIN_X
  PLAY_Y=$((WIN_Y + WIN_H - 330))
}

main_window_shown() { MAIN=$(window_of_width KAVREL "$MAIN_W"); }

# Task bars leave out windows that say so, and windows that belong to another
# one (transient) with a type other than normal, such as utility windows.
skips_taskbar() {
  xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && return 0
  xprop -id "$1" WM_TRANSIENT_FOR | grep -q 'window id' &&
    xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_\(UTILITY\|DIALOG\|TOOLBAR\)'
}

active_window() { xdotool getactivewindow 2>/dev/null || true; }

# ---------------------------------------------------------------- replays

# replay_lost LOST AFTER CMD...: runs CMD in a subshell where a wait_for
# gives up (status 3) as soon as LOST holds, the final screen of a game the
# enemy won; then runs AFTER and plays CMD again, three times at most. The
# enemy's paths are seeded, its timing is not. Any other failure fails at
# once.
replay_lost() {
  local lost=$1 after=$2 attempt rc
  shift 2
  for attempt in 1 2 3; do
    rc=0
    (ABORT_IF=$lost; "$@") || rc=$?
    [ $rc -eq 0 ] && return 0
    [ $rc -eq 3 ] || fail "$1"
    $after
    note "the craft was shot down in $1; playing it again"
  done
  fail "the craft was shot down in all three attempts"
}

# ---------------------------------------------------------------- the screen

shoot() { import -window root "$WORK/screen.ppm"; }

# Prints "R G B" of each screen point "X,Y" given, one line per point, from
# the last shot.
pixels() {
  local formats=() point
  for point in "$@"; do
    formats+=("%[fx:round(255*p{$point}.r)] %[fx:round(255*p{$point}.g)] %[fx:round(255*p{$point}.b)]\n")
  done
  convert "$WORK/screen.ppm" -format "$(printf '%s' "${formats[@]}")" info:
}

# near "R G B" "R G B": each channel within 48 (JPEG keeps solid colours close).
near() {
  local a=($1) b=($2) i d
  for i in 0 1 2; do
    d=$((a[i] - b[i]))
    [ ${d#-} -le 48 ] || return 1
  done
}

# play_colour_is X Y COLOUR: takes a shot and tests one point of the play area.
play_colour_is() {
  shoot
  near "$(pixels "$((PLAY_X + $1)),$((PLAY_Y + $2))")" "$3"
}

# play_colours_are "X Y COLOUR" ...: every point at once, from one shot.
play_colours_are() {
  shoot
  local point points=() colours=() p
  for point in "$@"; do
    read -r x y r g b <<<"$point"
    points+=("$((PLAY_X + x)),$((PLAY_Y + y))")
    colours+=("$r $g $b")
  done
  local i=0
  while read -r p; do
    near "$p" "${colours[i]}" || return 1
    i=$((i + 1))
  done < <(pixels "${points[@]}")
}

# play_area_has COLOUR X Y W H: some pixel of the rectangle has the colour.
play_area_has() {
  shoot
  local c=($1)
  local found
  found=$(convert "$WORK/screen.ppm" -crop "${4}x${5}+$((PLAY_X + $2))+$((PLAY_Y + $3))" +repage \
    -alpha off -fuzz 15% -transparent "rgb(${c[0]},${c[1]},${c[2]})" -format '%[opaque]' info:)
  [ "$found" = "False" ] || [ "$found" = "false" ]
}

# ---------------------------------------------------------------- the play area in a game

# With the test pictures: the craft (60 x 50) starts at (125, 270), level.
# A game ends on the background's second column: a lost one on its top rows
# (C_LOST, then C_FINAL from row 282), any other from row 282 down.
craft_at_start() { play_colours_are "155 295 $C_LEVEL" "20 295 $C_BG"; }
craft_at_left_edge() { play_colours_are "20 295 $C_LEVEL" "150 295 $C_BG"; }
# craft_shows COLOUR [TOP HEIGHT]: the craft in that colour somewhere in the
# rows it flies in (by default those it starts in).
craft_shows() { play_area_has "$1" 0 "${2:-270}" 300 "${3:-50}"; }
final_screen_after_escape() {
  play_colours_are "5 5 $C_FINAL" "294 5 $C_FINAL" "150 165 $C_FINAL" "5 324 $C_FINAL"
}
final_screen_of_a_lost_game() { play_colours_are "5 5 $C_LOST" "294 5 $C_LOST" "5 324 $C_FINAL"; }
# A pad's Start between games begins one; the script defines pad.
new_game_from_start() {
  pad "press start" "release start"
  wait_for "Start beginning a game" craft_at_start
}

save_screen() {
  mkdir -p "$(dirname "$1")"
  import -window root "$1"
}

# ---------------------------------------------------------------- input

key() { xdotool key --clearmodifiers "$@"; }
key_down() { xdotool keydown "$1"; }
key_up() { xdotool keyup "$1"; }

# click_client WINDOW X Y: a left click at a point of the window's client area.
click_client() {
  geometry "$1"
  xdotool mousemove --sync $((WIN_X + $2)) $((WIN_Y + $3)) click 1
}

# Brings the game from its splash window to the main window with a key.
past_splash() {
  wait_for_splash_with_the_keyboard
  key a
  find_main_window
  wait_for "the main window active" main_is_active
}

# The splash window draws its own frame, 3 pixels round its 397 x 278 client.
SPLASH_W=403
splash_shown() { SPLASH=$(window_of_width "" "$SPLASH_W"); }
splash_is_active() { [ "$(active_window)" = "$SPLASH" ]; }

# A key sent while the window manager has yet to give the new splash window
# the keyboard goes to no window at all; on a loaded machine that moment
# lasts a while.
wait_for_splash_with_the_keyboard() {
  wait_for "the splash window" splash_shown
  wait_for "the splash window active" splash_is_active
}
main_is_active() { [ "$(active_window)" = "$MAIN" ]; }

# Another build of the game (the Windows one under Wine) runs the same cases
# with its own way of copying and starting the game, from this file.
if [ -n "${KAVREL_E2E_RUNNER:-}" ]; then
  source "$KAVREL_E2E_RUNNER"
fi
