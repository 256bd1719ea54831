# The front door: `make run` plays, `make test` checks. Both install what is missing first.
PRESET ?= default
BUILD_DIR := $(if $(filter asan,$(PRESET)),build-asan,build)
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench soak crash-trial clean

deps:
	@scripts/deps

configure: deps
	@test -f $(BUILD_DIR)/build.ninja || cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/zemrold $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/zemrold_bench $(ARGS)

# Long checks, never part of `make test`: 10,000 levels under the sanitizers with flat memory,
# and N kill -9 of a running game whose save must always read and never lose progress.
soak: deps
	@scripts/soak

crash-trial: build
	@scripts/crash-trial $(or $(N),1000)

clean:
	rm -rf build build-asan
