#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game on a Wayland desktop, played on a headless weston: its window
# appears there, and where Qt has no platform plugin that starts, the
# player reads one line instead of Qt's abort. Skipped where weston cannot
# start.
set -euo pipefail
: "${KAVREL_GAME:?set KAVREL_GAME to the built game executable}"
LIMIT=${E2E_LIMIT:-40}

source "$(dirname "$0")/sound_config.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "skipped: $*"; exit 77; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kavrel-wayland.XXXXXX")
weston_pid=
game_pid=
mute_pid=
cleanup() {
  local rc=$?
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  [ -n "$mute_pid" ] && kill "$mute_pid" 2>/dev/null
  wait 2>/dev/null
  if [ $rc -ne 0 ] && [ $rc -ne 77 ]; then
    echo "--- failed; files kept in $WORK" >&2
    cat "$WORK"/game.err >&2 2>/dev/null || true
  else
    rm -rf "$WORK"
  fi
  exit $rc
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=wayland-kavrel
unset DISPLAY
deadline=$((SECONDS + LIMIT))

# A compositor of the test's own, its socket in the private runtime folder,
# with a CPU renderer so that screenshots show what clients drew.
start_weston() {
  command -v weston >/dev/null || skip "weston is not installed"
  command -v weston-screenshooter >/dev/null || skip "weston-screenshooter is not installed"
  weston --backend=headless-backend.so --use-pixman --debug --idle-time=0 \
    --width=800 --height=600 --socket="$WAYLAND_DISPLAY" >"$WORK/weston.log" 2>&1 &
  weston_pid=$!
  until [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && weston-info >/dev/null 2>&1; do
    kill -0 "$weston_pid" 2>/dev/null || skip "weston cannot start here: $(tail -n 3 "$WORK/weston.log")"
    [ $SECONDS -lt $deadline ] || skip "weston did not start within ${LIMIT}s"
    sleep 0.1
  done
}

# A socket where a compositor would be, whose other end hangs up at once
# without a word of Wayland, or with "answers", after answering the first
# round trip (a wl_display.sync) as a compositor would.
start_mute_compositor() {
  rm -f "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
  if [ -n "$mute_pid" ]; then
    kill "$mute_pid" 2>/dev/null || true
    wait "$mute_pid" 2>/dev/null || true
  fi
  perl -MIO::Socket::UNIX -e '
    my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 5) or die;
    while (my $c = $s->accept) {
      if ($ARGV[1]) { sysread($c, my $sync, 12); syswrite($c, pack("LLL", 2, 12 << 16, 1)) }
      close $c
    }' "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "${1:-}" &
  mute_pid=$!
  until [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; do
    [ $SECONDS -lt $deadline ] || fail "no stand-in socket within ${LIMIT}s"
    sleep 0.05
  done
}

# Pixels of a screenshot tinted like the splash picture's navy ground; the
# desktop behind it is grey, its panel black.
navy_pixels() {
  rm -f "$WORK"/wayland-screenshot*.png
  (cd "$WORK" && weston-screenshooter >/dev/null 2>&1) || return 1
  local shot
  shot=$(ls "$WORK"/wayland-screenshot*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] || return 1
  cp "$shot" "$WORK/screen.png"
  convert "$shot" -alpha off -fx "(b-r>0.1 && b-g>0.06)" -format '%[fx:round(mean*w*h)]' info:
}

game_shows() { local n; n=$(navy_pixels) && [ "$n" -gt 40000 ]; }

case ${1:?case} in
  weston_shows_the_window)
    start_weston
    [ "$(navy_pixels)" -lt 40000 ] || fail "the desktop looks like the game before it started"
    (cd "$WORK" &&
       exec env ALSA_CONFIG_PATH="$(sound_config)" QT_QPA_PLATFORM=wayland "$KAVREL_GAME" \
       >"$WORK/game.out" 2>"$WORK/game.err") &
    game_pid=$!
    until game_shows; do
      kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$WORK/game.err")"
      [ $SECONDS -lt $deadline ] || fail "no game window on weston within ${LIMIT}s"
      sleep 0.2
    done
    [ -n "${KAVREL_SHOTS:-}" ] && cp "$WORK/screen.png" "$KAVREL_SHOTS/wayland-splash.png"
    [ ! -s "$WORK/game.err" ] || fail "the game printed: $(cat "$WORK/game.err")"
    ;;
  no_platform_plugin_says_one_line)
    # Qt without the platform plugin asked for (on a Wayland desktop without
    # qt6-wayland, say) would abort with a page of explanation.
    start_mute_compositor answers
    rc=0
    env ALSA_CONFIG_PATH="$(sound_config)" QT_QPA_PLATFORM=wayland-missing "$KAVREL_GAME" \
      >"$WORK/game.err" 2>&1 || rc=$?
    [ $rc -eq 2 ] || fail "exit status $rc: $(cat "$WORK/game.err")"
    [ "$(grep -c . "$WORK/game.err")" -eq 1 ] || fail "not one line: $(cat "$WORK/game.err")"
    grep -q "qt6-wayland" "$WORK/game.err" || fail "no word of qt6-wayland: $(cat "$WORK/game.err")"
    # A compositor that hangs up: one line, not the crash of Qt's plugin that
    # goes on drawing where no compositor is, which it did when it noticed late.
    start_mute_compositor
    for attempt in 1 2 3 4 5; do
      rc=0
      env ALSA_CONFIG_PATH="$(sound_config)" "$KAVREL_GAME" >"$WORK/game.err" 2>&1 || rc=$?
      [ $rc -eq 2 ] || fail "exit status $rc, attempt $attempt: $(cat "$WORK/game.err")"
      [ "$(grep -c . "$WORK/game.err")" -eq 1 ] || fail "not one line: $(cat "$WORK/game.err")"
      grep -q "Wayland compositor at $WAYLAND_DISPLAY hangs up" "$WORK/game.err" ||
        fail "no word of the compositor: $(cat "$WORK/game.err")"
    done
    # Where a second platform starts after all, what Qt said on the way is
    # not lost.
    start_mute_compositor answers
    (exec env ALSA_CONFIG_PATH="$(sound_config)" "QT_QPA_PLATFORM=wayland-missing;offscreen" \
       "$KAVREL_GAME" >"$WORK/game.out" 2>"$WORK/game.err") &
    game_pid=$!
    until grep -q 'wayland-missing' "$WORK/game.err"; do
      kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$WORK/game.err")"
      [ $SECONDS -lt $deadline ] || fail "Qt's word on the missing plugin never came"
      sleep 0.1
    done
    ;;
  *) fail "no such case: $1" ;;
esac
echo "-- passed"
