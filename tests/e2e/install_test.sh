#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` lays out the runnable folder, the launcher, the desktop
# entry and the icons, and the launcher finds the game.
set -euo pipefail
: "${KAVREL_BUILD_DIR:?set KAVREL_BUILD_DIR to the build tree}"

fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$(mktemp -d "${TMPDIR:-/tmp}/kavrel install.XXXXXX")  # a blank in the path on purpose
trap 'chmod -R u+w "$prefix" 2>/dev/null; rm -rf "$prefix" "${home:-}" "${ro_home:-}"' EXIT
cmake --install "$KAVREL_BUILD_DIR" --prefix "$prefix" >/dev/null

for file in kavrel bg.jpg Kavrel.jpg "Kavrel mask.jpg" Fire.wav crash.wav; do
  [ -f "$prefix/lib/kavrel/$file" ] || fail "lib/kavrel/$file not installed"
done
[ -x "$prefix/bin/kavrel" ] || fail "no launcher bin/kavrel"
entry="$prefix/share/applications/kavrel.desktop"
[ -f "$entry" ] || fail "no desktop entry"
grep -qx "Exec=\"$prefix/bin/kavrel\"" "$entry" || fail "Exec line: $(grep '^Exec' "$entry")"
grep -qx "Icon=kavrel" "$entry" || fail "no Icon=kavrel"
icons=$(find "$prefix/share/icons/hicolor" -path '*/apps/kavrel.png' | wc -l)
[ "$icons" -ge 1 ] || fail "no hicolor icons"

# Without a display the game answers in one line; through the launcher that
# proves the launcher found and started it.
run_launcher() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$1" XDG_DATA_HOME= \
    "$prefix/bin/kavrel" 2>&1 || true
}
home=$(mktemp -d)
out=$(run_launcher "$home")
[ "$(grep -c . <<<"$out")" -eq 1 ] || fail "launcher output: $out"
[ ! -e "$home/.local/share/kavrel" ] || fail "a writable install was copied"

# A folder the user cannot write to: the launcher runs a private copy. Root
# writes anywhere, so as root the launcher runs as nobody instead.
ro_home=$(mktemp -d)
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$prefix"
  chown nobody "$ro_home"
  out=$(setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$ro_home" XDG_DATA_HOME= \
    "$prefix/bin/kavrel" 2>&1 || true)
else
  chmod a-w "$prefix/lib/kavrel"
  out=$(run_launcher "$ro_home")
fi
copy="$ro_home/.local/share/kavrel"
[ -x "$copy/kavrel" ] || fail "no private copy from a read-only install: $out"
for file in bg.jpg Kavrel.jpg "Kavrel mask.jpg" Fire.wav crash.wav; do
  [ -f "$copy/$file" ] || fail "the private copy lacks $file"
done
[ "$(grep -c . <<<"$out")" -eq 1 ] || fail "the private copy did not start: $out"
echo "-- passed"
