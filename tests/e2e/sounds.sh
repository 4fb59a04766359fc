#!/usr/bin/env bash
# The program's sounds on both desktop platforms: the sound tests of the
# widget test program, run on X11 (Xvfb) and on Wayland (a headless Weston),
# each with the platform forced, so that neither can fall back to the other.
# Each sound must reach the audio layer (the tests' own file device), not the
# platform's beep, which Wayland lacks.
#
#   sounds.sh UI_TESTS ARTIFACTS_FOLDER
set -euo pipefail
# shellcheck source=e2elib.sh
source "$(dirname "$0")/e2elib.sh"

fail() {
  printf 'sounds: FAIL: %s\n' "$*" >&2
  exit 1
}

[ $# -eq 2 ] || fail "usage: $0 UI_TESTS ARTIFACTS_FOLDER"
tests=$1
artifacts=$2
missing=()
for tool in xvfb-run weston timeout; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
# A missing tool is a broken test machine, not a reason to skip.
[ ${#missing[@]} -eq 0 ] || fail "missing: ${missing[*]}"
rm -rf "$artifacts"
mkdir -p "$artifacts"

weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && stop_pid "$weston_pid"
}
trap cleanup EXIT
trap 'dump_logs "$artifacts"' ERR

echo "sounds: on X11"
timeout 120 xvfb-run -a env QT_QPA_PLATFORM=xcb "$tests" --gtest_filter='SoundPlayerTest.*' \
  >"$artifacts/x11.log" 2>&1 || { dump_logs "$artifacts"; fail "on X11"; }

echo "sounds: on Wayland"
runtime="$artifacts/runtime"
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=wayland-sounds >"$artifacts/weston.log" 2>&1 &
weston_pid=$!
for ((i = 0; i < 100; i++)); do
  [ -S "$runtime/wayland-sounds" ] && break
  sleep 0.1
done
[ -S "$runtime/wayland-sounds" ] || { dump_logs "$artifacts"; fail "weston did not start"; }
timeout 120 env -u DISPLAY WAYLAND_DISPLAY=wayland-sounds QT_QPA_PLATFORM=wayland "$tests" \
  --gtest_filter='SoundPlayerTest.*' >"$artifacts/wayland.log" 2>&1 || { dump_logs "$artifacts"; fail "on Wayland"; }
grep -q 'PASSED' "$artifacts/wayland.log" || fail "on Wayland: no test ran"
echo "sounds: PASS"
