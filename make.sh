#!/usr/bin/env bash
# Developer entry point.
#   ./make.sh run    installs what is missing, builds, starts zun on the embedded default database
#   ./make.sh test   installs what is missing, then builds the test tree with
#                    AddressSanitizer and UndefinedBehaviorSanitizer (build-asan;
#                    the benchmarks are compiled there, not run) and runs every
#                    test, those labelled "server" (the database tests of the
#                    framework and of the tables once more) on a Firebird server
#                    of the run's own, started before them and stopped after;
#                    then the tests labelled "display" (windows, focus and modal
#                    boxes, on an X server and a window manager of the run's
#                    own); last it compiles the fuzz targets on the framework
#                    (build-fuzz, clang + libFuzzer; they are not run here).
#                    SANITIZERS=0 builds the normal tree instead and runs every
#                    test there.
#   ./make.sh build  only builds
set -euo pipefail
cd "$(dirname "$0")"

# Each phase of a command says how long it took, so that a slow CI run shows
# where its time went.
RUN_START=$SECONDS
timed() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - start)) s (in tutto $((SECONDS - RUN_START)) s)"
}

PACKAGES=(cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase qt6-charts-dev libgl-dev
  firebird3.0-server-core firebird3.0-server firebird3.0-utils libfbclient2 firebird-dev
  libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev liblzma-dev
  poppler-utils unzip xvfb xauth openbox xdotool qt6-translations-l10n
  clang libclang-rt-14-dev clang-format mold dpkg-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

# ccache caches a compile that uses a precompiled header only with these
# sloppiness settings; set here so that a fresh machine (CI) gets them too.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}

BUILD_DIR=${BUILD_DIR:-build}
build() {
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}

JOBS=$(nproc)

run_tests() {
  local dir=$1
  shift
  (cd "$dir" && ctest --output-on-failure --parallel "$JOBS" --timeout 1200 "$@")
}

# A Firebird 3 SuperServer of the test run's own, so that the tests labelled
# "server" open their databases as a desk of a school office does: through the
# network layer, with a user and a password. It has its own configuration,
# security database, lock folder and port in a temporary folder, so that it
# clashes neither with a server installed on the machine nor with the embedded
# engine of the other tests; it listens on the loopback address only, and
# SYSDBA's password is made for the run and reaches the tests in their
# environment. The EXIT trap stops it and removes its folder.
FB_SERVER_PID=""
FB_SERVER_DIR=""

stop_test_server() {
  if [ -n "$FB_SERVER_PID" ]; then
    # An orderly shutdown first; a server that still waits on the databases the
    # tests left behind after ten seconds is ended (they are all thrown away).
    kill "$FB_SERVER_PID" 2>/dev/null || true
    local waited=0
    while kill -0 "$FB_SERVER_PID" 2>/dev/null && [ "$waited" -lt 100 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    kill -KILL "$FB_SERVER_PID" 2>/dev/null || true
    wait "$FB_SERVER_PID" 2>/dev/null || true
    FB_SERVER_PID=""
  fi
  unset PAVENO_TEST_SERVER PAVENO_TEST_SERVER_DIR PAVENO_TEST_SERVER_USER PAVENO_TEST_SERVER_PASSWORD
  if [ -n "$FB_SERVER_DIR" ]; then
    rm -rf "$FB_SERVER_DIR"
    FB_SERVER_DIR=""
  fi
}

# True when something accepts connections on the loopback port.
port_answers() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start_test_server() {
  local lib server=/usr/sbin/firebird
  lib=$(ls -d /usr/lib/*/firebird/3.0 2>/dev/null | head -n 1)
  if [ ! -x "$server" ] || [ -z "$lib" ]; then
    echo "Server Firebird non installato ($server): pacchetto firebird3.0-server" >&2
    return 1
  fi
  FB_SERVER_DIR=$(mktemp -d "${TMPDIR:-/tmp}/paveno-fb.XXXXXX")
  trap stop_test_services EXIT
  local dir=$FB_SERVER_DIR
  mkdir -p "$dir/lock" "$dir/tmp" "$dir/db"
  # The installation's messages, character sets and plugins; our own configuration.
  local f
  for f in "$lib"/*; do
    case "$(basename "$f")" in
      firebird.conf | databases.conf | fbtrace.conf) ;;
      *) ln -s "$f" "$dir/$(basename "$f")" ;;
    esac
  done
  : >"$dir/databases.conf"
  local password
  password=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)
  local port tries=0 waited
  while :; do
    tries=$((tries + 1))
    port=$((20000 + RANDOM % 30000))
    port_answers "$port" && continue
    cat >"$dir/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
ServerMode = Super
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
UserManager = Srp
EOF
    # The security database with SYSDBA and the run's password, built by the
    # embedded engine under our configuration; the statement goes through
    # stdin, never on a command line.
    if [ ! -f "$dir/security3.fdb" ] &&
      ! printf "CREATE DATABASE '%s';\nCREATE USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" \
        "$dir/security3.fdb" "$password" |
      FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp isql-fb -q -user SYSDBA >"$dir/isql.out" 2>&1; then
      echo "Database di sicurezza del server di prova non creato:" >&2
      cat "$dir/isql.out" >&2
      return 1
    fi
    FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp "$server" >"$dir/server.out" 2>&1 &
    FB_SERVER_PID=$!
    waited=0
    while kill -0 "$FB_SERVER_PID" 2>/dev/null && ! port_answers "$port" && [ "$waited" -lt 100 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    if kill -0 "$FB_SERVER_PID" 2>/dev/null && port_answers "$port"; then
      break
    fi
    # Ended or never listened (a port taken meanwhile): another port, three tries.
    kill "$FB_SERVER_PID" 2>/dev/null || true
    wait "$FB_SERVER_PID" 2>/dev/null || true
    FB_SERVER_PID=""
    if [ "$tries" -ge 3 ]; then
      echo "Il server Firebird di prova non si avvia (porta $port):" >&2
      cat "$dir/server.out" >&2
      if [ -r /var/log/firebird/firebird3.0.log ]; then tail -n 20 /var/log/firebird/firebird3.0.log >&2; fi
      return 1
    fi
  done
  export PAVENO_TEST_SERVER="127.0.0.1/$port"
  export PAVENO_TEST_SERVER_DIR="$dir/db"
  export PAVENO_TEST_SERVER_USER=SYSDBA
  export PAVENO_TEST_SERVER_PASSWORD=$password
  echo "Server Firebird di prova: $PAVENO_TEST_SERVER (pid $FB_SERVER_PID)"
}

# An X server of the test run's own with a window manager, for the tests
# labelled "display": focus, activation and modal boxes exist only there (the
# offscreen platform has none). Xvfb picks a free display number itself and
# writes it when it is ready (-displayfd); openbox says it is ready by running
# its start-up command. The screen is the one given (width x height), by
# default the smallest an office's desk has. The EXIT trap stops both and
# removes their folder.
X_SERVER_PID=""
X_WM_PID=""
X_DIR=""
TEST_DISPLAY=""

stop_test_display() {
  local pid
  for pid in "$X_WM_PID" "$X_SERVER_PID"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  X_WM_PID=""
  X_SERVER_PID=""
  TEST_DISPLAY=""
  if [ -n "$X_DIR" ]; then
    rm -rf "$X_DIR"
    X_DIR=""
  fi
}

stop_test_services() {
  stop_test_server
  stop_test_display
}

# Waits up to ten seconds for a file to hold something while the process runs.
wait_for_file() {
  local file=$1 pid=$2 waited=0
  while [ ! -s "$file" ] && kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  [ -s "$file" ]
}

start_test_display() {
  local screen=${1:-1024x768}
  if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
    echo "Server X di prova non installato: pacchetti xvfb e openbox" >&2
    return 1
  fi
  X_DIR=$(mktemp -d "${TMPDIR:-/tmp}/paveno-x.XXXXXX")
  trap stop_test_services EXIT
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$X_DIR/display" >"$X_DIR/xvfb.out" 2>&1 &
  X_SERVER_PID=$!
  if ! wait_for_file "$X_DIR/display" "$X_SERVER_PID"; then
    echo "Il server X di prova non si avvia:" >&2
    cat "$X_DIR/xvfb.out" >&2
    return 1
  fi
  TEST_DISPLAY=":$(tr -dc 0-9 <"$X_DIR/display")"
  DISPLAY=$TEST_DISPLAY openbox --sm-disable --startup "sh -c 'echo ready >$X_DIR/wm-ready'" >"$X_DIR/openbox.out" 2>&1 &
  X_WM_PID=$!
  if ! wait_for_file "$X_DIR/wm-ready" "$X_WM_PID"; then
    echo "Il window manager di prova non si avvia (display $TEST_DISPLAY):" >&2
    cat "$X_DIR/openbox.out" >&2
    return 1
  fi
  echo "Server X di prova: $TEST_DISPLAY, schermo $screen (Xvfb pid $X_SERVER_PID, openbox pid $X_WM_PID)"
}

# Runs the tests labelled "display" of a tree on the run's X server, the
# smallest screen of an office; then those labelled "display_wide" (the walk
# through the windows) once more on a wide screen.
display_tests() {
  local runner=$1 dir=$2 screen label
  # The first screen's run builds the test template afresh from db/; the
  # second uses that one (ctest's -FS leaves the fixture's setup out) instead
  # of building the same database again.
  local template=()
  for screen in 1024x768:display 1920x1080:display_wide; do
    label=${screen#*:}
    start_test_display "${screen%%:*}"
    (
      export DISPLAY=$TEST_DISPLAY QT_QPA_PLATFORM=xcb
      unset WAYLAND_DISPLAY
      if [ "$runner" = sanitizer_tests ]; then
        sanitizer_tests -L "^$label\$" "${template[@]}"
      else
        run_tests "$dir" -L "^$label\$" "${template[@]}"
      fi
    )
    stop_test_display
    template=(-FS DBTEMPLATE)
  done
}

# The test build: AddressSanitizer and UndefinedBehaviorSanitizer (Debug, with
# leak detection), so that any report fails the run. It is the only tree the
# test command builds: the normal build is for running the program. The
# benchmarks are compiled here too (not run), so that they keep building.
# Line tables (-g1) are all a sanitizer report needs to name file and line, and
# they keep the tree small on a CI disk. The tree is a unity build (sixteen
# units a translation unit, see cmake/UnityBuild.cmake): about half the compile
# time of one unit at a time, which is most of the test command's time on a
# two-core machine. It is compiled by clang, sanitizers' own compiler, which
# builds this tree with well under half gcc's CPU time at -O0 with them
# (measured on the largest units, precompiled headers as configured); the
# normal build (./make.sh run) stays on the system's default compiler.
UNITY_BUILD=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)
sanitizer_configure() {
  local dir=build-asan
  # A tree configured by another compiler is configured afresh: CMake fixes
  # a tree's compiler when it first configures it.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles" "$dir/build.ninja"
  fi
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
      -DPAVENO_SANITIZE=ON
  fi
  cmake -S . -B "$dir" -DPAVENO_BENCH=ON "${UNITY_BUILD[@]}" >/dev/null
}

sanitizer_build() {
  cmake --build build-asan --parallel "$JOBS"
}

sanitizer_env() {
  # halt_on_error=1: the first report ends the program with exit code 1, which
  #   fails its test (also the default of ASan; said here beside UBSan's).
  # detect_leaks=1: LeakSanitizer at exit, with the suppressions of
  #   tests/sanitizers/lsan.supp: only what the Firebird client and engine and
  #   fontconfig keep for the whole process.
  export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
  export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
  # Every UBSan report with its stack, and fatal (the code is also built with
  # -fno-sanitize-recover=all, so this only matters for what links in).
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export QT_QPA_PLATFORM=offscreen
}

# True when LeakSanitizer's own thread-suspending tracer died at exit ("Tracer
# caught signal 11") and nothing else went wrong in a ctest log. It can die in a
# process where the embedded engine's threads still run: the program found
# nothing, the leak checker itself broke.
tracer_broke_only() {
  grep -q "LeakSanitizer has encountered a fatal error" "$1" &&
    ! grep -Eq "ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error|\[  FAILED  \]" "$1"
}

# The failed tests of a ctest log (--output-on-failure) whose output shows
# anything but leak reports of LeakSanitizer (or its broken tracer): another
# sanitizer's report, a failed test, or no report at all.
failed_not_by_leaks() {
  awk '
    function close_test() {
      if (name != "" && failed && (!leak || other)) print name
      name = ""
    }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      close_test()
      name = $4; failed = /\*\*\*/ && !/Skipped/; leak = 0; other = 0
      next
    }
    /^ *Start +[0-9]+: |tests passed, [0-9]+ tests failed/ { close_test(); next }
    /ERROR: LeakSanitizer: detected memory leaks|LeakSanitizer has encountered a fatal error/ { leak = 1 }
    # A failed test beside the leak report is a failure of its own: a second
    # run must not get the chance to pass it.
    /ERROR: AddressSanitizer|runtime error|\[  FAILED  \]/ { other = 1 }
    END { close_test() }
  ' "$1"
}

# Runs the tests of the sanitizer build that the arguments select (ctest's -L/-LE).
#
# Every process the tests run, the programs they start included (hundreds in a
# run), ends with LeakSanitizer's check, and each one that opened a database
# holds a few blocks of the Firebird client at exit that the suppressions
# cover. Matching a stack against suppressions with symbols starts
# llvm-symbolizer and reads the debug information: about a third of a second
# of each such process, for a check that needs only the name of the library
# for those blocks. So the run checks with symbolize=0: the leak check finds
# the same blocks and the suppressions of whole libraries match as before;
# only a suppression by function name (Qt's weak-reference block) cannot match
# there, and the reports name libraries and offsets. A program that fails with
# leak reports alone then runs once more as before, with symbols: its reports
# name functions and lines, every suppression applies, and that run decides.
# Any other failure fails the run (its programs run again with symbols only
# so that their reports can be read).
sanitizer_tests() {
  local dir=build-asan
  local log="$dir/sanitizer-tests.log"
  if (
    export LSAN_OPTIONS=$LSAN_OPTIONS:symbolize=0
    run_tests "$dir" "$@"
  ) 2>&1 | tee "$log"; test "${PIPESTATUS[0]}" -eq 0; then
    return 0
  fi
  # The tracer broke and nothing else: the failed programs run once more,
  # still under AddressSanitizer and UndefinedBehaviorSanitizer but without the
  # leak check that cannot run for them; any sanitizer report or failed test
  # fails the run.
  if tracer_broke_only "$log"; then
    echo "LeakSanitizer's tracer broke at exit: the failed programs run again without the leak check" >&2
    (cd "$dir" && ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 ctest --output-on-failure --rerun-failed --timeout 1200 "$@")
    return
  fi
  local others
  others=$(failed_not_by_leaks "$log")
  if [ -n "$others" ] || ! grep -Eq '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*\*\*\*' "$log"; then
    if grep -Eq "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error" "$log"; then
      echo "Sanitizer reports: the failed programs run again with symbols, for reports that can be read" >&2
      (cd "$dir" && ctest --output-on-failure --parallel "$JOBS" --rerun-failed --timeout 1200 "$@") || true
    fi
    echo "Failed: $(echo "$others" | tr '\n' ' ')" >&2
    return 1
  fi
  echo "Leak reports: the failed programs run again with symbols and every suppression" >&2
  log="$dir/sanitizer-tests-symbols.log"
  if (cd "$dir" && ctest --output-on-failure --parallel "$JOBS" --rerun-failed --timeout 1200 "$@") 2>&1 | tee "$log"; test "${PIPESTATUS[0]}" -eq 0; then
    return 0
  fi
  if tracer_broke_only "$log"; then
    echo "LeakSanitizer's tracer broke at exit: the failed programs run again without the leak check" >&2
    (cd "$dir" && ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 ctest --output-on-failure --rerun-failed --timeout 1200 "$@")
    return
  fi
  return 1
}

# The fuzz targets of tests/fuzz, compiled only: running them is a separate,
# long job (see tests/fuzz/CMakeLists.txt).
fuzz_build() {
  local dir=build-fuzz
  if [ ! -f "$dir/build.ninja" ]; then
    # Static libraries: each fuzzer is one self-contained program, as libFuzzer
    # expects, and it only pulls in the framework.
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_CXX_COMPILER=clang++ \
      -DPAVENO_FUZZ=ON -DPAVENO_TESTS=OFF -DPAVENO_BENCH=OFF -DBUILD_SHARED_LIBS=OFF "${UNITY_BUILD[@]}"
  fi
  # The menu target needs the whole program compiled a third time, with the
  # fuzzer's instrumentation: its body is built in both test trees and its corpus replayed by
  # test_fuzz_regressions, so only the targets on the framework are compiled
  # here (all of them: --target fuzzers).
  local targets
  targets=$(sed -n 's/^ *foreach(target \(.*\))$/\1/p' tests/fuzz/CMakeLists.txt | tr ' ' '\n' | grep -vx menu | sed 's/^/fuzz_/')
  # shellcheck disable=SC2086
  cmake --build "$dir" --parallel "$JOBS" --target $targets
}

# Every C++ file of the repository follows the root .clang-format; a file that
# does not fails the run, naming itself.
format_check() {
  git ls-files -z '*.cpp' '*.h' '*.cxx' | xargs -0 clang-format --dry-run --Werror
}

case "${1:-}" in
  run)
    install_missing
    build
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      echo "No display: starting zun under Xvfb" >&2
      exec xvfb-run -a "$BUILD_DIR/bin/zun"
    fi
    exec "$BUILD_DIR/bin/zun"
    ;;
  test)
    timed "controllo pacchetti" install_missing
    timed "controllo formato" format_check
    if [ "${SANITIZERS:-1}" != 0 ]; then
      timed "configurazione" sanitizer_configure
      timed "compilazione" sanitizer_build
      sanitizer_env
      # The server set and every other test in one run, beside the run's own
      # server, so that ctest keeps every core busy until the last program ends;
      # then the display set alone on its X server.
      start_test_server
      timed "test" sanitizer_tests -LE display
      stop_test_server
      timed "test su display" display_tests sanitizer_tests build-asan
      timed "compilazione fuzz" fuzz_build
    else
      timed "compilazione" build
      start_test_server
      timed "test" run_tests "$BUILD_DIR" -LE display
      stop_test_server
      timed "test su display" display_tests run_tests "$BUILD_DIR"
    fi
    ;;
  build)
    install_missing
    build
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
