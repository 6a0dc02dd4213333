#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sourced by tests/e2e/lib.sh when KAVREL_E2E_RUNNER names it: the cases of
# the end-to-end tests run the Windows build, kavrel.exe, under Wine.
#
# Each case gets a Wine prefix of its own in its working folder, a copy of
# the run's fresh prefix (KAVREL_WINE_PREFIX) made of hard links but for the
# registry files, so cases run side by side with their own wineserver, and
# the copy costs next to nothing.
: "${KAVREL_WINE_PREFIX:?set KAVREL_WINE_PREFIX to the prefix scripts/wine-prefix made}"

# Wine hands a window's frame to the window manager, which draws its own
# border round it: the X window of the splash is its 397-pixel client alone.
SPLASH_W=397

# A file name as the game takes it: the Linux path on drive Z:.
game_file_name() { local p=${1//\//\\}; echo "Z:$p"; }

case_prefix() {
  if [ -z "${CASE_PREFIX:-}" ]; then
    CASE_PREFIX=$WORK/prefix
    cp -al "$KAVREL_WINE_PREFIX" "$CASE_PREFIX"
    # The registry files of their own, not links: each case's wineserver
    # writes them.
    cp --remove-destination "$KAVREL_WINE_PREFIX"/*.reg "$CASE_PREFIX/"
  fi
}

make_game_dir() {
  GAME_DIR="$WORK/${1:-game}"
  mkdir -p "$GAME_DIR"
  cp "$KAVREL_GAME" "$GAME_DIR/kavrel.exe"
  make_test_pictures "$GAME_DIR"
  case_prefix
}

# A Windows path of the case's prefix as the Linux path it is.
linux_path() {
  local path=${1#[Cc]:\\}
  echo "$CASE_PREFIX/drive_c/${path//\\//}"
}

# The Windows user of the case's prefix, and the game's working folder in
# its %LOCALAPPDATA%, as a Linux path.
wine_user() { ls "$CASE_PREFIX/drive_c/users" | grep -vx Public | head -1; }
local_working_folder() { echo "$CASE_PREFIX/drive_c/users/$(wine_user)/AppData/Local/Kavrel"; }

# Runs a Windows program of the test, not the game, in the case's prefix.
wine_in_case() {
  case_prefix
  WINEPREFIX=$CASE_PREFIX "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/wine-run" "$@"
}

# The start of a command that runs it as a standard user finds the file
# system: root, whom read-only folders do not stop, without the rights that
# let it write there anyway. Nothing for anyone else. The case's wineserver,
# which opens the files, must then be one that command starts.
as_standard_user() {
  STANDARD_USER=()
  if [ "$(id -u)" -eq 0 ]; then
    STANDARD_USER=(setpriv --bounding-set -dac_override,-dac_read_search,-fowner --)
  fi
  WINEPREFIX=$CASE_PREFIX wineserver -w
}

# Extra NAME=VALUE arguments go to the game's environment, as for the Linux
# build, and its sound goes through Wine's ALSA driver to lib.sh's file. GAME_PID is Wine's process, which is the game's. GAME_AS_STANDARD_USER=1
# runs it as a standard user (as_standard_user).
start_game() {
  case_prefix
  local config
  STANDARD_USER=()
  [ -n "${GAME_AS_STANDARD_USER:-}" ] && as_standard_user
  config=$(sound_config)
  (cd "$GAME_DIR" && exec "${STANDARD_USER[@]}" env WINEPREFIX="$CASE_PREFIX" \
     ALSA_CONFIG_PATH="$config" "$@" \
     "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/wine-run" kavrel.exe \
     >"$GAME_DIR/stdout" 2>"$GAME_DIR/stderr") &
  GAME_PID=$!
}

# The Linux build's stop, then the case's wineserver and whatever it still runs.
linux_stop_game=$(declare -f stop_game)
eval "${linux_stop_game/stop_game/linux_stop_game}"
stop_game() {
  linux_stop_game
  if [ -n "${CASE_PREFIX:-}" ] && [ -d "$CASE_PREFIX" ]; then
    WINEPREFIX=$CASE_PREFIX wineserver -k 2>/dev/null || true
  fi
}

# The pad of tests/e2e/pad_test.sh for the Windows build: the test's own
# XInput (KAVREL_TEST_XINPUT, see test_xinput.cpp) in the case's system
# folder, where the game looks for it, playing the lines pad() appends to
# $PAD; it logs to $PAD_LOG. A copy beside the game must never be loaded:
# one is put there too, and xinput_test.sh fails on its path in the log.
install_test_xinput() {
  : "${KAVREL_TEST_XINPUT:?set KAVREL_TEST_XINPUT to the test XInput DLL}"
  case_prefix
  # --remove-destination: the prefix's files are links into the run's
  # fresh prefix, which must stay as it is.
  cp --remove-destination "$KAVREL_TEST_XINPUT" \
    "$CASE_PREFIX/drive_c/windows/system32/${1:-xinput1_4.dll}"
  cp "$KAVREL_TEST_XINPUT" "$GAME_DIR/xinput1_4.dll"
  cp "$KAVREL_TEST_XINPUT" "$GAME_DIR/xinput9_1_0.dll"
}

# XINPUT_OVERRIDES says which XInput Wine takes (the test's, "n", by
# default); extra NAME=VALUE arguments go to the game's environment.
start_game_with_test_xinput() {
  PAD=$WORK/pad
  PAD_LOG=$WORK/pad.log
  : >"$PAD"
  start_game WINEDLLOVERRIDES="${XINPUT_OVERRIDES:-xinput1_4,xinput9_1_0=n}" \
    KAVREL_TEST_PAD="$(game_file_name "$PAD")" \
    KAVREL_TEST_PAD_LOG="$(game_file_name "$PAD_LOG")" "$@"
}

start_game_with_pad() {
  install_test_xinput
  start_game_with_test_xinput
  past_splash
  pad connect
}

# The game asks an empty slot only once a second, so a pad plugged in is
# waited for until the game has found it: the case then goes on as it would
# with the Linux build's pad, which is there at once.
pad() {
  local before
  before=$(pad_connections)
  printf '%s\n' "$@" >>"$PAD"
  if printf '%s\n' "$@" | grep -qx connect; then
    wait_for "the game to find the pad plugged in" eval '[ "$(pad_connections)" -gt "$before" ]'
  fi
}
pad_connections() {
  local n=0
  if [ -f "$PAD_LOG" ]; then n=$(grep -c '^connected$' "$PAD_LOG" || true); fi
  echo "${n:-0}"
}

# The copies of XInput the game loaded, by the path of each, one a line.
loaded_xinput() { [ -f "$PAD_LOG" ] && tr -d '\r' <"$PAD_LOG" | sed -n 's/^loaded //p'; }
