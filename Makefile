# The two commands of the README: `make play` and `make test`. Both install what is missing.
# `make test` builds and tests everything three times: with gcc, with clang, and with gcc under
# AddressSanitizer and UndefinedBehaviorSanitizer.
BUILD ?= build
CLANG_BUILD ?= build-clang
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

PREFIX ?= /usr/local

.PHONY: play test build deps bench compare clean install

play: deps build
	./$(BUILD)/velbrin $(ARGS)

test: deps build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	ctest --test-dir $(CLANG_BUILD) --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELBRIN_SANITIZE=ON -DVELBRIN_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The build is told the prefix too, so that the manual page names the installed files where
# they are. DESTDIR, when set, is honoured by cmake --install: the tree is staged under it.
install: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD)

deps:
	@bash tools/install-deps.sh

# Side by side with libjpeg-turbo, zlib, LZ4 and a Debian peer game: prints the table.
compare: deps build
	bash bench/compare/run.sh $(BUILD)

bench: deps build
	for b in $(BUILD)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD) $(CLANG_BUILD) $(ASAN_BUILD)
