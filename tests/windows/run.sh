#!/usr/bin/env bash
# vandrelith64.exe and vandrelith32.exe under Wine: for each, the platform and runtime tests built
# for its target, then the menus beside the Linux program of the same width. Each run gets the same
# answers on both sides; their digit files must agree byte for byte, and the Validation.txt of each
# of the four programs must validate in every one of them. Last, vandrelith32.exe starts a run that
# does not fit in the 2 GiB of address space it would have without large-address awareness.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

export WINEPREFIX=$root/build/wine WINEDEBUG=-all
top=$root/build/windows-test
passed=0 failed=0
testing= # the program whose checks are running, for the failure messages

check() { # WHAT COMMAND...
  if "${@:2}"; then passed=$((passed + 1)); else
    failed=$((failed + 1))
    echo "FAILED: $testing: $1" >&2
  fi
}

# PROGRAM ANSWERS: runs the program in the current directory; its screen goes to screen.txt. Under
# load Wine's own client can lose its server, which ends the program with nothing on the screen but
# Wine's error; that run, and only that, is made once more.
run() {
  local program=$1 status=0
  [[ $program == *.exe ]] && program="wine $program"
  printf '%b' "$2" | $program >screen.txt 2>&1 || status=$?
  if [ "$status" -ne 0 ] && [[ $1 == *.exe ]] && grep -q '^wine client error' screen.txt &&
    [ "$(grep -cv '^wine client error' screen.txt)" -eq 0 ]; then
    echo "note: $1 lost Wine's server ($(head -c 200 screen.txt)); running it again" >&2
    status=0
    printf '%b' "$2" | $program >screen.txt 2>&1 || status=$?
  fi
  return "$status"
}

# Runs both programs with the same answers, each in a folder of its own under $work/NAME: at once,
# or one after the other when in_turn is set (a benchmark times itself).
in_turn=
both() { # NAME ANSWERS [FOLDER...]
  local name=$1 answers=$2 side pid status pids=() statuses=()
  shift 2
  for side in linux windows; do
    mkdir -p "$work/$name/$side"
    (cd "$work/$name/$side" && for folder; do mkdir -p "$folder"; done && run "${!side}" "$answers") &
    pids+=($!)
    [ -n "$in_turn" ] || continue
    status=0
    wait $! || status=$?
    statuses+=($status)
  done
  if [ -z "$in_turn" ]; then
    for pid in "${pids[@]}"; do
      status=0
      wait "$pid" || status=$?
      statuses+=($status)
    done
  fi
  check "$name: linux ends with status 0" test "${statuses[0]}" -eq 0
  check "$name: windows ends with status 0" test "${statuses[1]}" -eq 0
}

same_files() { # NAME FILE...: the two sides' files are identical
  local name=$1 file
  shift
  for file; do check "$name: $file identical" cmp "$work/$name/linux/$file" "$work/$name/windows/$file"; done
}

not() { ! "$@"; }

shows() { # NAME SIDE TEXT: the side's screen holds the text
  check "$1: $2 shows '$3'" grep -qF -- "$3" "$work/$1/$2/screen.txt"
}

# Under script(1), Wine's console reads the pseudo-terminal, so console input and output are real.
in_console() { # LOG COMMAND: runs the command in a console; its screen goes to LOG
  timeout 300 script -qec "$2" /dev/null >"$1" 2>&1
}

# The console's text without its escape sequences, which Wine may put between any two characters,
# so that removing one can join the pieces of another.
plain() { sed -E ':a;s/\x1b\[[0-9;?]*[a-zA-Z]//g;ta' "$1"; }

await() { # TEXT: waits, for a minute at most, until screen.txt shows the text
  for _ in $(seq 600); do
    grep -aq "$1" screen.txt 2>/dev/null && return
    sleep 0.1
  done
}

folder="Zahlen-π-ü"

