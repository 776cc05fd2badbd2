#!/bin/sh
# build.sh OUT: builds the fuzz targets of the two digit-file readers into OUT, with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer. Needs clang++ and libFuzzer: on Debian the
# packages clang-14 and libclang-rt-14-dev (scripts/need fuzz installs them).
#
# Every source is built with exceptions, since stops.cpp turns the program's stops into one.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=$1
jobs=${JOBS:-4}
mkdir -p "$out/obj"

flags="-std=c++20 -O1 -g -msse3 -ffp-contract=off -I$root/src -I$here"
flags="$flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
export flags out

cd "$root"
{
  ls src/platform/*.cpp src/platform/posix/*.cpp src/runtime/*.cpp src/words/*.cpp
  find src/transforms src/bignum src/digits -name '*.cpp'
  ls "$here"/stops.cpp "$here"/harness.cpp
} | grep -v '^src/runtime/fatal\.cpp$' |
  xargs -P "$jobs" -I{} sh -c 'clang++ $flags -c "{}" -o "$out/obj/$(echo "{}" | tr / _).o"'

for target in text_reader_fuzz compressed_reader_fuzz; do
  clang++ $flags -fsanitize=fuzzer "$here/$target.cpp" "$out"/obj/*.o -lpthread -o "$out/$target"
done
