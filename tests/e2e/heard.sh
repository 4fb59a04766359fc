#!/usr/bin/env bash
# What assistive tools are told, recorded inside the program: the tests named
# *Heard.* of each test program, on a virtual X display with a session bus and
# an accessibility bus of their own. There Qt's bridge to assistive tools is
# live, so every event the widgets give it reaches the tests' recorder (Qt's
# offscreen platform, which the other tests use, has no such bridge).
#
#   heard.sh ARTIFACTS_FOLDER TEST_PROGRAM...
#
# Each program's output goes to ARTIFACTS_FOLDER/<program>.log.
set -euo pipefail
# shellcheck source=e2elib.sh
source "$(dirname "$0")/e2elib.sh"

fail() {
  printf 'heard: FAIL: %s\n' "$*" >&2
  exit 1
}

if [ "${1:-}" != --inside ]; then
  [ $# -ge 2 ] || fail "usage: $0 ARTIFACTS_FOLDER TEST_PROGRAM..."
  missing=()
  for tool in dbus-run-session dbus-send xvfb-run Xvfb xauth timeout; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  [ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
  # A missing tool is a broken test machine, not a reason to skip.
  [ ${#missing[@]} -eq 0 ] || fail "missing: ${missing[*]} (scripts/install-deps installs them)"
  rm -rf "$1"
  mkdir -p "$1"
  artifacts=$(cd "$1" && pwd)
  shift
  work=$(mktemp -d /tmp/bqheard.XXXXXX)
  trap 'rm -rf "$work"' EXIT
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config HOME=$work
  export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  unset WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
  status=0
  timeout -k 10 240 dbus-run-session -- \
    xvfb-run -a -e "$artifacts/xvfb.log" -s "-screen 0 1280x1024x24 -nolisten tcp" \
    bash "$0" --inside "$artifacts" "$@" || status=$?
  [ "$status" -ne 124 ] || echo "heard: FAIL: the run did not end within 240s" >&2
  [ "$status" -eq 0 ] || dump_logs "$artifacts"
  exit "$status"
fi

# ---- on the virtual display, on the run's own session bus ---------------------

shift
artifacts=$1
shift
# The accessibility bus, started by the session bus on this first question,
# is up before the first program asks for it.
up=
for ((i = 0; i < 100; i++)); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >"$artifacts/a11y-bus.log" 2>&1; then
    up=1
    break
  fi
  sleep 0.1
done
[ -n "$up" ] || fail "the accessibility bus did not start"

for program in "$@"; do
  log="$artifacts/$(basename "$program").log"
  echo "heard: $(basename "$program")"
  timeout 120 "$program" --gtest_filter='*Heard.*' >"$log" 2>&1 || fail "$(basename "$program") (see $log)"
  grep -q '^\[  PASSED  \] [1-9]' "$log" || fail "$(basename "$program"): no test ran"
done
echo "heard: PASS"
