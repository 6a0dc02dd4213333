#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The main window at a whole-number zoom and over the whole screen, on a
# 1920 x 1080 screen: sizes, places and pixels read back from the screen,
# also in the middle of a game, and the mark of a paused game.
SCREEN_W=1920
SCREEN_H=1080
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"
: "${KAVREL_SOURCE_DIR:?set KAVREL_SOURCE_DIR to the source tree}"

# The menu bar's height, from the window at its start size.
start_main_window() {
  make_game_dir
  start_game KAVREL_SEED=zoom
  past_splash
  geometry "$MAIN"
  START_X=$WIN_X START_Y=$WIN_Y START_W=$WIN_W START_H=$WIN_H
  MENU_H=$((WIN_H - 330))
  FULL= ZOOM=1 PLAY_X=$WIN_X PLAY_Y=$((WIN_Y + MENU_H))
}

# The play area of the main window at zoom N lies at the bottom of its window.
window_at_zoom() {
  geometry "$MAIN"
  [ "$WIN_W" -eq $((300 * $1)) ] && [ "$WIN_H" -eq $((330 * $1 + MENU_H)) ] || return 1
  FULL= ZOOM=$1 PLAY_X=$WIN_X PLAY_Y=$((WIN_Y + MENU_H))
}

# The window again where and as large as it was at the start.
window_as_at_start() {
  geometry "$MAIN"
  [ "$WIN_X $WIN_Y $WIN_W $WIN_H" = "$START_X $START_Y $START_W $START_H" ] || return 1
  FULL= ZOOM=1 PLAY_X=$WIN_X PLAY_Y=$((WIN_Y + MENU_H))
}

# The play area as the screen shows it, in play-area pixels: every N x N
# block must be of one colour, so sampling one pixel of each block and
# enlarging that again gives back the very same picture.
play_area_picture() {
  # A window may still be on its way to the middle of the screen.
  [ -n "${FULL:-}" ] || window_at_zoom "$ZOOM" || return 1
  shoot
  convert "$WORK/screen.ppm" -crop "$((300 * ZOOM))x$((330 * ZOOM))+$PLAY_X+$PLAY_Y" +repage \
    "$WORK/play.ppm"
  if [ "$ZOOM" -gt 1 ]; then
    convert "$WORK/play.ppm" -filter point -sample "300x330!" "$WORK/small.ppm"
    convert "$WORK/small.ppm" -sample "$((300 * ZOOM))x$((330 * ZOOM))!" "$WORK/again.ppm"
    differing "$WORK/play.ppm" "$WORK/again.ppm" 0 || return 1
    mv "$WORK/small.ppm" "$WORK/play.ppm"
  fi
  cp "$WORK/play.ppm" "$WORK/$1.ppm"
}

# differing A B COUNT: at most COUNT pixels of the two pictures differ.
differing() {
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "${count%% *}" -le "$3" ] 2>/dev/null
}

# shows_as NAME REFERENCE: the play area, in whole blocks, is the reference.
# Looked at until the window has painted itself at its new size.
shows_as() { play_area_picture "$1" && differing "$WORK/$1.ppm" "$WORK/$2.ppm" 0; }
same_picture() { wait_for "$3" shows_as "$1" "$2"; }

zoom_to() {
  key "$1"
  wait_for "the window at zoom $2" window_at_zoom "$2"
}

# Fullscreen: the whole screen, the menu bar at the top, the play area at
# the largest whole scale below it (3 on this screen), centred, black round.
FULL_ZOOM=3
window_fills_screen() {
  geometry "$MAIN"
  [ "$WIN_X $WIN_Y $WIN_W $WIN_H" = "0 0 $SCREEN_W $SCREEN_H" ] || return 1
  FULL=1 ZOOM=$FULL_ZOOM
  PLAY_X=$(((SCREEN_W - 300 * ZOOM) / 2))
  PLAY_Y=$((MENU_H + (SCREEN_H - MENU_H - 330 * ZOOM) / 2))
}

