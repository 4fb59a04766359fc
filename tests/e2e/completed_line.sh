#!/usr/bin/env bash
# The card program as a player runs it: the built program and the practice
# world as two processes over the real socket, driven by real X input events
# on a virtual display.
#
#   completed_line.sh PROGRAM WORLD ARTIFACTS_FOLDER LAUNCHER
#
# 1. Clicks card 1's registration label, types "1 Line" into the bingo game
#    selector, switches automark on, has the world's caller call card 1's
#    row 1 and checks that the world received the registration and one good
#    BINGO for card 1, and that row 1 shows blue on screen.
# 2. Starts the program afresh against the same world, has the caller call two
#    numbers and send the recovery ESPs, runs Options > Pelmar Recovery,
#    dismisses the summary, and checks that card 1 came back: the title counts
#    the two numbers, their cells show red, and clicking the registration
#    label sends the world the very digits of the first registration.
# 3. The practice launcher (LAUNCHER, installed as bingoqivcard-practice):
#    with a world answering it starts only the card and leaves the world
#    running; with none it starts the world in a terminal (a stand-in that
#    notes how it was called) and then the card, and when the card ends by
#    File > Exit (Ctrl+X) the world it started stops.
#
# Screenshots and logs go to ARTIFACTS_FOLDER. Every process started here is
# ended on exit; the whole run is bounded by E2E_TIME_LIMIT seconds (default 240).
set -euo pipefail
# shellcheck source=e2elib.sh
source "$(dirname "$0")/e2elib.sh"

say() { printf 'e2e: [%3ss] %s\n' "$SECONDS" "$*"; }
fail() {
  printf 'e2e: FAIL: %s\n' "$*" >&2
  exit 1
}

