# The front door. CMake does the building, in build/PRESET; scripts/need installs what is missing.
#
#   make             build/bin/vandrelith64 and build/bin/vandrelith32
#   make run         build and start vandrelith64
#   make test        the tests of both programs, built apart with their assertions on (NDEBUG off)
#   make sanitize    the tests under the address, undefined-behaviour and thread sanitizers
#   make test-long   the runs that take minutes to hours; ONLY=regex chooses among them
#   make bench       speed, beside GMP where it does the same job, and the scaling of every constant
#                    over 1, 8 and 16 threads beside an arb_digits on PATH: long, since its
#                    one-thread runs alone take 10 to 20 minutes for ours and as much for Arb's
#   make fuzz        the digit-file readers under libFuzzer; SECONDS=n for each (default 180)
#   make lint        formatting and clang-tidy (make format mends the first)
#   make windows     build/bin/vandrelith64.exe and build/bin/vandrelith32.exe, cross-compiled
#   make test-windows  both .exe programs under Wine: their platform and runtime tests and menus

.PHONY: all run test sanitize test-long bench fuzz lint format windows test-windows clean
.NOTPARALLEL:
MAKEFLAGS += --no-print-directory

JOBS ?= $(shell nproc)
SOURCES = $(shell find src tests $(wildcard bench) -name '*.h' -o -name '*.cpp')
LONG = Long[./]

configure = cmake --preset $(1) --log-level=WARNING >/dev/null
build = $(call configure,$(1)) && cmake --build build/$(1) --parallel $(JOBS) --target $(2)
check = $(call build,$(1),tests) && ctest --test-dir build/$(1) --no-tests=error --output-on-failure

all:
	@scripts/need build 32-bit
	@$(call build,x64,all)
	@$(call build,x86,all)

run:
	@scripts/need build
	@$(call build,x64,all)
	@build/bin/vandrelith64

test:
	@scripts/need build 32-bit test
	@$(call check,x64-checked) -j $(JOBS) -E '$(LONG)'
	@$(call check,x86-checked) -j $(JOBS) -E '$(LONG)'

sanitize:
	@scripts/need build test
	@$(call check,asan) -j $(JOBS) -E '$(LONG)'
	@$(call check,tsan) -j $(JOBS) -E '$(LONG)' -R Thread

test-long:
	@scripts/need build test
	@$(call check,x64) --verbose --timeout 86400 -R '$(LONG).*($(or $(ONLY),.))'

bench:
	@scripts/need build bench
	@$(call build,x64,benchmarks)
	@set -e; cd build/x64/bench; for program in bench_*; do ./$$program; echo; done

fuzz:
	@scripts/need fuzz
	@tests/digits/fuzz/build.sh build/fuzz
	@tests/digits/fuzz/run.sh build/fuzz $(or $(SECONDS),180)

lint:
	@scripts/need build format tidy
	@clang-format --dry-run --Werror $(SOURCES)
	@$(call configure,x64)
	@find src -name '*.cpp' -not -path '*/windows/*' | xargs -n 4 -P $(JOBS) clang-tidy -p build/x64 --quiet

format:
	@scripts/need format
	@clang-format -i $(SOURCES)

windows:
	@scripts/need build windows
	@$(call build,win64,all)
	@$(call build,win32,all)

test-windows: all windows
	@scripts/need test windows
	@$(call build,win64,platform_tests runtime_tests)
	@$(call build,win32,platform_tests runtime_tests)
	@tests/windows/run.sh

clean:
	rm -rf build
