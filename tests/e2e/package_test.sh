#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages as a distribution and a user get them, built once by
# scripts/build-package into KAVREL_PACKAGE_DIR (the test package.build):
#   checks       lintian --pedantic on the .changes is quiet, the game is
#                hardened, the dependencies and the debugging symbols are there
#   installed    installed with dpkg into a private root, started by its
#                name as the menu starts it, as nobody and as the user, up to
#                its main window; it writes nothing into its installation, and
#                removing it leaves no file behind
#   autopkgtest  the package's own test (debian/tests) run against the
#                private installation
# The private root has its own dpkg database: the machine's own is never
# read or written, and an installed kavrel does not matter.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
: "${KAVREL_PACKAGE_DIR:?set KAVREL_PACKAGE_DIR to the folder of the built packages}"
: "${KAVREL_VERSION:?set KAVREL_VERSION to the version the build names}"

ARCH=$(dpkg --print-architecture)
DEB="$KAVREL_PACKAGE_DIR/kavrel_${KAVREL_VERSION}_$ARCH.deb"
DBGSYM="$KAVREL_PACKAGE_DIR/kavrel-dbgsym_${KAVREL_VERSION}_$ARCH.deb"
CHANGES="$KAVREL_PACKAGE_DIR/kavrel_${KAVREL_VERSION}_$ARCH.changes"
for file in "$DEB" "$DBGSYM" "$CHANGES"; do
  [ -f "$file" ] || fail "no $(basename "$file") in $KAVREL_PACKAGE_DIR: $(ls "$KAVREL_PACKAGE_DIR" 2>&1)"
done

# dpkg on the private root $ROOT, with its own database and no log; a user
# other than root installs files of their own there.
private_dpkg() {
  local as_user=()
  [ "$(id -u)" -eq 0 ] || as_user=(--force-not-root)
  dpkg --root="$ROOT" --log=/dev/null --force-depends "${as_user[@]}" "$@"
}

install_privately() {
  ROOT="$WORK/root"
  mkdir -p "$ROOT/var/lib/dpkg/updates" "$ROOT/var/lib/dpkg/info"
  : >"$ROOT/var/lib/dpkg/status"
  chmod 755 "$WORK"
  private_dpkg -i "$DEB" >"$WORK/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$WORK/dpkg.log")"
  GAME="$ROOT/usr/games/kavrel"
  DATA="$(cd "$ROOT/usr/share/games/kavrel" && pwd -P)"
}

# The cases that need no X server of their own still get a folder of their own.
work_without_display() {
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/kavrel-e2e.XXXXXX")
  trap 'rc=$?; [ $rc -eq 0 ] && rm -rf "$WORK"; exit $rc' EXIT
}

case ${1:?case} in
  checks)
    work_without_display
    lintian_out=$(lintian --pedantic --display-info --show-overrides --no-cfg "$CHANGES" 2>&1 | grep -v 'running with root privileges' || true)
    problems=$(grep -E '^[EW]: ' <<<"$lintian_out" || true)
    [ -z "$problems" ] || fail "lintian: $problems"
    note "lintian: ${lintian_out:-nothing to say}"
    dpkg-deb -f "$DEB" Depends | grep -q libqt6widgets6 || fail "dependencies not computed: $(dpkg-deb -f "$DEB" Depends)"
    [ "$(dpkg-deb -f "$DEB" Version)" = "$KAVREL_VERSION" ] || fail "the package is version $(dpkg-deb -f "$DEB" Version)"
    mkdir "$WORK/deb" "$WORK/dbgsym"
    dpkg-deb -x "$DEB" "$WORK/deb"
    dpkg-deb -x "$DBGSYM" "$WORK/dbgsym"
    # Debian 12's C start files carry no control-flow marks, so the linker
    # can mark no program of it as protected, however it was compiled.
    hardening-check --nocfprotection "$WORK/deb/usr/games/kavrel" || fail "hardening-check"
    build_id=$(readelf -n "$WORK/deb/usr/games/kavrel" | sed -n 's/^ *Build ID: *//p')
    [ -f "$WORK/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" ] ||
      fail "the -dbgsym package has no symbols for build id $build_id"
    ;;
  installed)
    e2e_enter_xvfb "$@"
    install_privately
    mapfile -t package_files < <(private_dpkg -L kavrel)
    [ -x "$GAME" ] || fail "no usr/games/kavrel"
    [ "$(grep '^Exec=' "$ROOT/usr/share/applications/$DESKTOP_ID.desktop")" = "Exec=kavrel" ] ||
      fail "the menu entry does not start kavrel"
    # Runs the installed game by its name as the menu does, up to its main
    # window, and ends it; nothing in the installation may be new or changed.
    play_once() {
      new_home
      local stamp="$WORK/stamp"
      touch "$stamp"
      start_installed kavrel PATH="$ROOT/usr/games:/usr/bin:/bin"
      past_splash
      check_cache "$DATA"
      if [ -n "${KAVREL_SHOTS:-}" ]; then
        save_screen "$KAVREL_SHOTS/installed-package${AS_NOBODY:+-as-nobody}.png"
      fi
      exit_quietly
      local written
      written=$(find "$ROOT/usr" -newer "$stamp")
      [ -z "$written" ] || fail "written into the installation: $written"
    }
    # Only root can start it as another user.
    if [ "$(id -u)" -eq 0 ]; then AS_NOBODY=1 play_once; fi
    play_once
    private_dpkg --purge kavrel >"$WORK/dpkg.log" 2>&1 || fail "dpkg --purge: $(cat "$WORK/dpkg.log")"
    left=()
    for path in "${package_files[@]}"; do
      # Folders such as usr/share/icons stay for others; files must all go.
      if [ -e "$ROOT$path" ] && [ ! -d "$ROOT$path" ]; then left+=("$path"); fi
    done
    for folder in /usr/share/games/kavrel /usr/share/doc/kavrel; do
      [ ! -e "$ROOT$folder" ] || left+=("$folder")
    done
    [ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
    state=$(dpkg-query --admindir="$ROOT/var/lib/dpkg" -W -f='${db:Status-Status}' kavrel 2>/dev/null || true)
    case $state in
      "" | not-installed) ;;
      *) fail "dpkg still holds the package: $state" ;;
    esac
    ;;
  autopkgtest)
    work_without_display
    install_privately
    KAVREL_GAME="$GAME" "$KAVREL_SOURCE_DIR/debian/tests/starts-in-xvfb" || fail "debian/tests/starts-in-xvfb"
    ;;
  *) fail "no such case: $1" ;;
esac
note "passed"
