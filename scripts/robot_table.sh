# shellcheck shell=bash disable=SC2154
# Sourced by scripts/demo and the real-window test's driver: a game at the robot table server
# on 127.0.0.1, the way the platform's lobby starts one. The caller sets `out`, the folder of
# the programs' logs, the set-up file and the screenshots, and calls table_cleanup on every
# exit (trap table_cleanup EXIT). Every wait is bounded.

table_server=
table_port=
table_lobby=
# In a build with the sanitizers: SDL's D-Bus connection keeps its allocations to the end.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/fixtures/xvfb/lsan.supp"
export LSAN_OPTIONS

# Registers the program and the libraries of the game folder BIN in the registry that
# QORB_REGISTRY_DIR names, with the platform's registration tool REGSVR.
table_register() { # BIN REGSVR
  "$2" "$1/libplatform.so" "$1/libVeskTable.so" "$1/libZarnel.so"
  "$1/ZarnelGame1" /RegServer
}

# The robot table server on PORT, or on one of the next ports when that one is in use (the
# port taken is table_port), with its further options; its lines (the table's log with every
# deal, play and pass) in $out/server.log.
table_start_server() { # ROBOTSERVER PORT OPTIONS...
  local robots=$1 first=$2 _
  shift 2
  for table_port in $(seq "$first" $((first + 4))); do
    QORB_DEBUG=1 "$robots" --port "$table_port" "$@" >"$out/server.log" 2>&1 &
    table_server=$!
    # It listens once it says so; a port in use ends it at once.
    for _ in $(seq 100); do
      grep -q '^robot table server on' "$out/server.log" && return 0
      kill -0 "$table_server" 2>/dev/null || break
      sleep 0.1
    done
    kill "$table_server" 2>/dev/null || true
    wait "$table_server" 2>/dev/null || true
  done
  table_server=
  echo "$(basename "$0"): the robot table server did not start:" >&2
  cat "$out/server.log" >&2
  return 1
}

table_person() { # INDEX ID NAME SEAT STATUS [WATCHED_SEAT]
  printf '[person%s]\nid=%s\nusername=%s\nnickname=%s\nsex=1\nstatus=%s\ndeskno=3\nseatno=%s\nwatchno=%s\n' \
    "$1" "$2" "$3" "$3" "$5" "$4" "${6:--1}"
}

table_write_setup() { # FILE MODE PORT BIN TURN [REVIEW_FILE]
  local file=$1 mode=$2 port=$3 bin=$4 turn=$5 review=${6:-}
  {
    printf '[server]\naddress=127.0.0.1\nport=%s\n' "$port"
    printf '[table]\nseats=4\nmode=%s\nreview_file=%s\ndesk=3\nroom=1\nturn_time=%s\n' "$mode" "$review" "$turn"
    printf 'service_type=1\ngame_type=2\nsub_type=3\n'
    printf '[folders]\ndll_file=%s/veskres01.dll\n' "$bin"
    if [ "$mode" = watch ]; then
      printf '[me]\nuser=fan\nid=20\n'
    else
      printf '[me]\nuser=me\nid=7\n'
    fi
    printf '[persons]\ncount=5\n'
    table_person 1 7 me 0 0
    table_person 2 11 west 1 0
    table_person 3 12 north 2 0
    table_person 4 13 east 3 0
    table_person 5 20 fan 0 5 0
  } >"$file"
}

# The lobby stand-in with the set-up file, on the sdl backend; its lines and the program's in
# $out/lobby.log. Waits until the game window, titled with the local person's name, is shown.
table_start_lobby() { # LOBBY SETUP TITLE
  QORB_UI=sdl "$1" "$2" >"$out/lobby.log" 2>&1 &
  table_lobby=$!
  local _
  for _ in $(seq 200); do
    xdotool search --name "^$3\$" >/dev/null 2>&1 && return 0
    table_lobby_runs || { echo "$(basename "$0"): the lobby ended" >&2; return 1; }
    sleep 0.1
  done
  echo "$(basename "$0"): no game window" >&2
  return 1
}

table_lobby_runs() { [ -n "$table_lobby" ] && kill -0 "$table_lobby" 2>/dev/null; }

# Waits up to TENTHS tenths of a second for a line of FILE that matches the extended regular
# expression, while the lobby runs.
table_wait_line() { # FILE REGEX TENTHS
  local _
  for _ in $(seq "$3"); do
    grep -Eq "$2" "$1" 2>/dev/null && return 0
    table_lobby_runs || break
    sleep 0.1
  done
  grep -Eq "$2" "$1" 2>/dev/null && return 0
  echo "$(basename "$0"): no line '$2' in $(basename "$1")" >&2
  return 1
}

# Presses "开始" for hand N as a person would, found in a screenshot by SCREENSPOT, until the
# server has seat 0 ready (the client may also have pressed it itself at its time-out).
table_press_start() { # SCREENSPOT N
  local at _
  table_wait_line "$out/server.log" "hand $2 starts" 600 || return 1
  for _ in $(seq 100); do
    [ "$(grep -c 'seat 0 is ready' "$out/server.log")" -ge "$2" ] && return 0
    table_screenshot "$out/start.png"
    # shellcheck disable=SC2086
    if at=$("$1" "$out/start.png" start); then xdotool mousemove $at click 1; fi
    sleep 0.2
  done
  echo "$(basename "$0"): seat 0 is not ready for hand $2" >&2
  return 1
}

# The whole screen as a PNG file.
table_screenshot() { # FILE
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$1"
}

# A screenshot once SCREENSPOT finds WHAT in it (at most six seconds); prints the spot.
table_screenshot_showing() { # SCREENSPOT FILE WHAT
  local _
  for _ in $(seq 30); do
    table_screenshot "$2"
    "$1" "$2" "$3" && return 0
    sleep 0.2
  done
  echo "$(basename "$0"): no $3 on the screen" >&2
  return 1
}

# The lobby is interrupted, which releases the program (it ends a second later); then the
# server goes. Waits for both, at most five seconds, before it kills what is left.
table_cleanup() {
  local pid _
  [ -z "$table_lobby" ] || kill -INT "$table_lobby" 2>/dev/null || true
  [ -z "$table_server" ] || kill "$table_server" 2>/dev/null || true
  for pid in $table_lobby $table_server; do
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  table_lobby=
  table_server=
  return 0
}