if [ "${1:-}" != --inside-x ]; then
  [ $# -eq 4 ] || fail "usage: $0 PROGRAM WORLD ARTIFACTS_FOLDER LAUNCHER"
  limit=${E2E_TIME_LIMIT:-240}
  missing=()
  for tool in xvfb-run xauth Xvfb xdotool xprop import convert python3 timeout; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  # A missing tool is a broken test machine, not a reason to skip.
  [ ${#missing[@]} -eq 0 ] || fail "missing tools: ${missing[*]} (scripts/install-deps installs them)"
  [ -x "$1" ] || fail "no program at $1"
  [ -x "$2" ] || fail "no practice world at $2"
  [ -x "$4" ] || fail "no practice launcher at $4"

  mkdir -p "$3"
  artifacts=$(cd "$3" && pwd)
  rm -f "$artifacts"/*.png "$artifacts"/*.log "$artifacts"/*.txt
  work=$(mktemp -d /tmp/bqe2e.XXXXXX)
  trap 'rm -rf "$work"' EXIT
  mkdir -m 700 "$work/runtime"
  mkdir "$work/config"
  # A settings file means no first-run welcome box.
  printf '1,"500"\r\n' >"$work/config/BingoQivCard"

  # The launcher finds the card and the world beside itself, as installed.
  mkdir "$work/bin" "$work/terminal"
  ln -s "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" "$work/bin/bingoqivcard"
  ln -s "$(cd "$(dirname "$2")" && pwd)/$(basename "$2")" "$work/bin/bingoqiv-world"
  ln -s "$(cd "$(dirname "$4")" && pwd)/$(basename "$4")" "$work/bin/bingoqivcard-practice"
  # A terminal program as a desktop's may be: it notes how it was called,
  # runs the command given after -e and returns at once.
  cat >"$work/terminal/x-terminal-emulator" <<'TERMINAL'
#!/usr/bin/env bash
printf '%s\n' "$@" >"$E2E_WORK/terminal-args.txt"
while [ $# -gt 0 ] && [ "$1" != -e ]; do shift; done
shift
"$@" </dev/null >"$E2E_WORK/terminal.log" 2>&1 &
TERMINAL
  chmod +x "$work/terminal/x-terminal-emulator"

  export E2E_PROGRAM=$1 E2E_WORLD=$2 E2E_ARTIFACTS=$artifacts E2E_WORK=$work
  export E2E_INNER_LIMIT=$((limit - 60))
  export E2E_WORLDCTL
  E2E_WORLDCTL=$(cd "$(dirname "$0")/../../scripts" && pwd)/worldctl
  export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
  export BINGOQIV_WORLDSAPI=$work/runtime/worldsapi.sock
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY SESSION_MANAGER

  status=0
  timeout -k 10 "$limit" xvfb-run -a -e "$work/xvfb.log" -s "-screen 0 1024x768x24 -nolisten tcp" \
    bash "$0" --inside-x || status=$?
  [ "$status" -ne 124 ] || say "FAIL: the test did not end within ${limit}s"
  cp "$work"/*.log "$artifacts"/ 2>/dev/null || true
  [ "$status" -eq 0 ] || dump_logs "$work"
  exit "$status"
fi

# ---- on the virtual display ------------------------------------------------

work=$E2E_WORK
artifacts=$E2E_ARTIFACTS
world_pid=
program_pid=
launcher_pid=
watchdog_pid=
program_runs=0
passed=0


cleanup() {
  # What the screen showed when it went wrong.
  [ "$passed" -eq 1 ] || timeout 10 import -window root "$artifacts/failure-screen.png" 2>/dev/null || true
  [ -z "$launcher_pid" ] || stop_pid "$launcher_pid"
  [ -z "$program_pid" ] || stop_pid "$program_pid"
  [ -z "$world_pid" ] || stop_pid "$world_pid"
  [ -z "$watchdog_pid" ] || kill "$watchdog_pid" 2>/dev/null || true
}
trap cleanup EXIT
trap 'fail "stopped by a signal (time limit of ${E2E_INNER_LIMIT}s?)"' TERM INT

# Ends this run before the outer limit strikes, so that cleanup still runs.
# Its sleep holds none of the test's output open, and goes with it.
(
  sleep "$E2E_INNER_LIMIT" >/dev/null 2>&1 &
  sleeper=$!
  trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
  wait "$sleeper"
  echo "e2e: FAIL: time limit of ${E2E_INNER_LIMIT}s reached" >&2
  kill -TERM $$
) &
watchdog_pid=$!

world() { timeout 10 python3 "$E2E_WORLDCTL" "$@"; }
xdo() { timeout 10 xdotool "$@" || fail "xdotool $* did not succeed"; }

alive() { # what, pid: fails when the process has ended
  kill -0 "$2" 2>/dev/null || fail "the $1 has ended unexpectedly (see its log below)"
}

wait_until() { # seconds, description, command...: polls until the command succeeds
  local limit=$1 what=$2 until_s=$((SECONDS + $1))
  shift 2
  while ! "$@"; do
    [ -z "$world_pid" ] || alive "practice world" "$world_pid"
    [ -z "$program_pid" ] || alive "card program" "$program_pid"
    [ -z "$launcher_pid" ] || alive "practice launcher" "$launcher_pid"
    [ "$SECONDS" -lt "$until_s" ] || fail "waited ${limit}s for $what"
    sleep 0.2
  done
}

# ---- the window: client-area positions from the main window's layout ------

window=
menu_height=
client_height=139

find_window() {
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Bingo Qiv - ' | head -n 1) ||
    fail "the program's window did not appear within 30 s"
  [ -n "$window" ] || fail "the program's window did not appear"
  # shellcheck disable=SC2034 # all set by the eval; only the size is read
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(timeout 10 xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" -eq 346 ] || fail "the window is $WIDTH px wide, not 346: its layout changed"
  menu_height=$((HEIGHT - client_height))
  [ "$menu_height" -ge 10 ] || fail "the window is $HEIGHT px high: no room for the menu bar above the cards"
}

click() { # client-area x y
  xdo mousemove --window "$window" "$1" $((menu_height + $2)) click 1
  sleep 0.2
}

shot() { # file: the main window as it shows now
  timeout 10 import -window "$window" "$1" || fail "cannot take a screenshot of the window"
}

pixel() { # file window-x window-y -> "r,g,b"
  convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}

# Card 1's cell k (1..25, row by row) starts at (24, 16) in the client area,
# cells at a 16 px pitch; a point near its corner shows its mark colour.
cell_colour() { # file cell
  local k=$2
  pixel "$1" $((24 + 16 * ((k - 1) % 5) + 3)) $((menu_height + 16 + 16 * ((k - 1) / 5) + 3))
}

readonly GREY=128,128,128 RED=255,0,0 BLUE=0,0,255

cells_show() { # colour cell...: takes a fresh screenshot and compares
  local colour=$1 k
  shift
  shot "$work/now.png"
  for k in "$@"; do
    [ "$(cell_colour "$work/now.png" "$k")" = "$colour" ] || return 1
  done
}

start_program() {
  program_runs=$((program_runs + 1))
  "$E2E_PROGRAM" >"$work/program-$program_runs.log" 2>&1 &
  program_pid=$!
  find_window
  # Painted and ready for input once the first cell shows its grey.
  wait_until 15 "the window's first paint" cells_show "$GREY" 1
}

stop_program() {
  stop_pid "$program_pid"
  program_pid=
  check_sanitizer_log "$work/program-$program_runs.log"
}

check_sanitizer_log() {
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$1"; then
    fail "a sanitizer reported an error in $(basename "$1")"
  fi
}

# ---- what the world received -----------------------------------------------

status_has() { world status | grep -qF -- "$1"; }

# From one reading of the world's status: the counts and the latest ESP.
esp_count() { sed -n 's/^ESPs received (\([0-9]*\)):$/\1/p' <<<"$1"; }
claim_count() { sed -n 's/^Claims (\([0-9]*\)):$/\1/p' <<<"$1"; }
last_esp() { sed -n '/^ESPs received/,$p' <<<"$1" | tail -n 1; }

esps_at_least() { [ "$(esp_count "$(world status)")" -ge "$1" ]; }

# ---- 1. register, select the game, automark, BINGO ---------------------------

say "starting the practice world"
"$E2E_WORLD" --interval 0 --game "1 Line" --caller Caller </dev/null >"$work/world.log" 2>&1 &
world_pid=$!
wait_until 15 "the practice world to listen at $BINGOQIV_WORLDSAPI" world --probe

say "starting the card program"
start_program
# The desktop shows the program's own icon for its window.
icons=$(timeout 10 xprop -id "$window" _NET_WM_ICON) || fail "xprop cannot read the window's icon"
grep -q 'Icon (48 x 48)' <<<"$icons" || fail "the window carries no 48 x 48 icon: ${icons:0:200}"
wait_until 10 "the program to register with the world" status_has 'Card program: registered as "Bingo Qiv"'

say "registering card 1"
click 54 104 # card1reg, under card 1
# One more click if the first one came before the window took input.
until_s=$((SECONDS + 5))
until esps_at_least 1 || [ "$SECONDS" -ge "$until_s" ]; do sleep 0.2; done
if ! esps_at_least 1; then
  say "no registration after 5 s; clicking once more"
  click 54 104
fi
wait_until 15 "the world to receive card 1's registration" status_has 'Registered cards (1):'
digits=$(world status | sed -n 's/^  card 1: //p' | tr -d ' ')
[[ "$digits" =~ ^[0-9]{50}$ ]] || fail "card 1's registration is not 50 digits: '$digits'"
registration_esp="to Caller: \"Bingo  $digits\""
st=$(world status)
grep -qF -- "$registration_esp" <<<"$st" || fail "the world holds card 1 but not its registration ESP: $st"
registered_esps=$(esp_count "$st") # one, or two after a second click
say "card 1 is $digits"

say "choosing the bingo game 1 Line"
click 264 26 # bingogames
xdo key ctrl+a
xdo type --delay 40 "1 Line"
xdo key Tab

say "switching automark on"
click 284 92 # Command3

# Column by column, ten digits each; a column's first number is its row 1 cell.
row1=()
for column in 0 1 2 3 4; do
  row1+=($((10#${digits:column*10:2})))
done
say "calling row 1: ${row1[*]}"
for n in "${row1[@]}"; do
  world call "$n" >/dev/null || fail "the world would not call $n"
done

wait_until 15 "the world to receive a good BINGO for card 1" status_has 'BINGO: good, card 1 completes 1 Line'
wait_until 5 "row 1 of card 1 to show blue" cells_show "$BLUE" 1 2 3 4 5
cp "$work/now.png" "$artifacts/completed-line.png"
say "saved $artifacts/completed-line.png"
st=$(world status)
[ "$(claim_count "$st")" = 1 ] || fail "the world received more than the one claim: $st"
[ "$(esp_count "$st")" = $((registered_esps + 1)) ] || fail "the world expected one BINGO ESP after the registration: $st"
[ "$(last_esp "$st")" = '  to Caller: " *** BINGO *** "' ] || fail "the last ESP is not the BINGO claim: $st"

# ---- 2. a fresh program recovers card 1 --------------------------------------

say "stopping the program"
stop_program

# The good BINGO started a new game: two calls in it, to be marked on the recovered card.
b2=$((10#${digits:2:2}))  # cell 6: column B, row 2
i2=$((10#${digits:12:2})) # cell 7: column I, row 2
world call "$b2" >/dev/null || fail "the world would not call $b2"
world call "$i2" >/dev/null || fail "the world would not call $i2"
world recover >/dev/null || fail "the world would not send the recovery ESPs"

say "starting the program afresh"
start_program
wait_until 10 "the program to register with the world again" status_has 'Card program: registered as "Bingo Qiv"'

say "Options > Pelmar Recovery"
# Open File by its place at the left of the menu bar, then step right to
# Options (its first item active), down to Pelmar Recovery.
xdo mousemove --window "$window" 12 $((menu_height / 2)) click 1
sleep 0.5
xdo key Right
sleep 0.3
xdo key Down
sleep 0.3
xdo key Return
summary=$(timeout 15 xdotool search --sync --onlyvisible --name '^Bingo Qiv - Pelmar Recovery$' | head -n 1) ||
  fail "the recovery summary did not appear (the menu did not reach Pelmar Recovery?)"
sleep 0.5
timeout 10 import -window "$summary" "$artifacts/recovery-summary.png" || fail "cannot take a screenshot of the summary"
xdo mousemove --window "$summary" 5 5
timeout 10 xdotool windowfocus --sync "$summary" || true
xdo key Return
summary_gone() { ! timeout 10 xdotool search --onlyvisible --name '^Bingo Qiv - Pelmar Recovery$' >/dev/null; }
wait_until 10 "the recovery summary to close" summary_gone

title=$(timeout 10 xdotool getwindowname "$window")
[[ "$title" == *"Recovery - 2 number(s)"* ]] || fail "the title does not report the recovery of 2 numbers: '$title'"
wait_until 5 "the two called numbers to show red on card 1" cells_show "$RED" 6 7
cells_show "$GREY" 1 2 3 4 5 8 || fail "card 1 shows marks beyond the two numbers called in this game"
cp "$work/now.png" "$artifacts/recovered-card.png"
say "saved $artifacts/recovered-card.png"
st=$(world status)
[ "$(claim_count "$st")" = 1 ] || fail "the world received a claim during recovery: $st"
[ "$(esp_count "$st")" = $((registered_esps + 1)) ] || fail "the world received ESPs during recovery: $st"

say "registering the recovered card 1"
click 54 104
wait_until 15 "the world to receive the recovered card's registration" esps_at_least $((registered_esps + 2))
st=$(world status)
[ "$(last_esp "$st")" = "  $registration_esp" ] ||
  fail "the recovered card registers as $(last_esp "$st"), not as the first registration $registration_esp"
[ "$(esp_count "$st")" = $((registered_esps + 2)) ] || fail "the world received more ESPs than the one registration: $st"
printf '%s\n' "$st" >"$artifacts/world-status.txt"
stop_program
check_sanitizer_log "$work/world.log"

# ---- 3. the practice launcher -------------------------------------------------

start_launcher() {
  program_runs=$((program_runs + 1))
  PATH=$work/terminal:$PATH "$work/bin/bingoqivcard-practice" >"$work/program-$program_runs.log" 2>&1 &
  launcher_pid=$!
  find_window
  wait_until 15 "the window's first paint" cells_show "$GREY" 1
}

exit_by_keys() { # File > Exit by its shortcut, with a card (not a text field) focused
  click 40 40
  xdo key ctrl+x
  local until_s=$((SECONDS + 15))
  while kill -0 "$launcher_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$until_s" ] || fail "the launcher did not end within 15 s of Ctrl+X"
    sleep 0.2
  done
  local status=0
  wait "$launcher_pid" || status=$?
  launcher_pid=
  [ "$status" -eq 0 ] || fail "the launcher ended with status $status"
  check_sanitizer_log "$work/program-$program_runs.log"
}

no_world() { ! world --probe; }

say "the launcher beside a running world"
start_launcher
[ ! -e "$work/terminal-args.txt" ] || fail "the launcher opened a terminal although a world answers"
exit_by_keys
world --probe || fail "the launcher stopped a world it had not started"

say "the launcher without a world"
stop_pid "$world_pid"
world_pid=
wait_until 10 "the first world to go" no_world
start_launcher
[ -e "$work/terminal-args.txt" ] || fail "the launcher started the card without opening a terminal for the world"
grep -qxF -- '-e' "$work/terminal-args.txt" && grep -qxF -- 'Bingo Qiv practice world' "$work/terminal-args.txt" ||
  fail "the terminal was not asked for a titled window running a command: $(tr '\n' ' ' <"$work/terminal-args.txt")"
world --probe || fail "no world answers beside the card the launcher started"
wait_until 10 "the card to register with the launcher's world" status_has 'Card program: registered as "Bingo Qiv"'
exit_by_keys
wait_until 10 "the launcher's world to stop with the card" no_world
cp "$work/terminal.log" "$artifacts/launcher-world.log" 2>/dev/null || true
check_sanitizer_log "$work/terminal.log"
passed=1
say "PASS"
