#!/bin/sh
# run.sh OUT SECONDS: runs each fuzz target that build.sh made in OUT for SECONDS, one after the
# other. The corpus grows in OUT/corpus/NAME from the seeds here; an input that fails is written to
# OUT as crash-..., timeout-... or leak-..., and the run stops with its status.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$1" && pwd)
seconds=$2
for name in text compressed; do
  mkdir -p "$out/corpus/$name"
  echo "Fuzzing the $name reader for $seconds seconds"
  "$out/${name}_reader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus/$name" "$here/seeds/$name" 2>&1 |
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|==|fuzz:|SUMMARY|artifact_prefix|Test unit written)' || true
  ! ls "$out"/crash-* "$out"/timeout-* "$out"/leak-* "$out"/oom-* 2>/dev/null
done
