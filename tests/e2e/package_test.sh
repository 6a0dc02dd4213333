#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a user gets it: built with CPack, checked by
# lintian, installed with dpkg, started from the menu's command as an
# ordinary user and as root until the main window shows, then removed. The
# game writes nothing under /usr, and no file of the package stays behind.
# Needs root; leaves the machine as it found it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
: "${KAVREL_BUILD_DIR:?set KAVREL_BUILD_DIR to the build tree}"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing a package needs root"
  exit 77
fi
for tool in dpkg cpack lintian; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
e2e_enter_xvfb "$@"

installed_by_us=
remove_package() {
  [ -n "$installed_by_us" ] || return 0
  dpkg --purge kavrel >/dev/null 2>&1 || true
  installed_by_us=
}
trap 'rc=$?; remove_package; (exit $rc); e2e_cleanup' EXIT

package_state() { dpkg-query -W -f='${db:Status-Status}' kavrel 2>/dev/null || true; }
case $(package_state) in
  "" | not-installed) ;;
  *) fail "a package named kavrel is on this machine already ($(package_state)); this test would replace it" ;;
esac

# Built afresh into a folder of the test's own, from the build tree.
(cd "$WORK" && cpack -G DEB --config "$KAVREL_BUILD_DIR/CPackConfig.cmake" -B "$WORK/deb" >"$WORK/cpack.log" 2>&1) ||
  fail "cpack: $(cat "$WORK/cpack.log")"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$KAVREL_BUILD_DIR/CPackConfig.cmake")
deb="$WORK/deb/kavrel_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$WORK/deb")"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "dependencies not computed: $(dpkg-deb -f "$deb" Depends)"

errors=$(lintian --no-cfg "$deb" 2>&1 | grep '^E:' || true)
[ -z "$errors" ] || fail "lintian: $errors"

dpkg -i "$deb" >/dev/null || fail "dpkg -i failed"
installed_by_us=1
mapfile -t package_files < <(dpkg -L kavrel)
[ -x /usr/games/kavrel ] || fail "no /usr/games/kavrel"
[ "$(grep '^Exec=' "/usr/share/applications/$DESKTOP_ID.desktop")" = "Exec=kavrel" ] ||
  fail "the menu entry does not start kavrel"

# Runs the installed game by its name as the menu does, up to its main window,
# and ends it; nothing under /usr may be new or changed afterwards.
play_once() {
  new_home
  local stamp="$WORK/stamp"
  touch "$stamp"
  start_installed kavrel PATH="/usr/games:/usr/bin:/bin"
  past_splash
  check_cache /usr/share/games/kavrel
  if [ -n "${KAVREL_SHOTS:-}" ]; then
    save_screen "$KAVREL_SHOTS/installed-package${AS_NOBODY:+-as-nobody}.png"
  fi
  exit_quietly
  local written
  written=$(find /usr -xdev -newer "$stamp" 2>/dev/null || true)
  [ -z "$written" ] || fail "written under /usr: $written"
}
AS_NOBODY=1 play_once
play_once

dpkg -r kavrel >/dev/null || fail "dpkg -r failed"
left=()
for path in "${package_files[@]}"; do
  # Folders such as /usr/share/icons stay for others; files must all go.
  if [ -e "$path" ] && [ ! -d "$path" ]; then left+=("$path"); fi
done
for folder in /usr/share/games/kavrel /usr/share/doc/kavrel; do
  [ ! -e "$folder" ] || left+=("$folder")
done
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
case $(package_state) in
  "" | not-installed) ;;
  *) fail "dpkg still holds the package: $(package_state)" ;;
esac
installed_by_us=
note "passed"
