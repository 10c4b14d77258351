# The two commands of the README: `make play` and `make test`. Both install what is missing.
# `make test` checks the house style, then builds and tests everything three times: with gcc, with
# clang (and clang-tidy's bug-prone checks over that build), and with gcc under AddressSanitizer
# and UndefinedBehaviorSanitizer; then `make tsan`, then the Debian packages (`make deb`) are
# built, checked with lintian and played from a throw-away root. `make soak` is the long run.
BUILD ?= build
CLANG_BUILD ?= build-clang
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
SOAK_FRAMES ?= 1000000
SOAK_SEED ?= 1
SOAK_KILLS ?= 1000
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# `make fuzz`: every fuzz target for FUZZ_SECONDS, FUZZ_PARALLEL at a time (clang's libFuzzer).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_PARALLEL ?= 3
FUZZ_TARGETS ?= $(notdir $(wildcard fuzz/corpus/*))

PREFIX ?= /usr/local
# `make install`'s own build: Release, without tests or benchmarks, installed stripped.
RELEASE_BUILD ?= build-release
# `make deb` builds the Debian packages in a clean copy of the tree here.
DEB_BUILD ?= build-deb

# Switches a command sets on the build folders; left to each folder's cache when empty, so
# that make play after make test rebuilds nothing. make test turns warnings into errors; a
# fresh folder made by make play leaves the tests (and GoogleTest) out.
WERROR ?=
TESTING ?=
BENCH ?=
SWITCHES = $(if $(WERROR),-DVELBRIN_WERROR=$(WERROR)) $(if $(TESTING),-DBUILD_TESTING=$(TESTING)) \
  $(if $(BENCH),-DVELBRIN_BENCH=$(BENCH))
test: WERROR = ON
test bench compare: TESTING = ON
test bench compare: BENCH = ON
play: TESTING = $(if $(wildcard $(BUILD)/CMakeCache.txt),,OFF)

# `make web`: the browser edition, a static site in $(WEB_BUILD)/site (emscripten, on the
# resources of $(BUILD)); `make web-serve` serves it on localhost:$(WEB_PORT).
WEB_BUILD ?= build-web
WEB_PORT ?= 8000

.PHONY: play test build deps bench compare clean install fuzz fuzz-build tsan soak asan under-load web web-serve web-test web-bench deb

play:
	@bash tools/install-deps.sh --build --play
	$(MAKE) --no-print-directory build TESTING=$(TESTING)
	./$(BUILD)/velbrin $(ARGS)

test: deps build
	bash tools/check-format.sh
	ctest --test-dir $(BUILD) --output-on-failure --timeout 900 -j $(JOBS)
	$(MAKE) --no-print-directory web-test
	cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ $(SWITCHES) $(CMAKE_FLAGS)
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	ctest --test-dir $(CLANG_BUILD) --output-on-failure --timeout 900 -j $(JOBS)
	bash tools/check-tidy.sh $(CLANG_BUILD) $(JOBS)
	$(MAKE) --no-print-directory asan WERROR=ON
	ASAN_OPTIONS=$(ASAN_RUN) UBSAN_OPTIONS=$(UBSAN_RUN) ctest --test-dir $(ASAN_BUILD) --output-on-failure --timeout 900 -j $(JOBS)
	$(MAKE) --no-print-directory tsan WERROR=ON
	$(MAKE) --no-print-directory deb
	bash tools/check-deb.sh $(DEB_BUILD)

ASAN_RUN = detect_leaks=1:abort_on_error=1
UBSAN_RUN = print_stacktrace=1:halt_on_error=1
TSAN_RUN = halt_on_error=1:second_deadlock_stack=1

asan:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELBRIN_SANITIZE=ON -DVELBRIN_BENCH=OFF $(SWITCHES) $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The tests under ThreadSanitizer, and the run whose sound plays on its own thread; the other
# whole-program runs are single-threaded and already run three times.
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELBRIN_TSAN=ON -DVELBRIN_BENCH=OFF $(SWITCHES) $(CMAKE_FLAGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	TSAN_OPTIONS=$(TSAN_RUN) ctest --test-dir $(TSAN_BUILD) --output-on-failure --timeout 900 -j $(JOBS) -E '^(script|soak)\.'
	TSAN_OPTIONS=$(TSAN_RUN) ctest --test-dir $(TSAN_BUILD) --output-on-failure --timeout 900 -R '^script\.audio_threads$$'

# The long run: a million frames of seeded autoplay under LeakSanitizer, 1000 kills, and the
# tests that start windows and second instances run many times on two loaded cores.
soak: deps build asan
	ASAN_OPTIONS=$(ASAN_RUN) UBSAN_OPTIONS=$(UBSAN_RUN) $(ASAN_BUILD)/tests/velbrin_soak $(SOAK_FRAMES) $(SOAK_SEED)
	KILLS=$(SOAK_KILLS) bash tests/scripts/kills_during_saves.sh $(BUILD)/velbrin $(BUILD)/kltool
	bash tests/load/under_load.sh $(BUILD)

under-load: deps build
	bash tests/load/under_load.sh $(BUILD)

build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(SWITCHES) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The build is told the prefix too, so that the manual page names the installed files where
# they are. DESTDIR, when set, is honoured by cmake --install: the tree is staged under it.
install:
	@bash tools/install-deps.sh --build
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELBRIN_BENCH=OFF \
	  -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cmake --install $(RELEASE_BUILD) --strip

# The Debian packages velbrin and velbrin-tools, built from a clean copy of the tree (see
# tools/make-deb.sh); make test checks them with tools/check-deb.sh.
deb:
	@bash tools/install-deps.sh --build --deb
	JOBS=$(JOBS) bash tools/make-deb.sh $(DEB_BUILD)

deps:
	@bash tools/install-deps.sh

web: deps build
	@bash tools/install-deps.sh --web
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DVELBRIN_HOST_BUILD=$(abspath $(BUILD))
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

web-serve: web
	@echo "Velbrin is at http://localhost:$(WEB_PORT)/ (Ctrl+C stops the server)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

# The site in Debian's Chromium, driven by playwright-core (tests/web/package-lock.json).
web-test: web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	VELBRIN_SITE=$(abspath $(WEB_BUILD))/site VELBRIN_HEADLESS=$(abspath $(BUILD))/velbrin \
	  node --test tests/web/site.test.js

# The site's size, compressed, and the time to its first frame on localhost.
web-bench: web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node bench/web/site_bench.js $(WEB_BUILD)/site

# Side by side with libjpeg-turbo, zlib, LZ4 and a Debian peer game: prints the table.
compare: deps build
	@bash tools/install-deps.sh --compare
	bash bench/compare/run.sh $(BUILD)

bench: deps build
	for b in $(BUILD)/bench/bench_*; do $$b; done

# Each target starts from its seeds and what earlier runs found (kept in the build tree); a
# crash leaves its reproducer in fuzz/regressions/TARGET/, which `make test` then replays.
fuzz: fuzz-build
	@printf '%s\n' $(FUZZ_TARGETS) | xargs -P $(FUZZ_PARALLEL) -I{} sh -c '\
	  mkdir -p $(FUZZ_BUILD)/found/{} fuzz/regressions/{} && \
	  $(FUZZ_BUILD)/fuzz/fuzz_{} -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=fuzz/regressions/{}/ $(FUZZ_BUILD)/found/{} fuzz/corpus/{} \
	    > $(FUZZ_BUILD)/fuzz-{}.log 2>&1; status=$$?; \
	  echo "fuzz {}: exit $$status, $$(grep -o "stat::number_of_executed_units: *[0-9]*" $(FUZZ_BUILD)/fuzz-{}.log | grep -o "[0-9]*$$") executions (log $(FUZZ_BUILD)/fuzz-{}.log)"; \
	  exit $$status'

fuzz-build:
	@bash tools/install-deps.sh --build --test --fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DVELBRIN_FUZZ=ON -DVELBRIN_BENCH=OFF -DBUILD_TESTING=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

clean:
	rm -rf $(BUILD) $(CLANG_BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(RELEASE_BUILD) $(DEB_BUILD)