black_round_the_play_area() {
  shoot
  local left=$((PLAY_X - 1)) right=$((PLAY_X + 300 * ZOOM)) top=$((PLAY_Y - 1))
  local bottom=$((PLAY_Y + 330 * ZOOM)) middle=$((PLAY_Y + 165 * ZOOM)) point
  for point in "0,$((MENU_H + 1))" "$((SCREEN_W - 1)),$((SCREEN_H - 1))" "$left,$middle" \
    "$right,$middle" "$((PLAY_X + 150 * ZOOM)),$top" "$((PLAY_X + 150 * ZOOM)),$bottom"; do
    [ "$(pixels "$point")" = "0 0 0" ] || return 1
  done
}

# The craft's left edge in play-area pixels, on its row, from one shot: the
# first pixel of its colours, level or banking, all far brighter than the
# scenery there. Its screen place must
# fall on a block's edge, and it moves 2 pixels a frame from its start at
# 125, so it stands at an odd column away from the edges.
craft_column() {
  [ -n "${FULL:-}" ] || window_at_zoom "$ZOOM" || return 1
  local row=$((PLAY_Y + 295 * ZOOM)) x colours
  # Only the row, to look often enough to see the craft on its way.
  import -window root -crop "$((300 * ZOOM))x1+$PLAY_X+$row" "$WORK/row.ppm"
  colours=$(convert "$WORK/row.ppm" -depth 8 +repage txt:-)
  x=$(awk -F'[,:() ]+' 'NR > 1 && ($3 > 150 || $4 > 150) {print $1; exit}' <<<"$colours")
  [ -n "$x" ] || return 1
  [ $((x % ZOOM)) -eq 0 ] || fail "the craft at screen column $x is not on a block's edge"
  CRAFT=$((x / ZOOM))
  # At the edges the rules hold it at 0 or 240.
  [ "$CRAFT" -eq 0 ] || [ "$CRAFT" -ge 239 ] || [ $((CRAFT % 2)) -eq 1 ] ||
    fail "the craft at column $CRAFT is off its 2-pixel steps"
}

craft_left_of() { craft_column && [ "$CRAFT" -lt "$1" ]; }

# The final screen of a lost game, at any zoom; or, once a game has begun
# and a change of size repainted that screen away, the window's own
# Picture, whose yellow top ends at row 99, where no frame of a game ever
# shows that edge.
new_game() {
  key F2
  GAME_BEGUN=1
}
lost_game() {
  shoot
  near "$(pixels "$((PLAY_X + 5 * ZOOM)),$((PLAY_Y + 5 * ZOOM))")" "$C_LOST" &&
    near "$(pixels "$((PLAY_X + 5 * ZOOM)),$((PLAY_Y + 324 * ZOOM))")" "$C_FINAL" && return 0
  [ -n "${GAME_BEGUN:-}" ] &&
    near "$(pixels "$((PLAY_X + 5 * ZOOM)),$((PLAY_Y + 99 * ZOOM))")" "$C_BG_TOP" &&
    near "$(pixels "$((PLAY_X + 5 * ZOOM)),$((PLAY_Y + 100 * ZOOM))")" "$C_BG"
}

# A case the enemy wins is played again from the start. Each attempt runs in
# a subshell of its own, so the game it started is ended there too: a copy
# left running would hold the game's folder against the next one.
in_a_game_of_its_own() {
  trap stop_game EXIT
  "$@"
}
play_case() { replay_lost lost_game : in_a_game_of_its_own "$@"; }

