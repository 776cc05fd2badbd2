#!/usr/bin/env bash
# vandrelith64.exe under Wine: the platform and runtime tests, then the menus beside the Linux
# program. Each run gets the same answers from both; their digit files must agree byte for byte,
# and each program's Validation.txt must validate in the other.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

export WINEPREFIX=$root/build/wine WINEDEBUG=-all
windows=$root/build/bin/vandrelith64.exe
linux=$root/build/bin/vandrelith64
work=$root/build/windows-test
passed=0 failed=0

check() { # WHAT COMMAND...
  if "${@:2}"; then passed=$((passed + 1)); else
    failed=$((failed + 1))
    echo "FAILED: $1" >&2
  fi
}

# PROGRAM ANSWERS: runs the program in the current directory; its screen goes to screen.txt.
run() {
  local program=$1
  [ "$program" = "$windows" ] && program="wine $windows"
  printf '%b' "$2" | $program >screen.txt 2>&1
}

# Runs both programs with the same answers, each in a folder of its own under $work/NAME.
both() { # NAME ANSWERS [FOLDER...]
  local name=$1 answers=$2 side
  shift 2
  for side in linux windows; do
    mkdir -p "$work/$name/$side"
    local status=0
    (cd "$work/$name/$side" && for folder; do mkdir -p "$folder"; done && run "${!side}" "$answers") ||
      status=$?
    check "$name: $side ends with status 0" test $status -eq 0
  done
}

same_files() { # NAME FILE...: the two sides' files are identical
  local name=$1 file
  shift
  for file; do check "$name: $file identical" cmp "$work/$name/linux/$file" "$work/$name/windows/$file"; done
}

shows() { # NAME SIDE TEXT: the side's screen holds the text
  check "$1: $2 shows '$3'" grep -qF -- "$3" "$work/$1/$2/screen.txt"
}

rm -rf "$work"
mkdir -p "$work"
wineboot --init >/dev/null 2>&1 || true
folder="Zahlen-π-ü"

# Under script(1), Wine's console reads the pseudo-terminal, so console input and output are real.
in_console() { # LOG COMMAND: runs the command in a console; its screen goes to LOG
  timeout 300 script -qec "$2" /dev/null >"$1" 2>&1
}
cd "$root/build/win64/tests"
# A failure shows the tests' own report, without the console's escape sequences.
for tests in platform_tests runtime_tests; do
  status=0
  in_console "$work/$tests.txt" "wine $tests.exe" </dev/null || status=$?
  check "$tests" test $status -eq 0
  [ $status -eq 0 ] || sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' "$work/$tests.txt" >&2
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
await() { # TEXT: waits, for a minute at most, until the screen shows the text
  for _ in $(seq 600); do
    grep -aq "$1" screen.txt 2>/dev/null && return
    sleep 0.1
  done
}
# Keys typed before Wine takes the terminal over would arrive as line feeds, not as Enter.
status=0
{
  await "Enter your choice"
  printf '4\r3\r1000\r6\r%s\r0\r' "$folder"
  await "Press any key"
  printf x
} | in_console screen.txt "wine $windows" || status=$?
check "console: windows ends with status 0" test $status -eq 0
same_files console "$folder/Pi - Dec - Chudnovsky.txt" "$folder/Pi - Hex - Chudnovsky.txt"
check "console: the folder's name is shown" grep -aq "Write Digits To:.*$folder" screen.txt

# Benchmark Pi at 2^20 digits on every processor; each program validates both records.
if [ "$(nproc)" -gt 1 ]; then both benchmark '0\n1\n0\n20\n'; else both benchmark '0\n0\n20\n'; fi
for side in linux windows; do
  record=$work/benchmark/$side/Validation.txt
  check "benchmark: $side wrote Validation.txt" test -f "$record"
  [ -f "$record" ] || continue
  mapfile -t values < <(tr -d '\r' <"$record" | sed 's/^[^:]*: *//')
  answers="1\n${values[0]}\n${values[1]}\n${values[2]}\n${values[3]#2^}\n${values[4]}\n${values[6]}\n"
  for validator in linux windows; do
    mkdir -p "$work/validate-$side-$validator"
    (cd "$work/validate-$side-$validator" && run "${!validator}" "$answers") || true
    check "benchmark: $validator validates the record of $side" \
      grep -q "Validated Time: " "$work/validate-$side-$validator/screen.txt"
  done
done

echo "Windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
