# make run   : install what is missing, build, start the game
# make test  : install what is missing, build, run every test
# make bench : build and run the benchmarks
# make asan-test  : every test on the sanitizer build (clang, AddressSanitizer + UndefinedBehaviorSanitizer)
# make asan-test-ci: the same without most per-level plays (CI)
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

.PHONY: deps configure build run test bench clean asan-build asan-test asan-test-ci crash-test fuzz fuzz-run soak determinism

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) -DLASSODROP_WERROR=$(if $(CI),ON,OFF) -DLASSODROP_DEBUG_INFO=$(if $(CI),OFF,ON) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-game $(BUILD)/lassodrop $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@bash scripts/run-bench $(BUILD)/lassodrop_bench

# One clang build serves the sanitizer suite and the fuzz targets (its code carries libFuzzer's coverage);
# it builds only what they run.
asan-build: deps
	@cmake --preset asan -DLASSODROP_WERROR=$(if $(CI),ON,OFF) >/dev/null
	@cmake --build build/asan -j $(JOBS) --target lassodrop lassodrop_tests lassodrop_fuzz

ASAN_CTEST = cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --output-on-failure -j $(JOBS) --timeout 1800
asan-test: asan-build
	@$(ASAN_CTEST)

# CI's sanitizer stage: every test but the per-level suites' plays of levels other than 1, 2 and 21 (the
# determinism check replays every level on the sanitizer build).
ASAN_CI_EXCLUDE := ^BundledLevels/.*/([2-9]|1[0-9]|2[1-9]|[3-9][0-9])$$
asan-test-ci: asan-build
	@$(ASAN_CTEST) -E '$(ASAN_CI_EXCLUDE)'

crash-test: build
	@LASSODROP_CRASH_KILLS=$(CRASH_KILLS) $(BUILD)/lassodrop_tests --gtest_filter='StoreCrash.*'

fuzz: asan-build fuzz-run

fuzz-run:
	@JOBS=$(JOBS) bash scripts/run-fuzz build/asan $(FUZZ_SECONDS)

soak: build
	@SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LASSODROP_SOAK_SECONDS=$(SOAK_SECONDS) \
		$(BUILD)/lassodrop_tests --gtest_filter='Soak.*'

determinism: build asan-build
	@JOBS=$(JOBS) bash scripts/check-determinism $(BUILD)/lassodrop build/asan/lassodrop

clean:
	rm -rf build