# Holding the key, the craft is seen at three columns on its 2-pixel steps.
craft_keeps_moving() {
  local seen=() tries=0
  key_down "$1"
  while [ ${#seen[@]} -lt 3 ] && [ $tries -lt 200 ]; do
    if craft_column && { [ ${#seen[@]} -eq 0 ] || [ "${seen[-1]}" -ne "$CRAFT" ]; }; then
      seen+=("$CRAFT")
    fi
    tries=$((tries + 1))
  done
  key_up "$1"
  # As wait_for does, a lost game gives up for a replay.
  if [ ${#seen[@]} -lt 3 ] && lost_game; then
    echo "-- the craft was shot down at zoom $ZOOM" >&2
    exit 3
  fi
  [ ${#seen[@]} -ge 3 ] || fail "the craft did not keep moving at zoom $ZOOM (seen: ${seen[*]})"
  note "craft at columns ${seen[*]} at zoom $ZOOM"
}

# The pause mark where the mask is black, the frame elsewhere: compared with
# the screen at the middle of the play area.
MARK_W=216
MARK_H=64
mark_picture() {
  convert "$KAVREL_SOURCE_DIR/assets/paused.bmp" \
    \( "$KAVREL_SOURCE_DIR/assets/paused_mask.bmp" -negate \) -alpha off \
    -compose CopyOpacity -composite "$WORK/mark.png"
  MARK_PIXELS=$(convert "$KAVREL_SOURCE_DIR/assets/paused_mask.bmp" -threshold 50% -negate \
    -format '%[fx:round(mean*w*h)]' info:)
}
mark_mismatches() {
  play_area_picture frame || return 1
  convert "$WORK/frame.ppm" -crop "${MARK_W}x${MARK_H}+$(((300 - MARK_W) / 2))+$(((330 - MARK_H) / 2))" \
    +repage "$WORK/under.ppm"
  convert "$WORK/under.ppm" "$WORK/mark.png" -compose over -composite "$WORK/marked.ppm"
  MISMATCH=$(compare -metric AE -fuzz 12% "$WORK/under.ppm" "$WORK/marked.ppm" null: 2>&1 || true)
  MISMATCH=${MISMATCH%% *}
}
mark_shown() { mark_mismatches && [ "$MISMATCH" -le $((MARK_PIXELS / 100)) ]; }
mark_gone() { mark_mismatches && [ "$MISMATCH" -ge $((MARK_PIXELS / 2)) ]; }

other_is_active() {
  local id
  id=$(game_windows "$1")
  [ -n "$id" ] && [ "$(active_window)" = "$id" ]
}
# xmessage does not give its process id to the window; its instance name is ours.
other_program_shown() {
  OTHER=$(xdotool search --onlyvisible --classname "^kavrel-other\$" 2>/dev/null | head -n1)
  [ -n "$OTHER" ]
}

caption_is() { [ "$(xdotool getwindowname "$MAIN" 2>/dev/null)" = "$1" ]; }
paused() { caption_is "KAVREL - Paused"; }
running() { caption_is "KAVREL"; }

zoom_and_fullscreen_in_a_game() {
  # Away from the middle, where the enemy's first shots fall: Left stays
  # held through both changes of size and takes the craft to the left edge,
  # and from there a few steps at each size keep it near.
  start_main_window
  new_game
  key_down Left
  wait_for "the craft banking left" craft_left_of 121
  zoom_to ctrl+plus 2
  zoom_to ctrl+plus 3
  wait_for "the craft at the left edge" craft_left_of 1
  key_up Left
  craft_keeps_moving Right
  key F11
  wait_for "the window over the whole screen" window_fills_screen
  craft_keeps_moving Left
  key F11
  wait_for "the window back at zoom 3" window_at_zoom 3
  craft_keeps_moving Right
}

pause_mark_appears_and_goes() {
  start_main_window
  mark_picture
  zoom_to ctrl+plus 2
  new_game
  craft_keeps_moving Left
  key p
  wait_for "the caption to say paused" paused
  wait_for "the pause mark" mark_shown
  craft_column || fail "no craft on the frozen frame"
  FROZEN=$CRAFT
  # The mark stays on the frozen frame through a change of size.
  zoom_to ctrl+plus 3
  wait_for "the pause mark at zoom 3" mark_shown
  key_down Right
  key p
  wait_for "the caption back" running
  wait_for "the pause mark gone" mark_gone
  # The game goes on from the frame it stood on: the craft at the frozen
  # column or steps of 2 to its right, never anywhere else.
  craft_column || fail "no craft after the resume"
  key_up Right
  [ "$CRAFT" -ge "$FROZEN" ] || fail "after the resume the craft is at $CRAFT, left of $FROZEN"
}

help_about_and_leaving_in_fullscreen() {
  start_main_window
  mark_picture
  key F11
  wait_for "the window over the whole screen" window_fills_screen
  for window in "p:Kavrel Help:Return" "a:About Kavrel:Escape"; do
    IFS=: read -r item title close <<<"$window"
    key alt+h "$item"
    wait_for "$title above the fullscreen window" other_is_active "$title"
    key "$close"
    wait_for "$title closed" window_hidden "$title"
    wait_for "the fullscreen window active again" main_is_active
    window_fills_screen || fail "no longer over the whole screen after $title"
  done
  # Leaving for another program pauses the game, as in a window.
  xmessage -name kavrel-other "another program" &
  OTHER_PID=$!
  wait_for "the other program's window" other_program_shown
  xdotool windowactivate "$MAIN"
  wait_for "the main window active" main_is_active
  new_game
  craft_keeps_moving Left
  running || fail "paused before leaving"
  xdotool windowactivate "$OTHER"
  wait_for "the caption to say paused" paused
  wait_for "the pause mark" mark_shown
  kill "$OTHER_PID"
}

case ${1:?case} in
  zoom_steps_from_one_to_three_and_back)
    start_main_window
    window_as_at_start || fail "the start window moved"
    play_area_picture one || fail "no play area at the start"
    zoom_to ctrl+plus 2
    same_picture two one "the play area at zoom 2 in whole blocks as at zoom 1"
    zoom_to ctrl+equal 3
    same_picture three one "the play area at zoom 3 in whole blocks as at zoom 1"
    # The window is centred again, frame and all: as far from the left as
    # from the right of the screen.
    [ $((WIN_X * 2 + WIN_W)) -eq "$SCREEN_W" ] || fail "zoom 3 not centred: x $WIN_X, width $WIN_W"
    # 4 x 330 does not fit 1080: nothing happens, so there is no condition
    # to wait for; give the key a moment, then look.
    key ctrl+plus
    sleep 0.5
    window_at_zoom 3 || fail "Ctrl+Plus at the largest zoom changed the window"
    zoom_to ctrl+minus 2
    key ctrl+0
    wait_for "the window as at the start" window_as_at_start
    same_picture back one "the play area back at zoom 1 as it was"
    ;;

  fullscreen_on_and_off)
    start_main_window
    play_area_picture one || fail "no play area at the start"
    zoom_to ctrl+plus 2
    geometry "$MAIN"
    WAS="$WIN_X $WIN_Y $WIN_W $WIN_H"
    for toggle in F11 alt+Return; do
      key "$toggle"
      wait_for "the window over the whole screen" window_fills_screen
      # The window may reach the screen's size a moment before it repaints.
      wait_for "black round the play area" black_round_the_play_area
      same_picture full one "the play area in fullscreen in whole blocks as at zoom 1"
      # Alt let go after Alt+Enter does not hand the keyboard to the menu bar,
      # whose first item would show it: its corner is the bar's own colour.
      shoot
      [ "$(pixels "2,2")" = "$(pixels "$((SCREEN_W - 2)),2")" ] ||
        fail "the menu bar took the keyboard after $toggle"
      key "$toggle"
      wait_for "the window back at zoom 2" window_at_zoom 2
      geometry "$MAIN"
      [ "$WIN_X $WIN_Y $WIN_W $WIN_H" = "$WAS" ] || fail "back from fullscreen at $WIN_X $WIN_Y, not $WAS"
    done
    ;;

  zoom_and_fullscreen_in_a_game)
    play_case zoom_and_fullscreen_in_a_game
    ;;

  pause_mark_appears_and_goes)
    play_case pause_mark_appears_and_goes
    ;;

  help_about_and_leaving_in_fullscreen)
    play_case help_about_and_leaving_in_fullscreen
    ;;

  *)
    fail "unknown case $1"
    ;;
esac