# The checks of one width: $windows and $linux are its two programs, $work its folder.
test_program() { # BITS
  local bits=$1 tests status side
  windows=$root/build/bin/vandrelith$bits.exe linux=$root/build/bin/vandrelith$bits
  work=$top/$bits testing=vandrelith$bits.exe
  mkdir -p "$work"

  # A failure shows the tests' own report.
  cd "$root/build/win$bits/tests"
  for tests in platform_tests runtime_tests; do
    status=0
    in_console "$work/$tests.log" "wine $tests.exe" </dev/null || status=$?
    plain "$work/$tests.log" >"$work/$tests.txt"
    check "$tests" test $status -eq 0
    [ $status -eq 0 ] || cat "$work/$tests.txt" >&2
  done
  # Among them, that the main thread and a new one round doubles to 53 bits, and that their long
  # doubles have the same precision: 64 bits, or 53 for the x87 arithmetic of vandrelith32.
  for tests in EveryThreadRoundsToDoublePrecision EveryThreadHasTheMainThreadsLongDoubles; do
    check "platform_tests: $tests passed" grep -aq "OK.*Platform\.$tests" "$work/platform_tests.txt"
  done

  # Pi on 4 threads, Zeta(3) on 8.
  both threaded '4\n5\n2\n3\n2000000\n0\n'
  same_files threaded "Pi - Dec - Chudnovsky.txt" "Pi - Hex - Chudnovsky.txt"
  shows threaded windows "Threads = 4"
  both zeta3 '4\n1\n8\n5\n3\n3\n300000\n0\n'
  same_files zeta3 "Zeta(3) - Dec - Amdeberhan-Zeiberger Formula 2.txt" \
    "Zeta(3) - Hex - Amdeberhan-Zeiberger Formula 2.txt"

  # Compressed into a folder whose name is not ASCII, then back to text by the Digit Viewer.
  both compressed "4\n3\n2000000\n7\n1\n6\n$folder\n0\n" "$folder"
  same_files compressed "$folder/Pi - Dec - Chudnovsky.vrx" "$folder/Pi - Hex - Chudnovsky.vrx"
  shows compressed windows "Write Digits To:   $folder"
  for side in linux windows; do
    (cd "$work/compressed/$side" &&
      run "${!side}" "5\n$folder/Pi - Dec - Chudnovsky.vrx\n1\n1\n2000000\n$folder/π\n") || true
  done
  same_files compressed "$folder/π.txt"
  check "compressed: the round trip gives the digits of a text file" \
    cmp "$work/compressed/windows/$folder/π.txt" "$work/threaded/linux/Pi - Dec - Chudnovsky.txt"

  # Swapping over two disks, one of them not ASCII, at the least size that may swap.
  both swapping '4\n1\n2\n3\n48200000\n8\n2\n9\n2\nswap1\nswap-ä\n0\n' swap1 swap-ä
  same_files swapping "e - Dec - exp(1).txt" "e - Hex - exp(1).txt"
  shows swapping windows "Mode: Basic Disk Swapping"
  check "swapping: no swap file is left" test -z "$(find "$work/swapping" -name 'vdl_*')"

  # Typed at the console, with a folder whose name is not ASCII; the run ends with a pause for a key.
  mkdir -p "$work/console/linux/$folder" "$work/console/windows/$folder"
  (cd "$work/console/linux" && run "$linux" "4\n3\n1000\n6\n$folder\n0\n") || true
  cd "$work/console/windows"
  # Keys typed before Wine takes the terminal over would arrive as line feeds, not as Enter, and
  # the run would wait for input until the time limit. Wine takes it over for the first read, just
  # after the first prompt; once, under load, it had not done so when the menu was on the screen.
  status=0
  {
    await "option ="
    sleep 1
    printf '4\r3\r1000\r6\r%s\r0\r' "$folder"
    await "Press any key"
    printf x
  } | in_console screen.txt "wine $windows" || status=$?
  check "console: windows ends with status 0" test $status -eq 0
  same_files console "$folder/Pi - Dec - Chudnovsky.txt" "$folder/Pi - Hex - Chudnovsky.txt"
  check "console: the folder's name is shown" grep -aq "Write Digits To:.*$folder" screen.txt

  # Benchmark Pi at 2^20 digits on every processor.
  in_turn=1
  if [ "$(nproc)" -gt 1 ]; then both benchmark '0\n1\n0\n20\n'; else both benchmark '0\n0\n20\n'; fi
  in_turn=
  for side in linux windows; do
    check "benchmark: $side wrote Validation.txt" test -f "$work/benchmark/$side/Validation.txt"
  done
}

rm -rf "$top"
mkdir -p "$top"
wineboot --init >/dev/null 2>&1 || true
test_program 64
test_program 32

