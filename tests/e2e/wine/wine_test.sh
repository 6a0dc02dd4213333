#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cases of the Windows build under Wine that the Linux scripts cannot share:
# the scrolling background, and what the About box finds in the real
# registry and hands to the system (set up with `wine reg add`).
source "$(dirname "$0")/../lib.sh"
e2e_enter_xvfb "$@"

: "${KAVREL_MARKER_PROGRAM:?set KAVREL_MARKER_PROGRAM to the built marker program}"
: "${KAVREL_SOURCE_DIR:?set KAVREL_SOURCE_DIR to the source tree}"

reg_add() { wine_in_case reg add "$1" /v "$2" /t REG_SZ /d "$3" /f >/dev/null; }

marker_written() { [ -s "$WORK/marker" ]; }

about_shown() { window_shown "About Kavrel"; }
# While another program comes and goes, Wine may take the About box off the
# screen for a moment as it restacks its windows; it must be back and open.
about_stays() { wait_for "the About box open after the other program" about_shown; }
about_active() { ABOUT=$(game_windows "About Kavrel") && [ -n "$ABOUT" ] && [ "$(active_window)" = "$ABOUT" ]; }
open_about() {
  key alt+h a
  wait_for "the About box active" about_active
}
press_sys_info() { click_client "$ABOUT" $((284 + 41)) $((253 + 11)); }

start_past_splash() {
  make_game_dir
  start_game KAVREL_MARKER="$(game_file_name "$WORK/marker")"
  past_splash
}

# Bands of 40 rows across the first column: the colour at one point of the
# play area changes every 40 frames while the background scrolls.
C_BAND_A="0 0 160"
C_BAND_B="230 230 230"
striped_background() {
  local args=() top
  for ((top = 0; top < 612; top += 80)); do
    args+=(-fill "$(rgb "$C_BAND_B")" -draw "rectangle 0,$((top + 40)) 299,$((top + 79))")
  done
  convert -size 600x612 "xc:$(rgb "$C_BAND_A")" "${args[@]}" \
    -fill "$(rgb "$C_LOST")" -draw "rectangle 300,0 599,281" \
    -fill "$(rgb "$C_FINAL")" -draw "rectangle 300,282 599,611" \
    -quality 100 -sampling-factor 1x1 "$GAME_DIR/bg.jpg"
}
band_at() { play_colour_is 5 200 "$1"; }

case ${1:?case} in
  splash_stays_on_keys_without_a_character)
    make_game_dir
    start_game
    wait_for_splash_with_the_keyboard
    skips_taskbar "$SPLASH" || fail "the splash window has a task bar button"
    geometry "$SPLASH"
    [ "$WIN_W" -eq 397 ] && [ "$WIN_H" -eq 278 ] || fail "splash client ${WIN_W}x${WIN_H}"
    key Left Right Up Down F1 F5 shift ctrl alt+a alt+Return alt+Escape
    # Nothing is supposed to happen, so there is no condition to wait for;
    # give the events a moment to arrive, then look.
    sleep 0.5
    splash_shown || fail "a key without a character closed the splash"
    main_window_shown && fail "the main window came up"
    true
    ;;
  new_game_scrolls_the_background)
    make_game_dir
    striped_background
    start_game
    past_splash
    key F2
    # Out of the first enemy shot's way, as the game cases do.
    key_down Left
    for band in "$C_BAND_A" "$C_BAND_B" "$C_BAND_A" "$C_BAND_B"; do
      wait_for "the band $band passing" band_at "$band"
    done
    key_up Left
    ;;
  sys_info_starts_the_program_the_registry_names)
    # A blank in the name: the value names one program, not a command line.
    mkdir -p "$WORK/tools"
    cp "$KAVREL_MARKER_PROGRAM" "$WORK/tools/system info.exe"
    reg_add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' PATH "$(game_file_name "$WORK/tools/system info.exe")"
    start_past_splash
    open_about
    press_sys_info
    wait_for "the tool to start" marker_written
    [ "$(cat "$WORK/marker")" = "0|" ] || fail "the tool got arguments: $(cat "$WORK/marker")"
    about_stays
    no_message_box || fail "a message was shown"
    ;;
  sys_info_names_a_missing_program)
    # The second location would work, but a value found in the first place
    # is not second-guessed.
    mkdir -p "$WORK/Shared"
    cp "$KAVREL_MARKER_PROGRAM" "$WORK/Shared/MSINFO32.EXE"
    reg_add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' PATH "$(game_file_name "$WORK/no such tool.exe")"
    reg_add 'HKLM\SOFTWARE\Microsoft\Shared Tools Location' MSINFO "$(game_file_name "$WORK/Shared")"
    start_past_splash
    open_about
    press_sys_info
    wait_for "the message box" message_box
    [ -n "${KAVREL_SHOTS:-}" ] && save_screen "$KAVREL_SHOTS/wine-sysinfo-message.png"
    key Return
    wait_for "the message box to go" no_message_box
    about_stays
    marker_written && fail "the second location was tried"
    true
    ;;
  mail_label_hands_the_link_to_the_system)
    contact=$(sed -n 's/.*kContactMail = "\(.*\)";/\1/p' "$KAVREL_SOURCE_DIR/ui/author_settings.h")
    [ -n "$contact" ] || fail "no contact address in the author settings"
    cp "$KAVREL_MARKER_PROGRAM" "$WORK/mailer.exe"
    reg_add 'HKCR\mailto\shell\open\command' "" "\"$(game_file_name "$WORK/mailer.exe")\" \"%1\""
    start_past_splash
    open_about
    click_client "$ABOUT" $((104 + 30)) $((192 + 8))
    wait_for "the mail link handed over" marker_written
    [ "$(cat "$WORK/marker")" = "1|mailto:$contact|" ] || fail "the mailer got: $(cat "$WORK/marker")"
    about_stays
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
