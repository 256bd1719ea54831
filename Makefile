# The front door: `make run` plays, `make test` checks. Both install what is missing first.
PRESET ?= default
BUILD_DIR := $(if $(filter asan,$(PRESET)),build-asan,build)
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench soak crash-trial clean fuzz fuzz-build fuzz-smoke web web-run web-test web-test-deps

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
	@if command -v clang++ >/dev/null 2>&1; then $(MAKE) --no-print-directory fuzz-smoke; fi
	@$(MAKE) --no-print-directory web-test

# The browser build: em++ (Debian's emscripten) into build-web, the site in build-web/site.
# Debian's emscripten finds its JavaScript helpers (acorn) only on Debian's node path.
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_PORT ?= 8023

web: deps
	@test -f build-web/build.ninja || cmake --preset web >/dev/null
	@$(WEB_ENV) cmake --build build-web -j $(JOBS)

# Serves the site on 127.0.0.1 (any static host serves the same folder).
web-run: web
	node tests/web/serve.mjs build-web/site $(WEB_PORT)

# puppeteer-core as locked in tests/web/package-lock.json; it drives Debian's chromium and
# downloads no browser of its own.
web-test-deps: deps
	@test tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json || \
	  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

# The engine's and the game's tests under node, and the page in headless chromium.
web-test: web web-test-deps
	$(WEB_ENV) ctest --test-dir build-web --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/zemrold_bench $(ARGS)

# Fuzzing: libFuzzer targets (clang, AddressSanitizer, UBSan) in build-fuzz. `make fuzz` runs
# each for FUZZ_RUNS executions; `make test` ends with a short run of each (fuzz-smoke).
FUZZ_RUNS ?= 600000
FUZZ_JOBS ?= $(shell n=$$(nproc); [ $$n -gt 5 ] && n=5; echo $$n)

fuzz-build: deps
	@test -f build-fuzz/build.ninja || cmake --preset fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	@FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz run $(FUZZ_RUNS)

fuzz-smoke: fuzz-build
	@FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz smoke

# Long checks, never part of `make test`: 10,000 levels under the sanitizers with flat memory,
# and N kill -9 of a running game whose save must always read and never lose progress.
soak: deps
	@scripts/soak

crash-trial: build
	@scripts/crash-trial $(or $(N),1000)

clean:
	rm -rf build build-asan build-fuzz build-web
