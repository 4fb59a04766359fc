# Pieces the end-to-end scripts share; sourced, never run.

# Shows the last lines of every non-empty log in the folder $1, on failure.
dump_logs() {
  local log
  for log in "$1"/*.log; do
    [ -s "$log" ] || continue
    printf '\n--- %s (last lines)\n' "$(basename "$log")" >&2
    tail -n 20 "$log" >&2
  done
}

# Stops a process: TERM, then KILL after 5 s.
stop_pid() {
  local pid=$1 i
  kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
