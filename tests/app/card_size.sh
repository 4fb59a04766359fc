#!/usr/bin/env bash
# The card's size as the built program takes it, on a virtual display with
# the practice world running: the size its preferences keep scales the whole
# window from the start; the very first start, on a desktop whose font is
# 16 pt (a KDE desktop's settings file, which the toolkit's KDE theme reads),
# keeps 150 % and opens at 100 %, and the start after it opens at 150 %.
#
#   card_size.sh PROGRAM WORLD
set -euo pipefail

fail() {
  printf 'FAIL %s\n' "$*" >&2
  exit 1
}

if [ "${1:-}" != --inside-x ]; then
  [ $# -eq 2 ] || fail "usage: $0 PROGRAM WORLD"
  for tool in xvfb-run xauth Xvfb xdotool timeout; do
    # A missing tool is a broken test machine, not a reason to skip.
    command -v "$tool" >/dev/null 2>&1 || fail "missing $tool (scripts/install-deps installs it)"
  done
  export CS_PROGRAM=$1 CS_WORLD=$2
  unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_QPA_PLATFORMTHEME KDE_SESSION_VERSION KDE_FULL_SESSION
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" bash "$0" --inside-x
fi

work=$(mktemp -d /tmp/bqcs.XXXXXX)
world_pid=
card_pid=
cleanup() {
  for pid in $card_pid $world_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
mkdir "$work/config"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config BINGOQIV_WORLDSAPI=$work/runtime/worldsapi.sock
export QT_QPA_PLATFORM=xcb
# A settings file means no first-run welcome box.
printf '1,"500"\r\n' >"$work/config/BingoQivCard"
preferences=$work/config/BingoQivCard-card.conf

"$CS_WORLD" --interval 0 </dev/null >"$work/world.log" 2>&1 &
world_pid=$!
for _ in $(seq 100); do
  "$CS_PROGRAM" --probe-world && break
  sleep 0.1
done
"$CS_PROGRAM" --probe-world || fail "the practice world does not answer: $(cat "$work/world.log")"

failures=0
# Starts the card, waits for its window and tells its width; the card is ended after.
opened_width() { # environment assignments...
  env "$@" "$CS_PROGRAM" >"$work/card.log" 2>&1 &
  card_pid=$!
  local window WIDTH=0 HEIGHT X Y SCREEN WINDOW
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$card_pid" --name '^Bingo Qiv - ' | head -n 1) || true
  [ -z "$window" ] || eval "$(timeout 10 xdotool getwindowgeometry --shell "$window")"
  kill "$card_pid" 2>/dev/null || true
  wait "$card_pid" 2>/dev/null || true
  card_pid=
  echo "$WIDTH"
}
expect() { # name width-wanted width-seen size-kept-wanted
  local kept
  kept=$(sed -n 's/^size=//p' "$preferences" 2>/dev/null)
  if [ "$3" != "$2" ] || [ "$kept" != "$4" ]; then
    printf 'FAIL %s: the window is %s wide, not %s, and the kept size %s, not %s\n' "$1" "$3" "$2" "${kept:-none}" "$4"
    sed 's/^/    card: /' "$work/card.log"
    failures=$((failures + 1))
  else
    printf 'ok   %s\n' "$1"
  fi
}

for size in 100 150 200; do
  printf '[card]\nsize=%s\n' "$size" >"$preferences"
  expect "kept at $size %" $((346 * size / 100)) "$(opened_width)" "$size"
done

rm "$preferences"
printf '[General]\nfont=DejaVu Sans,16,-1,5,50,0,0,0,0,0\n' >"$work/config/kdeglobals"
kde=(QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true)
expect "the first start on a 16 pt desktop" 346 "$(opened_width "${kde[@]}")" 150
expect "the start after it" 519 "$(opened_width "${kde[@]}")" 150

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
