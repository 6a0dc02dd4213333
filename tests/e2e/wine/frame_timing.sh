#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures, does not test: plays real games with the game's own pictures in
# a private X server until FRAMES frames have run, and prints the frame
# periods the game logged (KAVREL_FRAME_LOG): mean, the share of periods of
# exactly 10 ms, 99th percentile and the share of frames that started more
# than 1 ms after their deadline. The same for either build:
#   KAVREL_GAME=build/game/kavrel tests/e2e/wine/frame_timing.sh [FRAMES]
#   KAVREL_GAME=build-windows/game/kavrel.exe KAVREL_E2E_RUNNER=tests/e2e/wine/wine_runner.sh \
#     KAVREL_WINE_PREFIX=build-windows/wine/prefix tests/e2e/wine/frame_timing.sh [FRAMES]
source "$(dirname "$0")/../lib.sh"
e2e_enter_xvfb "$@"
frames_wanted=${1:-1000}
declare -F game_file_name >/dev/null || game_file_name() { echo "$1"; }

make_game_dir
cp "$(dirname "$KAVREL_GAME")"/{bg.jpg,Kavrel.jpg,"Kavrel mask.jpg",Fire.wav,crash.wav} "$GAME_DIR/"
log=$WORK/frames.log
start_game KAVREL_FRAME_LOG="$(game_file_name "$log")"
past_splash

# The Windows build writes its log as a Windows text file, lines ending in CR LF.
plain_log() { [ -f "$log" ] && tr -d '\r' <"$log"; }
count_lines() { plain_log | grep -c "$1" || true; }
logged_games() { count_lines '^$'; }
game_logged() { [ "$(logged_games)" -gt "$games" ]; }

# Each game steers to the left edge, where the first enemy shots miss, and
# is ended with Escape after some seconds if it has not ended by itself.
while [ "$(count_lines .)" -lt "$frames_wanted" ]; do
  games=$(logged_games)
  key F2
  key_down Left
  sleep 1
  key_up Left
  deadline=$((SECONDS + 8))
  until game_logged || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
  game_logged || { key_down Escape; wait_for "the game to end" game_logged; key_up Escape; }
  wait_for "the final screen" main_is_active
  sleep 1.5  # the end picture's pause
done
key ctrl+e
wait_game_end || true

# The periods between frame starts within each game, the first FRAMES of
# them, sorted for the percentile.
awk -v wanted="$frames_wanted" '
  /^$/ { have = 0; next }
  {
    if (have && n < wanted) {
      d = $1 - previous
      if (d < 0) d += 4294967296
      print d; n++
    }
    previous = $1; have = 1
  }' <(plain_log) | sort -n | awk '
  { periods[NR] = $1; sum += $1; if ($1 > 11) late++; if ($1 == 10) exact++ }
  END {
    if (NR == 0) { print "no frames logged"; exit 1 }
    p99 = periods[int(0.99 * NR + 0.999)]
    printf "frames: %d  mean period: %.3f ms  at 10 ms: %.2f%%  p99: %d ms  more than 1 ms late: %.2f%% (%d)  longest: %d ms\n",
           NR, sum / NR, 100 * exact / NR, p99, 100 * late / NR, late, periods[NR]
  }'
