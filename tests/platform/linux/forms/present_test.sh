#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The frames a play area presents, read back from a real X server's screen
# pixel by pixel: through shared memory where the server has MIT-SHM, through
# Qt's backing store where it has not. Run inside scripts/xvfb-test:
#   present_test.sh CLIENT CASE
# SCALE is the screen scale the client runs at (QT_SCALE_FACTOR), 1 unless
# set; SHARED says whether the frames must come through shared memory (yes)
# or must not (no).
set -euo pipefail

CLIENT=${1:?the present client}
CASE=${2:?case}
SCALE=${SCALE:-1}
SHARED=${SHARED:-yes}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/present-test.XXXXXX")
LOG=$WORK/events.log
: >"$LOG"
cp "$CLIENT" "$WORK/client"

fail() {
  echo "FAIL: $*" >&2
  echo "--- events:" >&2
  cat "$LOG" >&2
  cat "$WORK/stderr" >&2 2>/dev/null || true
  cp "$WORK/screen.png" "$WORK/failure.png" 2>/dev/null && echo "screen: $WORK/failure.png" >&2
  exit 1
}

source "$(dirname "$0")/../../../e2e/wait_for.sh"

cleanup() {
  [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null || true
  [ -n "${COVER:-}" ] && kill "$COVER" 2>/dev/null || true
  rm -f "$WORK/client"
}
trap cleanup EXIT

count() { grep -cx -- "$1" "$LOG" || true; }
has_count() { [ "$(count "$1")" -ge "$2" ]; }

(cd "$WORK" && exec ./client "$LOG" 2>"$WORK/stderr") &
PID=$!
WINDOW=$(xdotool search --sync --onlyvisible --name '^Present Test$' | head -1)
wait_for "the window placed" grep -q '^Place ' "$LOG"

key() {
  xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
  xdotool key --window "$WINDOW" "$1"
}

# The play area's place in screen pixels and its zoom, as last logged.
read_place() {
  local x y
  read -r x y ZOOM <<<"$(grep '^Place ' "$LOG" | tail -1 | cut -d' ' -f2-)"
  PLAY_X=$((x * SCALE)) PLAY_Y=$((y * SCALE)) BLOCK=$((ZOOM * SCALE))
}

RUNS=0
present() {
  RUNS=$((RUNS + 1))
  key "${1:-f}"
  wait_for "frames presented ($RUNS)" has_count "Presented $RUNS" 1
  read_place
}

shoot() { import -window root "$WORK/screen.png"; }

# The play area on screen, each block of BLOCK x BLOCK pixels one colour,
# is the expected frame exactly.
shows_expected() {
  shoot
  convert "$WORK/screen.png" -crop "$((300 * BLOCK))x$((330 * BLOCK))+$PLAY_X+$PLAY_Y" +repage \
    "$WORK/play.ppm"
  convert "$WORK/play.ppm" -filter point -sample '300x330!' "$WORK/small.ppm"
  if [ "$BLOCK" -gt 1 ]; then
    convert "$WORK/small.ppm" -sample "$((300 * BLOCK))x$((330 * BLOCK))!" "$WORK/again.ppm"
    same "$WORK/play.ppm" "$WORK/again.ppm" || return 1
  fi
  same "$WORK/small.ppm" "$WORK/expected.bmp"
}
same() {
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "${count%% *}" = 0 ]
}
expect_frame() { wait_for "$1" shows_expected; }

# The colour of one screen pixel as RRGGBB, from the last shot.
pixel() {
  convert "$WORK/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1
}
expected_pixel() {  # play-area pixel X Y of the expected frame
  convert "$WORK/expected.bmp" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1
}

# The frames came through the shared segments of our own, or not at all.
segments() { grep -c 'memfd:kavrel-frame' "/proc/$PID/maps" || true; }
check_path() {
  if [ "$SHARED" = yes ]; then
    [ "$(segments)" -eq 2 ] || fail "$(segments) shared segments mapped, not 2"
  else
    [ "$(segments)" -eq 0 ] || fail "shared segments mapped where the server refuses them"
  fi
}

zoom_to() {
  key "$1"
  wait_for "zoom $1 taken" has_count "Key $(printf '%d' "'$1")" "$2"
  present
  [ "$ZOOM" -eq "$1" ] || fail "zoom $ZOOM, not $1"
  expect_frame "the frame at zoom $1"
}

black_round_the_play_area() {
  shoot
  local middle=$((PLAY_Y + 165 * BLOCK)) point
  for point in "$((PLAY_X - 1)),$middle" "$((PLAY_X + 300 * BLOCK)),$middle" \
    "$((PLAY_X + 150 * BLOCK)),$((PLAY_Y + 330 * BLOCK))"; do
    [ "$(pixel "${point%,*}" "${point#*,}")" = "#000000" ] || return 1
  done
}

case $CASE in
  one_blit)
    present o
    expect_frame "a single blit on the window's background"
    check_path
    ;;

  frames)
    present
    expect_frame "the last of many frames"
    check_path
    present
    expect_frame "the last frame of a second run"
    ;;

  zoom_and_whole_screen)
    present
    expect_frame "the frame at zoom 1"
    zoom_to 3 1
    zoom_to 2 1
    zoom_to 1 1
    key s
    wait_for "the whole screen" has_count "Key $(printf '%d' "'s")" 1
    present
    [ "$ZOOM" -gt 1 ] || fail "the whole screen at zoom $ZOOM"
    expect_frame "the frame over the whole screen"
    wait_for "black round the play area" black_round_the_play_area
    check_path
    key s
    wait_for "back in a window" has_count "Key $(printf '%d' "'s")" 2
    zoom_to 2 2
    ;;

  covered_and_uncovered)
    # Uncovered, the window shows its own background again where it was
    # covered, and keeps the frame everywhere else.
    read_place
    shoot
    BACKGROUND=$(pixel $((PLAY_X + 40 * SCALE)) $((PLAY_Y + 40 * SCALE)))
    present
    expect_frame "the frame before covering"
    xmessage -geometry "+$((PLAY_X + 20 * SCALE))+$((PLAY_Y + 20 * SCALE))" -name cover \
      "covering the play area" &
    COVER=$!
    xdotool search --sync --onlyvisible --classname '^cover$' >/dev/null
    kill "$COVER"
    wait "$COVER" 2>/dev/null || true
    COVER=
    uncovered() {
      shoot
      [ "$(pixel $((PLAY_X + 40 * SCALE)) $((PLAY_Y + 40 * SCALE)))" = "$BACKGROUND" ]
    }
    wait_for "the background where the cover was" uncovered
    [ "$(pixel $((PLAY_X + 290 * SCALE)) $((PLAY_Y + 320 * SCALE)))" = "$(expected_pixel 290 320)" ] ||
      fail "the frame went where nothing covered it"
    present
    expect_frame "the frame after uncovering"
    ;;

  *)
    fail "unknown case $CASE"
    ;;
esac

kill "$PID"
wait "$PID" 2>/dev/null || true
PID=
grep -qiE 'sanitizer|segmentation' "$WORK/stderr" && fail "crash report: $(cat "$WORK/stderr")"
rm -rf "$WORK"
echo "-- passed"
