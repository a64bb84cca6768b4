# make run   : install what is missing, build, start the game
# make test  : install what is missing, build, run every test
# make bench : build and run the benchmarks

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: deps configure build run test bench clean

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

clean:
	rm -rf build
