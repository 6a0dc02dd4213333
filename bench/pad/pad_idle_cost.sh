#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the gamepads cost a game that sits on its main window: CPU time and
# wake-ups (voluntary context switches) of the game process per second, from
# /proc, first with no pad connected, then with one (a virtual pad through
# KAVREL_VIRTUAL_PAD). Usage: KAVREL_GAME=build/game/kavrel pad_idle_cost.sh [SECONDS]
source "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_enter_xvfb "$@"
seconds=${1:-10}
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$GAME_PID/status"; }

measure() {
  local t0 w0 t1 w1
  t0=$(cpu_ticks) w0=$(wakeups)
  sleep "$seconds"
  t1=$(cpu_ticks) w1=$(wakeups)
  awk -v what="$1" -v t=$((t1 - t0)) -v w=$((w1 - w0)) -v s="$seconds" -v hz="$ticks_per_second" \
    'BEGIN { printf "%-22s %6.2f %% of a core  %7.1f wake-ups/s\n", what, 100 * t / hz / s, w / s }'
}

make_game_dir
mkfifo "$WORK/pad"
start_game KAVREL_VIRTUAL_PAD="$WORK/pad"
past_splash
measure "no pad connected"
printf 'connect\n' >"$WORK/pad"
measure "one pad connected"
