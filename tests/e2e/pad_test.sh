#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A gamepad in the real game, played through a FIFO of pad events
# (KAVREL_VIRTUAL_PAD), and a key held while the keyboard was with another
# program. `pad_test.sh screenshot OUT.png` plays the game's own art with the
# pad and saves a picture of it instead of testing.
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"

PAD="$WORK/pad"

# A runner for another build (tests/e2e/wine/wine_runner.sh) brings a pad of
# its own, played by the same lines.
if ! declare -F start_game_with_pad >/dev/null; then
  # pad LINE...: each argument is one line of pad events (see
  # platform/linux/winapi/virtual_pad.h). The game holds the FIFO open, so the write
  # does not wait; the limit is for a game that never opened it.
  pad() {
    timeout 10 bash -c 'printf "%s\n" "${@:2}" >"$1"' pad "$PAD" "$@" || fail "the game reads no pad events"
  }

  start_game_with_pad() {
    mkfifo "$PAD"
    start_game KAVREL_VIRTUAL_PAD="$PAD"
    past_splash
    pad connect
  }
fi

# The first enemy shot falls on the craft's start about half a second into a
# game, so the pad steers left at once.
steer_left_with_the_stick() {
  pad "stick -32768 0"
  wait_for "the craft banking left" craft_shows "$C_LEFT"
  wait_for "the craft at the left edge" craft_at_left_edge
  pad "stick 0 0"
}

steer_fire_and_end_with_the_pad() {
  steer_left_with_the_stick
  pad "press right"
  wait_for "the craft banking right on the d-pad" craft_shows "$C_RIGHT"
  pad "release right" "press south"
  wait_for "a shot rising from the craft's nose" play_area_has "$C_SHOT" 0 0 300 260
  pad "release south" "press back"
  wait_for "Back ending the game" final_screen_after_escape
  pad "release back"
}

# After a lost run: the pad plugged in again, should the case have pulled
# it out, nothing held, and a new game begun the way the case begins one.
again_from() {
  pad connect "stick 0 0" "release right" "release south" "release back"
  key_up Left
  $1
}

# play_with_retries BEGIN CMD...: the enemy may shoot the craft down before
# a case is done on a slow machine; such a run is played again from a new
# game.
play_with_retries() {
  local begin=$1
  shift
  $begin
  replay_lost final_screen_of_a_lost_game "again_from $begin" "$@"
}

new_game_from_the_keyboard() { key F2; }
# Another program's window takes the keyboard and gives it back while Left is
# held: the game must go on seeing Left held without a fresh press. Qt tells
# the program it has lost the keyboard only some time after the fact, so the
# other window keeps it until the game has let go of Left, or has paused.
caption_changed() { [ "$(xdotool getwindowname "$MAIN" 2>/dev/null)" != KAVREL ]; }
let_go_or_paused() { caption_changed || craft_shows "$C_LEVEL"; }

key_held_across_a_focus_change() {
  # The key's auto-repeat would put it down again, after a while, for a
  # program that takes repeats as presses: this one does not, and many
  # players have it switched off.
  xset r off
  key_down Left
  wait_for "the craft banking left" craft_shows "$C_LEFT"
  # It goes by itself after a while, so that a failed case is not kept
  # waiting for it.
  xmessage -timeout 120 -geometry +420+40 "another program" &
  local other_pid=$! other=
  wait_for "the other program's window" eval \
    'other=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n1); [ -n "$other" ]'
  xdotool windowactivate "$other" 2>/dev/null || true
  wait_for "the other program active" eval '[ "$(active_window)" = "$other" ]'
  wait_for "the game to let go of Left, or to pause" let_go_or_paused
  xdotool windowactivate "$MAIN" 2>/dev/null || true
  wait_for "the main window active again" main_is_active
  if caption_changed; then key p; fi
  wait_for "the craft banking left on the key still held" craft_shows "$C_LEFT"
  key_up Left
  kill "$other_pid" 2>/dev/null || true
}

pad_screenshot() {
  local out=$1
  GAME_DIR="$WORK/game"
  cp -r "$(dirname "$KAVREL_GAME")" "$GAME_DIR"
  rm -f "$GAME_DIR"/*.bmp
  start_game_with_pad
  key F2
  pad "stick -26000 -9000" "press south"
  sleep 0.8
  pad "stick 0 0" "press right"
  sleep 0.4
  save_screen "$out"
  pad "release right" "release south" "press back"
  note "saved $out"
}

case ${1:?case} in
  pad_steers_fires_and_ends_a_game)
    make_game_dir
    start_game_with_pad
    play_with_retries new_game_from_the_keyboard steer_fire_and_end_with_the_pad
    ;;
  pad_start_begins_a_game)
    make_game_dir
    start_game_with_pad
    play_with_retries new_game_from_start steer_left_with_the_stick
    ;;
  pad_pulled_out_lets_go_of_the_stick)
    make_game_dir
    start_game_with_pad
    pulled_out() {
      pad "stick -32768 0"
      wait_for "the craft banking left" craft_shows "$C_LEFT"
      pad disconnect
      wait_for "the craft level again, nothing held" craft_shows "$C_LEVEL"
    }
    play_with_retries new_game_from_the_keyboard pulled_out
    ;;
  key_held_across_a_focus_change_still_counts)
    make_game_dir
    start_game_with_pad
    play_with_retries new_game_from_the_keyboard key_held_across_a_focus_change
    ;;
  screenshot) pad_screenshot "$(realpath -m "${2:?output file}")" ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
