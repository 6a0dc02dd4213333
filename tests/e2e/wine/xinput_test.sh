#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build's gamepads through XInput, with the test's own XInput
# (test_xinput.cpp) in the case's system folder: which copy the game loads,
# the rumble when the craft goes, a pad pulled out and plugged in again, a
# key and a button held together, and a game with no XInput at all. The
# cases the Linux build shares run from tests/e2e/pad_test.sh.
source "$(dirname "$0")/../lib.sh"
e2e_enter_xvfb "$@"

system_xinput() { echo "C:\\windows\\system32\\$1"; }

# The game loaded the one copy named, from the system folder, and no other.
loaded_only() {
  local loaded wanted
  loaded=$(loaded_xinput)
  wanted=$(system_xinput "$1")
  [ "${loaded,,}" = "${wanted,,}" ] || fail "loaded: ${loaded:-nothing}; wanted $(system_xinput "$1") alone"
}

motors_logged() { grep -q "^motors 0 $1 $1$" "$PAD_LOG" 2>/dev/null; }

# The test sheet's explosion, the craft hit.
C_HIT="255 128 0"
craft_at_right_edge() { play_colours_are "280 295 $C_LEVEL" "150 295 $C_BG"; }

# The craft crosses the field in about a second and a half, so each step
# looks at once, from the left edge, where the enemy's first shots miss,
# rightwards.
# No answer, played again: the craft shot down, or at the right edge already
# on a machine slow to look.
still_banking_right() {
  sleep 0.15
  craft_shows "$C_RIGHT" && return 0
  craft_shows "$C_HIT" && exit 3
  craft_at_right_edge && exit 3
  return 1
}
key_and_button_hold_right_together() {
  key_down Right
  pad "press right"
  sleep 0.15
  key_up Right
  still_banking_right || fail "the button alone no longer holds Right"
  key_down Right
  pad "release right"
  still_banking_right || fail "the key alone no longer holds Right"
  key_up Right
  wait_for "the craft level, both let go" craft_shows "$C_LEVEL"
}

to_the_left_edge() {
  pad "press left"
  wait_for "the craft at the left edge" craft_at_left_edge
  pad "release left"
}

# Played again (see replay_lost) from the left edge of a new game, begun
# with F2, which also starts one in the middle of a game.
again_from_the_left_edge() {
  key_up Right
  pad "release right"
  key F2
  wait_for "a new game" craft_at_start
  to_the_left_edge
}

# The frame log's games, CR LF taken off, each closed by an empty line.
frames_logged() { [ -f "$FRAMES" ] && tr -d '\r' <"$FRAMES"; }
games_logged() { frames_logged | grep -c '^$' || true; }
looks_logged() { [ -f "$PAD_LOG" ] && tr -d '\r' <"$PAD_LOG" | sed -n 's/^looks //p'; }

# Counts the looks at the pad during a second of a game, at the left edge
# where the first shots miss, and ends the game. Prints "looks frames" for
# that second into COUNTED; exit 3 when the game ended within it, which leaves the
# looks of the menu's timer in the count.
looks_and_frames_in_a_game() {
  local games counts first last
  games=$(games_logged)
  counts=$(looks_logged | wc -l)
  key F2
  wait_for "a new game" craft_at_start
  to_the_left_edge
  pad count
  sleep 1
  pad count
  wait_for "the pad's looks counted" eval '[ "$(looks_logged | wc -l)" -ge $((counts + 2)) ]'
  key_down Escape
  wait_for "the game to end" eval '[ "$(games_logged)" -gt "$games" ]'
  key_up Escape
  wait_for "the final screen" main_is_active
  first=$(looks_logged | tail -2 | head -1)
  last=$(looks_logged | tail -1)
  frames_logged | awk -v games="$games" -v first="$first" -v last="$last" '
    function ms(a, b) { d = a - b; if (d < -2147483648) d += 4294967296; if (d >= 2147483648) d -= 4294967296; return d }
    BEGIN { split(first, a, " at "); split(last, b, " at ") }
    /^$/ { game++; next }
    game == games { if (ms($1, a[2]) >= 0 && ms($1, b[2]) < 0) frames++; end = $1 }
    END { if (ms(end, b[2]) < 0) exit 3; print b[1] - a[1], frames + 0 }' >"$COUNTED"
}

case ${1:?case} in
  system_folder_xinput_plays_rumbles_and_is_plugged_in_again)
    make_game_dir
    start_game_with_pad
    new_game_from_start
    wait_for "the game" eval '[ -s "$PAD_LOG" ]'
    loaded_only xinput1_4.dll
    # Left alone, the craft is hit by the first enemy shot.
    wait_for "the craft shot down" final_screen_of_a_lost_game
    wait_for "both motors at the crash" motors_logged 49152
    wait_for "the motors stopped after it" motors_logged 0
    # Pulled out and plugged in again: found at the game's next look at the
    # empty slot, which pad waits for.
    pad disconnect
    pad connect
    new_game_from_start
    to_the_left_edge
    replay_lost final_screen_of_a_lost_game again_from_the_left_edge \
      key_and_button_hold_right_together
    loaded_only xinput1_4.dll
    ;;
  a_connected_pad_is_looked_at_once_a_frame)
    # The frame loop's wait looks at the pads; a timer looking too would
    # wake that wait between frames and double the looks.
    make_game_dir
    install_test_xinput
    FRAMES=$WORK/frames.log
    COUNTED=$WORK/counted
    start_game_with_test_xinput KAVREL_FRAME_LOG="$(game_file_name "$FRAMES")"
    past_splash
    pad connect
    for attempt in 1 2 3; do
      rc=0
      (looks_and_frames_in_a_game) || rc=$?
      [ $rc -eq 0 ] && break
      [ $rc -eq 3 ] || fail "counting the looks"
      note "the game ended while the looks were counted; counting again"
      sleep 1.5  # the end picture's pause
    done
    [ $rc -eq 0 ] || fail "the game ended in all three counts"
    read -r looks frames <"$COUNTED"
    note "$looks looks at the pad in $frames frames"
    [ "$frames" -gt 20 ] || fail "only $frames frames counted"
    # One look a frame; a message that wakes the wait early adds one.
    [ "$looks" -ge $((frames - 2)) ] || fail "$looks looks in $frames frames: not every frame"
    [ "$looks" -le $((frames + frames / 4)) ] || fail "$looks looks in $frames frames: more than one a frame"
    ;;
  falls_back_to_xinput9_1_0)
    make_game_dir
    install_test_xinput xinput9_1_0.dll
    XINPUT_OVERRIDES="xinput1_4=d;xinput9_1_0=n" start_game_with_test_xinput
    past_splash
    pad connect
    new_game_from_start
    loaded_only xinput9_1_0.dll
    ;;
  no_xinput_plays_with_the_keyboard_alone)
    make_game_dir
    install_test_xinput
    XINPUT_OVERRIDES="xinput1_4,xinput9_1_0=d" start_game_with_test_xinput
    past_splash
    key F2
    wait_for "a game" craft_at_start
    key_down Left
    wait_for "the craft banking left on the key" craft_shows "$C_LEFT"
    key_up Left
    no_message_box || fail "a message about the missing XInput"
    [ -z "$(loaded_xinput)" ] || fail "loaded: $(loaded_xinput)"
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
