#!/usr/bin/env bash
# The card program's command line, as a shell or a launcher meets it: --help
# and --version print and end with 0 with no display (neither DISPLAY nor
# WAYLAND_DISPLAY nor QT_QPA_PLATFORM set) and no world; --probe-world tells
# whether a world answers; an unknown option is refused before any window.
#
#   commandline.sh PROGRAM WORLD VERSION
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: $0 PROGRAM WORLD VERSION" >&2; exit 2; }
program=$1 world_exe=$2 version=$3
work=$(mktemp -d /tmp/bqcli.XXXXXX)
world_pid=
cleanup() {
  [ -z "$world_pid" ] || { kill "$world_pid" 2>/dev/null || true; wait "$world_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
socket=$work/runtime/worldsapi.sock
failures=0

# args... -> sets out (stdout and stderr) and status; no display, no world unless started
run() {
  status=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/config" BINGOQIV_WORLDSAPI="$socket" timeout 20 "$@" 2>&1) || status=$?
}

check() { # name expected-status grep-pattern... (each must match the output)
  local name=$1 expected=$2 pattern
  shift 2
  if [ "$status" -ne "$expected" ]; then
    printf 'FAIL %s: exit %s, not %s; output:\n%s\n' "$name" "$status" "$expected" "$out"
    failures=$((failures + 1))
    return
  fi
  for pattern in "$@"; do
    if ! grep -qE -- "$pattern" <<<"$out"; then
      printf 'FAIL %s: no line matches %s; output:\n%s\n' "$name" "$pattern" "$out"
      failures=$((failures + 1))
      return
    fi
  done
  printf 'ok   %s\n' "$name"
}

version_line="^Bingo Qiv Card ${version//./\\.}\$"
run "$program" --version
check "--version" 0 "$version_line"
run "$program" -v
check "-v" 0 "$version_line"
run "$program" --help
check "--help" 0 '^Usage: .*bingoqivcard' '--version' '--probe-world' 'BINGOQIV_WORLDSAPI' 'bingoqivcard-practice'
run "$program" -h --probe-world
check "-h wins over the rest" 0 '^Usage: '
run "$program" --probe-world
check "--probe-world without a world" 1

"$world_exe" --interval 0 --endpoint "$socket" </dev/null >"$work/world.log" 2>&1 &
world_pid=$!
for _ in $(seq 100); do
  [ -S "$socket" ] && break
  sleep 0.1
done
run "$program" --probe-world
check "--probe-world with a world" 0

# The toolkit takes its own options first; anything else is refused.
status=0
out=$(env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
  BINGOQIV_WORLDSAPI="$work/nobody.sock" timeout 20 "$program" --no-such-option 2>&1) || status=$?
check "an unknown option" 2 'no-such-option' "--help"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
