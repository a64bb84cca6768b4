# make run   : install what is missing, build, start the game
# make test  : install what is missing, build, run every test
# make bench : build and run the benchmarks
# make asan-test  : every test on the sanitizer build (clang, AddressSanitizer + UndefinedBehaviorSanitizer)
# make crash-test : the preferences store under 1000 SIGKILLs
# make fuzz       : the fuzz targets of the sanitizer build, FUZZ_SECONDS each (libFuzzer)
# make soak       : every level in a loop through the game's flow for SOAK_SECONDS
# make determinism: recordings of the release build replayed by the sanitizer build

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= release
BUILD := build/$(PRESET)
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 1800
CRASH_KILLS ?= 1000

.PHONY: deps configure build run test bench clean asan-build asan-test crash-test fuzz fuzz-run soak determinism

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) -DLASSODROP_WERROR=$(if $(CI),ON,OFF) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-game $(BUILD)/lassodrop $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@bash scripts/run-bench $(BUILD)/lassodrop_bench

# One clang build serves the sanitizer suite and the fuzz targets (its code carries libFuzzer's coverage).
asan-build: deps
	@cmake --preset asan -DLASSODROP_WERROR=$(if $(CI),ON,OFF) >/dev/null
	@cmake --build build/asan -j $(JOBS) --target lassodrop lassodrop_tests lassodrop_fuzz

asan-test: asan-build
	@cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --output-on-failure -j $(JOBS) --timeout 1800

crash-test: build
	@LASSODROP_CRASH_KILLS=$(CRASH_KILLS) $(BUILD)/lassodrop_tests --gtest_filter='StoreCrash.*'

fuzz: asan-build fuzz-run

fuzz-run:
	@bash scripts/run-fuzz build/asan $(FUZZ_SECONDS)

soak: build
	@LASSODROP_SOAK_SECONDS=$(SOAK_SECONDS) $(BUILD)/lassodrop_tests --gtest_filter='Soak.*'

determinism: build asan-build
	@bash scripts/check-determinism $(BUILD)/lassodrop build/asan/lassodrop

clean:
	rm -rf build
