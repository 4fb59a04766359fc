#!/usr/bin/env bash
# What a screen reader gets of the card: the built program and the practice
# world over the real socket, on a virtual X display, with a session bus and
# an accessibility bus of the test's own, read by a real AT-SPI client
# (screen_reader.py, on pyatspi).
#
#   screen_reader.sh PROGRAM WORLD ARTIFACTS_FOLDER
#
# What the client heard goes to ARTIFACTS_FOLDER/heard.txt, the programs'
# logs beside it. Every process started here is ended on exit; the whole run
# is bounded by SCREEN_READER_TIME_LIMIT seconds (default 240).
set -euo pipefail
# shellcheck source=e2elib.sh
source "$(dirname "$0")/e2elib.sh"

fail() {
  printf 'screen-reader: FAIL: %s\n' "$*" >&2
  exit 1
}

if [ "${1:-}" != --inside ]; then
  [ $# -eq 3 ] || fail "usage: $0 PROGRAM WORLD ARTIFACTS_FOLDER"
  missing=()
  for tool in dbus-run-session xvfb-run Xvfb xauth xdotool python3 timeout; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  # Debian's own Python, where python3-pyatspi installs (not one of the user's own).
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
  [ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
  # A missing tool is a broken test machine, not a reason to skip.
  [ ${#missing[@]} -eq 0 ] || fail "missing: ${missing[*]} (scripts/install-deps installs them)"
  [ -x "$1" ] || fail "no program at $1"
  [ -x "$2" ] || fail "no practice world at $2"

  mkdir -p "$3"
  artifacts=$(cd "$3" && pwd)
  rm -f "$artifacts"/*.log "$artifacts"/*.txt
  work=$(mktemp -d /tmp/bqsr.XXXXXX)
  trap 'rm -rf "$work"' EXIT
  mkdir -m 700 "$work/runtime"
  mkdir "$work/config"
  # A settings file means no first-run welcome box.
  printf '1,"500"\r\n' >"$work/config/BingoQivCard"

  export SR_PROGRAM=$1 SR_WORLD=$2 SR_ARTIFACTS=$artifacts SR_WORK=$work
  export SR_WORLDCTL
  SR_WORLDCTL=$(cd "$(dirname "$0")/../../scripts" && pwd)/worldctl
  export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config HOME=$work
  export BINGOQIV_WORLDSAPI=$work/runtime/worldsapi.sock
  # The card on X11, its accessibility bridge on whether or not a screen reader runs.
  export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  unset WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS NO_AT_BRIDGE

  limit=${SCREEN_READER_TIME_LIMIT:-240}
  status=0
  timeout -k 10 "$limit" dbus-run-session -- \
    xvfb-run -a -e "$work/xvfb.log" -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" --inside || status=$?
  [ "$status" -ne 124 ] || echo "screen-reader: FAIL: the test did not end within ${limit}s" >&2
  cp "$work"/*.log "$artifacts"/ 2>/dev/null || true
  [ "$status" -eq 0 ] || dump_logs "$work"
  exit "$status"
fi

# ---- on the virtual display, on the test's own session bus -------------------

work=$SR_WORK
world_pid=
program_pid=

cleanup() {
  [ -z "$program_pid" ] || stop_pid "$program_pid"
  [ -z "$world_pid" ] || stop_pid "$world_pid"
}
trap cleanup EXIT

wait_until() { # seconds, description, command...: polls until the command succeeds
  local until_s=$((SECONDS + $1)) what=$2
  shift 2
  until "$@"; do
    [ "$SECONDS" -lt "$until_s" ] || fail "waited for $what"
    sleep 0.2
  done
}
world() { timeout 10 python3 "$SR_WORLDCTL" "$@"; }
status_has() { world status | grep -qF -- "$1"; }

"$SR_WORLD" --interval 0 --game "1 Line" --caller Caller </dev/null >"$work/world.log" 2>&1 &
world_pid=$!
wait_until 30 "the practice world to listen" world --probe

"$SR_PROGRAM" >"$work/program.log" 2>&1 &
program_pid=$!
wait_until 30 "the card to register with the world" status_has 'Card program: registered as "Bingo Qiv"'

timeout 180 /usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$SR_WORLDCTL" "$SR_ARTIFACTS"
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/program.log"; then
  fail "a sanitizer reported an error in the card program"
fi