# Each Validation.txt, typed back in to each of the four programs.
for record in "$top"/*/benchmark/*/Validation.txt; do
  mapfile -t values < <(tr -d '\r' <"$record" | sed 's/^[^:]*: *//')
  answers="1\n${values[0]}\n${values[1]}\n${values[2]}\n${values[3]#2^}\n${values[4]}\n${values[6]}\n"
  writer=${record#"$top"/} writer=${writer%/Validation.txt}
  for validator in 64/linux 64/windows 32/linux 32/windows; do
    program=$root/build/bin/vandrelith${validator%/*}
    [ "${validator#*/}" = windows ] && program=$program.exe
    testing=${program##*/}
    mkdir -p "$top/validate/$writer/$validator"
    (cd "$top/validate/$writer/$validator" && run "$program" "$answers") || true
    check "validates the record of ${writer/\//-bit } program" \
      grep -q "Validated Time: " "$top/validate/$writer/$validator/screen.txt"
  done
done

# vandrelith32.exe has 4 GiB of address space on 64-bit Windows only when it is large-address-aware:
# the header's characteristics carry IMAGE_FILE_LARGE_ADDRESS_AWARE (0x20), which objdump names.
testing=vandrelith32.exe
large_address_aware() { i686-w64-mingw32-objdump -p "$1" | grep -x $'\tlarge address aware' >/dev/null; }
check "large-address-aware" large_address_aware "$root/build/bin/vandrelith32.exe"

# e to 400,000,000 digits in Ram Only on N = 2^k threads: a heap of 1.78 GB in one block, the FFT
# tables beside it, and a stack for each thread of the series, whose leaves split k + 1 levels deep,
# so that 2N - 1 threads run beside the main one. Under Wine each is a thread of the Linux process;
# those the process had while it filled its heap are Wine's own and the main one. The program is
# stopped once the series' threads have all started (a thread that could not start would have said
# so): a Ram Only run writes no file before its end, so killing it leaves nothing behind.
# A program that ends between two looks has no threads left, which is not an error of this script.
threads_of() { { ls "/proc/$1/task" 2>/dev/null || true; } | wc -l; }
large_run() { # PROGRAM FOLDER: its status goes to $status, the threads it reached to $reached
  mkdir -p "$2"
  cd "$2"
  printf '4\n1\n2\n3\n400000000\n0\n' | wine "$1" >screen.txt 2>&1 &
  local pid=$! before=
  wanted=
  for _ in $(seq 1200); do # two minutes at most
    kill -0 $pid 2>/dev/null || break
    reached=$(threads_of $pid)
    if [ -z "$before" ] && grep -aq 'Allocating and Reserving Memory' screen.txt; then before=$reached; fi
    if [ -z "$wanted" ] && grep -aq 'Summing Series:' screen.txt; then
      threads=$(sed -n "s/^Threads = \([0-9]*\).*/\1/p" screen.txt)
      wanted=$((before + 2 * ${threads:-0} - 1))
    fi
    [ -n "$wanted" ] && [ "$reached" -ge "$wanted" ] && break
    sleep 0.1
  done
  kill -KILL $pid 2>/dev/null || true
  status=0
  wait $pid 2>/dev/null || status=$?
}
large=$top/large-address
large_run "$root/build/bin/vandrelith32.exe" "$large/aware"
check "e to 400,000,000 digits: reserves its heap" \
  grep -aq $'Allocating and Reserving Memory...  \t1\\.7[0-9] GB' screen.txt
check "e to 400,000,000 digits: builds its tables and runs $wanted threads at once" \
  test -n "$wanted" -a "$reached" -ge "${wanted:-1}"
check "e to 400,000,000 digits: starts every thread" not grep -aq 'Unable to create thread' screen.txt
check "e to 400,000,000 digits: was stopped" test $status -eq 137
check "e to 400,000,000 digits: leaves no file behind" test "$(ls -A)" = screen.txt

# The same program with the flag cleared cannot start the run: the run does need more.
cp "$root/build/bin/vandrelith32.exe" "$large/unaware.exe"
header=$(od -An -tu4 -j60 -N4 "$large/unaware.exe")
flags=$(od -An -tu1 -j$((header + 22)) -N1 "$large/unaware.exe")
printf "\\$(printf %o $((flags & ~0x20)))" |
  dd of="$large/unaware.exe" bs=1 seek=$((header + 22)) conv=notrunc status=none
check "a copy without the flag is not large-address-aware" not large_address_aware "$large/unaware.exe"
large_run "$large/unaware.exe" "$large/unaware"
check "without the flag, e to 400,000,000 digits stops with status 1" test $status -eq 1
check "without the flag, e to 400,000,000 digits has no room for its heap" \
  grep -aqF 'Insufficient Memory or address space.' screen.txt

echo "Windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
