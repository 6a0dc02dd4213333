#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the built game from outside with ordinary tools: the time from
# launch to the splash window on screen (several runs), the resident memory
# during a game, and the processor time used while no game runs.
# Usage: KAVREL_GAME=build/game/kavrel bench/game/measure.sh [RUNS]
source "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_enter_xvfb "$@"
runs=${1:-10}

GAME_DIR="$WORK/game"
cp -r "$(dirname "$KAVREL_GAME")" "$GAME_DIR"

ms=()
for ((i = 0; i < runs; i++)); do
  t0=$(date +%s%N)
  start_game
  # xdotool's own --sync looks only every half second; this looks every 5 ms.
  until xdotool search --onlyvisible --pid "$GAME_PID" >/dev/null 2>&1; do sleep 0.005; done
  t1=$(date +%s%N)
  ms+=($(((t1 - t0) / 1000000)))
  stop_game
done
sorted=($(printf '%s\n' "${ms[@]}" | sort -n))
echo "start to splash, ${runs} runs, in ms: min ${sorted[0]} median ${sorted[runs / 2]} max ${sorted[runs - 1]}"

start_game
past_splash
ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
hz=$(getconf CLK_TCK)
sleep 1
a=$(ticks)
sleep 5
b=$(ticks)
echo "idle CPU over 5 s: $((b - a)) ticks of 1/${hz} s"
echo "resident memory before a game: $(ps -o rss= -p "$GAME_PID") kB"
key F2
key_down Left
sleep 1
echo "resident memory during a game: $(ps -o rss= -p "$GAME_PID") kB"
key_up Left
key Escape
key ctrl+e
wait_game_end || true
