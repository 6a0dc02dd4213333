# SPDX-License-Identifier: MIT
# The one wait of the end-to-end scripts, sourced by them. The caller gives
# fail (which reports and exits) and may set E2E_LIMIT.
E2E_LIMIT=${E2E_LIMIT:-40}      # seconds a condition may take to come true

# wait_for DESCRIPTION COMMAND...: polls until the command succeeds. When
# ABORT_IF names a check and it comes true while waiting, gives up at once
# with status 3 (a game lost before the case was done, for instance).
ABORT_IF=
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + E2E_LIMIT))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "waited ${E2E_LIMIT}s for: $what"
    if [ -n "$ABORT_IF" ] && $ABORT_IF; then
      echo "-- gave up waiting for: $what" >&2
      exit 3
    fi
    sleep 0.05
  done
}
