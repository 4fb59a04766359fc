#!/usr/bin/env bash
# The practice launcher (bingoqivcard-practice) with no world running yet, on
# a virtual display of 1024 x 768, with the real practice world and a
# stand-in card that notes what it was given and whether a world answered it:
#
# - whatever the terminal does (fails at once, never runs the world, runs it
#   at once or after handing it on),
#   the card meets a world, learns the room's log from the launcher, the log
#   lies under $XDG_STATE_HOME and holds the world's words, and the world is
#   stopped when the card ends;
# - a terminal of xterm's kind opens to the left of the card's place at each
#   card size; another kind is not told where;
# - a world that does not start is told in a box naming the practice world and
#   its log, and no card starts.
#
#   practice_launcher.sh PROGRAM WORLD LAUNCHER
set -euo pipefail

fail() {
  printf 'FAIL %s\n' "$*" >&2
  exit 1
}

if [ "${1:-}" != --inside-x ]; then
  [ $# -eq 3 ] || fail "usage: $0 PROGRAM WORLD LAUNCHER"
  for tool in xvfb-run xauth Xvfb xdpyinfo timeout; do
    # A missing tool is a broken test machine, not a reason to skip.
    command -v "$tool" >/dev/null 2>&1 || fail "missing $tool (scripts/install-deps installs it)"
  done
  export PL_PROGRAM=$1 PL_WORLD=$2 PL_LAUNCHER=$3
  unset WAYLAND_DISPLAY
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" --inside-x
fi

work=$(mktemp -d /tmp/bqpl.XXXXXX)
trap 'rm -rf "$work"' EXIT
absolute() { (cd "$(dirname "$1")" && printf '%s/%s\n' "$(pwd)" "$(basename "$1")"); }
PL_PROGRAM=$(absolute "$PL_PROGRAM")

# As installed: the card and the world beside the launcher. The card is a
# stand-in; it answers --probe-world as the card does.
mkdir "$work/bin" "$work/terminals" "$work/tools"
ln -s "$(absolute "$PL_LAUNCHER")" "$work/bin/bingoqivcard-practice"
ln -s "$(absolute "$PL_WORLD")" "$work/bin/bingoqiv-world"
cat >"$work/bin/bingoqivcard" <<EOF
#!/usr/bin/env bash
if [ "\${1:-}" = --probe-world ]; then
  echo probe >>"\$RUN/probes"
  exec "$PL_PROGRAM" --probe-world
fi
{
  printf 'log=%s\n' "\${BINGOQIV_PRACTICE_LOG-<unset>}"
  if "$PL_PROGRAM" --probe-world; then echo world=answers; else echo world=none; fi
} >"\$RUN/card.txt"
EOF
# A terminal as those of xterm's kind are: it notes how it was called and runs
# the command after -e. The same under the name of the desktop's default.
cat >"$work/terminals/xterm" <<'EOF'
#!/usr/bin/env bash
printf '%s\n' "$@" >"$RUN/terminal-args.txt"
while [ $# -gt 0 ] && [ "$1" != -e ]; do shift; done
shift
"$@" </dev/null >/dev/null 2>&1 &
EOF
cp "$work/terminals/xterm" "$work/terminals/x-terminal-emulator"
# A terminal that hands its command to a server of its own and ends at once,
# well; the server runs the command only after the launcher has asked five
# more times whether a world answers.
cat >"$work/terminals/handing-on" <<'EOF'
#!/usr/bin/env bash
asked=$(($(cat "$RUN/probes" 2>/dev/null | wc -l) + 5))
while [ $# -gt 0 ] && [ "$1" != -e ]; do shift; done
shift
(
  until [ "$(cat "$RUN/probes" 2>/dev/null | wc -l)" -ge "$asked" ]; do sleep 0.05; done
  exec "$@" </dev/null >/dev/null 2>&1
) </dev/null >/dev/null 2>&1 &
EOF
# A terminal that comes up but never runs its command.
cat >"$work/terminals/stuck" <<'EOF'
#!/usr/bin/env bash
echo $$ >"$RUN/stuck.pid"
exec sleep 600
EOF
# The box: what it was asked to show.
cat >"$work/tools/xmessage" <<'EOF'
#!/usr/bin/env bash
cat >"$RUN/box.txt"
EOF
chmod +x "$work/bin/bingoqivcard" "$work/terminals/"* "$work/tools/xmessage"

failures=0
case_failed() { # name what
  printf 'FAIL %s: %s\n' "$1" "$2"
  [ ! -f "$RUN/launcher.log" ] || sed 's/^/    launcher: /' "$RUN/launcher.log"
  [ ! -f "$log" ] || sed 's/^/    log: /' "$log"
  failures=$((failures + 1))
}

# A fresh player: folders of their own, no world. Sets RUN and log.
fresh() { # name
  export RUN=$work/runs/$1
  mkdir -p "$RUN/state" "$RUN/config" "$RUN/runtime"
  chmod 700 "$RUN/runtime"
  log=$RUN/state/bingoqivcard/practice-world.log
}
# Runs the launcher as the player; sets status.
launch() { # terminal [world options...]
  local terminal=$1
  shift
  status=0
  PATH="$work/tools:$PATH" BINGOQIV_TERMINAL=$terminal XDG_STATE_HOME=$RUN/state \
    XDG_CONFIG_HOME=$RUN/config XDG_RUNTIME_DIR=$RUN/runtime BINGOQIV_WORLDSAPI=$RUN/runtime/worldsapi.sock \
    timeout 120 "$work/bin/bingoqivcard-practice" --interval 0 "$@" >"$RUN/launcher.log" 2>&1 || status=$?
}
world_answers() { BINGOQIV_WORLDSAPI=$RUN/runtime/worldsapi.sock "$PL_PROGRAM" --probe-world; }

# The card met a world and the room's log; the world went with the card.
check_played() { # name
  [ "$status" -eq 0 ] || { case_failed "$1" "the launcher ended with $status"; return; }
  [ -f "$RUN/card.txt" ] || { case_failed "$1" "no card started"; return; }
  grep -qxF "world=answers" "$RUN/card.txt" || { case_failed "$1" "no world answered the card"; return; }
  grep -qxF "log=$log" "$RUN/card.txt" ||
    { case_failed "$1" "the card was told of the log as $(head -n 1 "$RUN/card.txt"), not $log"; return; }
  grep -q "bingoqiv-world: listening at $RUN/runtime/worldsapi.sock" "$log" 2>/dev/null ||
    { case_failed "$1" "the log does not hold the world's words"; return; }
  ! world_answers || { case_failed "$1" "the world still answers after the card ended"; return; }
  printf 'ok   %s\n' "$1"
}

name="a terminal that fails at once"
fresh fails
launch false
check_played "$name"

name="a terminal that hands the world on and ends at once"
fresh handing-on
launch "$work/terminals/handing-on"
check_played "$name"
! grep -q "runs without one" "$RUN/launcher.log" || case_failed "$name" "the world did not run in the terminal"

name="a terminal that never runs the world"
fresh stuck
launch "$work/terminals/stuck"
check_played "$name"
if [ -f "$RUN/stuck.pid" ] && kill -0 "$(cat "$RUN/stuck.pid")" 2>/dev/null; then
  kill "$(cat "$RUN/stuck.pid")"
  case_failed "$name" "the terminal that never ran the world was left running"
fi

# The terminal's right edge left of the card, which opens centred on the
# 1024-wide screen, at each size; its top on the screen.
name="a terminal of xterm's kind"
fresh xterm
for size in 100 200; do
  printf '[card]\nsize=%s\n' "$size" >"$RUN/config/BingoQivCard-card.conf"
  launch "$work/terminals/xterm"
  check_played "$name, the card at $size %"
  args=$(tr '\n' ' ' <"$RUN/terminal-args.txt")
  [[ "$args" == *"-T Bingo Qiv practice world "*"-e "*" --log $log "* ]] ||
    case_failed "$name" "not asked for a titled window running the world with its log: $args"
  geometry=$(grep -A1 -xF -- -geometry "$RUN/terminal-args.txt" | tail -n 1) || geometry=
  if [[ "$geometry" =~ ^([0-9]+)x([0-9]+)-([0-9]+)\+([0-9]+)$ ]]; then
    right=$((1024 - BASH_REMATCH[3]))
    card_left=$(((1024 - 346 * size / 100) / 2))
    [ "$right" -le "$card_left" ] ||
      case_failed "$name" "at $size %, -geometry $geometry ends at x $right, on the card, which starts at $card_left"
    [ "${BASH_REMATCH[4]}" -lt 768 ] || case_failed "$name" "-geometry $geometry is below the screen"
  else
    case_failed "$name" "at $size %, no -geometry with a place left of the card: $args"
  fi
done
grep -q "listening at" "$log.1" 2>/dev/null || case_failed "$name" "the run before's log was not kept beside it"

name="the desktop's default terminal"
fresh default
launch "$work/terminals/x-terminal-emulator"
check_played "$name"
! grep -qxF -- -geometry "$RUN/terminal-args.txt" ||
  case_failed "$name" "a terminal not known to take -geometry was given one"

name="a world that does not start"
fresh broken
launch false --interval never
if [ "$status" -eq 0 ] || [ -f "$RUN/card.txt" ]; then
  case_failed "$name" "the launcher ended with $status and $([ -f "$RUN/card.txt" ] || echo no) card started"
elif ! grep -q "practice world" "$RUN/box.txt" 2>/dev/null || ! grep -qF "$log" "$RUN/box.txt"; then
  case_failed "$name" "no box naming the practice world and $log: $(cat "$RUN/box.txt" 2>/dev/null)"
elif ! grep -q -- "--interval needs" "$log"; then
  case_failed "$name" "the log does not say why the world did not start"
else
  printf 'ok   %s\n' "$name"
fi

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
