# Thin wrapper around CMake. `make run` starts Ximo, `make test` runs every test.
BUILD  ?= build
JOBS   ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 600
SOAK_SEED ?=

.PHONY: all deps configure build run test test-asan build-debug soak bench fuzz install package clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it needs: the tests are built by `make test`.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target ximo
	@$(BUILD)/ximo

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer: any
# report fails the test that made it. Everything runs several times slower, so the window
# tests' watchdog waits four times as long before it closes a dialog nobody answered.
test-asan: deps
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENABLE_SANITIZERS=ON >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && QT_QPA_PLATFORM=offscreen XIMO_TEST_TIME_SCALE=4 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The Qt-free core, the batch commands and their tests built in the Debug configuration
# (no optimisation), without the windows: CI builds them so that code GCC accepts only when
# optimising is caught. The tests themselves run in the other configurations.
build-debug: deps
	@cmake -S . -B $(BUILD)-debug -DCMAKE_BUILD_TYPE=Debug -DXIMO_BUILD_UI=OFF >/dev/null
	@cmake --build $(BUILD)-debug -j $(JOBS) --target ximo_tests

# Random use of every window for SOAK_SECONDS seconds under the sanitizers (SOAK_SEED replays
# a run: the seed is printed first).
soak: deps
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENABLE_SANITIZERS=ON >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS) --target ximo_soak
	@QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $(BUILD)-asan/tests/ximo_soak $(SOAK_SECONDS) $(SOAK_SEED)

# Every fuzz target for FUZZ_SECONDS seconds (clang, libFuzzer, ASan and UBSan).
fuzz:
	@bash scripts/install-deps fuzz
	@cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXIMO_FUZZ=ON \
	  -DXIMO_BUILD_UI=OFF -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_targets
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz $(BUILD)-fuzz

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cd $(BUILD) && cpack
	@ls $(BUILD)/ximo_*.deb

# The Google benchmarks, then the start-up of the program and its batch commands beside
# minimal programs (bench/start_bench.sh).
bench: configure
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS) --target ximo_bench ximo bench_start_yardsticks
	@$(BUILD)-bench/bench/ximo_bench $(BENCH_ARGS)
	@bash bench/start_bench.sh $(BUILD)-bench

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-asan $(BUILD)-debug $(BUILD)-fuzz
