#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The About box: one of it however often it is chosen, the three ways to
# close it, the System Info button against test registry hives, and the mail
# link handed to the desktop's handler.
source "$(dirname "$0")/lib.sh"
e2e_enter_xvfb "$@"

: "${KAVREL_SOURCE_DIR:?set KAVREL_SOURCE_DIR to the source tree}"
CONTACT=$(sed -n 's/.*kContactMail = "\(.*\)";/\1/p' "$KAVREL_SOURCE_DIR/ui/author_settings.h")
[ -n "$CONTACT" ] || fail "no contact address in the author settings"

about_shown() { window_shown "About Kavrel"; }
about_gone() { window_hidden "About Kavrel"; }
about_active() { ABOUT=$(game_windows "About Kavrel") && [ -n "$ABOUT" ] && [ "$(active_window)" = "$ABOUT" ]; }

open_about() {
  xdotool windowactivate "$MAIN" 2>/dev/null || true
  wait_for "the main window active" main_is_active
  key alt+h a
  wait_for "the About box active" about_active
}


# A stand-in program that notes its arguments in a marker file.
make_marker_program() {
  mkdir -p "$(dirname "$1")"
  printf '#!/bin/sh\nprintf "%%s|" "$#" "$@" > "%s"\n' "$2" >"$1"
  chmod +x "$1"
}

hive() {
  {
    echo "Windows Registry Editor Version 5.00"
    echo
    echo "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]"
    [ -n "$1" ] && echo "\"PATH\"=\"${1//\\/\\\\}\""
    echo
    echo "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]"
    [ -n "$2" ] && echo "\"MSINFO\"=\"${2//\\/\\\\}\""
    true
  } >"$WORK/hive.reg"
}

press_sys_info() { click_client "$ABOUT" $((284 + 41)) $((253 + 11)); }

marker_written() { [ -s "$WORK/marker" ]; }

start_with() {
  make_game_dir
  start_game "$@"
  past_splash
}

case ${1:?case} in
  one_about_box_closed_by_enter_escape_and_ok)
    start_with
    open_about
    skips_taskbar "$ABOUT" || fail "the About box has a task bar button"
    geometry "$ABOUT"
    [ "$WIN_W" -eq 382 ] && [ "$WIN_H" -eq 286 ] || fail "About box client ${WIN_W}x${WIN_H}"
    open_about
    [ "$(xdotool search --all --pid "$GAME_PID" --name '^About Kavrel$' | wc -l)" -eq 1 ] ||
      fail "more than one About box"
    # The main window's shortcuts belong to it alone.
    key ctrl+e F2
    sleep 0.3
    game_running || fail "Ctrl+E in the About box ended the program"
    # The About box covers most of the main window; the bottom rows, where a
    # game would show the craft (or its wreck, or a final screen), are clear.
    play_colours_are "155 314 $C_BG" "5 324 $C_BG" || fail "F2 in the About box started a game"
    about_active || fail "the About box lost the focus"
    for how in Return Escape ok; do
      case $how in
        ok) click_client "$ABOUT" $((283 + 42)) $((223 + 11)) ;;
        *) key "$how" ;;
      esac
      wait_for "the About box closed by $how" about_gone
      wait_for "the main window active after $how" main_is_active
      [ "$how" = ok ] || open_about
    done
    ;;
  sys_info_starts_the_program_the_registry_names)
    make_marker_program "$WORK/tools/system info" "$WORK/marker"
    hive "$WORK/tools/system info" ""
    start_with KAVREL_REGISTRY="$WORK/hive.reg"
    open_about
    press_sys_info
    wait_for "the tool to start" marker_written
    [ "$(cat "$WORK/marker")" = "0|" ] || fail "the tool got arguments: $(cat "$WORK/marker")"
    about_shown || fail "the About box went away"
    no_message_box || fail "a message was shown"
    ;;
  sys_info_from_the_folder_of_the_second_location)
    make_marker_program "$WORK/Shared/MSINFO32.EXE" "$WORK/marker"
    hive "" "$WORK/Shared"
    # With no first location in the hive, a system-information program on
    # PATH would stand in for it; this machine's programs must not.
    mkdir -p "$WORK/no-programs"
    start_with KAVREL_REGISTRY="$WORK/hive.reg" PATH="$WORK/no-programs"
    open_about
    press_sys_info
    wait_for "the tool to start" marker_written
    about_shown || fail "the About box went away"
    ;;
  sys_info_unavailable_shows_the_message)
    # The first location names nothing that exists; the second one would
    # work, but a value found in the first place is not second-guessed.
    make_marker_program "$WORK/Shared/MSINFO32.EXE" "$WORK/marker"
    hive "$WORK/no such tool" "$WORK/Shared"
    start_with KAVREL_REGISTRY="$WORK/hive.reg"
    open_about
    press_sys_info
    wait_for "the message box" message_box
    [ -n "${KAVREL_SHOTS:-}" ] && save_screen "$KAVREL_SHOTS/about-sysinfo-message.png"
    key Return
    wait_for "the message box to go" no_message_box
    about_shown || fail "the About box went away"
    marker_written && fail "the second location was tried"
    true
    ;;
  mail_label_hands_the_link_to_the_desktop)
    make_marker_program "$WORK/bin/xdg-open" "$WORK/marker"
    start_with PATH="$WORK/bin:$PATH"
    open_about
    click_client "$ABOUT" $((104 + 30)) $((192 + 8))
    wait_for "the mail link handed over" marker_written
    [ "$(cat "$WORK/marker")" = "1|mailto:$CONTACT|" ] || fail "xdg-open got: $(cat "$WORK/marker")"
    about_shown || fail "the About box went away"
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
