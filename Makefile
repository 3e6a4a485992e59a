# make run   install what is missing, build, start Helivex
# make test  install what is missing, build, run every test
#            (unit tests, unit tests under AddressSanitizer and
#            UndefinedBehaviorSanitizer, a short run of each fuzz target)
#            and build once in Release
# make package  the Debian package of the Release build, in build-release
#
# Every build made here treats warnings as errors (HELIVEX_WERROR); a plain
# CMake build only warns.

BUILD         := build
ASAN_BUILD    := build-asan
RELEASE_BUILD := build-release
FUZZ_BUILD    := build-fuzz
FUZZ_SECONDS  ?= 20
JOBS          ?= $(shell nproc)
GENERATOR     := -G Ninja
SHELL         := /bin/bash

.PHONY: all deps build run test unit-tests sanitized-tests release-build fuzz bench screenshots format clean package

all: build

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHELIVEX_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/helivex

test: build
	$(MAKE) --no-print-directory unit-tests sanitized-tests release-build fuzz

unit-tests:
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitized-tests: deps
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DHELIVEX_SANITIZE=ON -DHELIVEX_GUI=OFF \
	  -DHELIVEX_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The optimised build that users and packagers make must compile without a
# warning: the program, the CLI and the tests (not the benchmarks), built
# only, not run.
release-build: deps
	cmake -S . -B $(RELEASE_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DHELIVEX_WERROR=ON -DHELIVEX_BENCH=OFF
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

# The Debian package of the Release build, in $(RELEASE_BUILD)
# (helivex_VERSION_ARCH.deb; dependencies read from the linked libraries).
package: release-build
	cmake --build $(RELEASE_BUILD) --target package

# Each fuzz target runs for FUZZ_SECONDS; new inputs collect under the build
# folder, the seeds in fuzz/seeds are only read.
fuzz: deps
	@if ! command -v clang++ >/dev/null; then echo "clang++ not found: fuzz targets skipped"; exit 0; fi; \
	set -e; \
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHELIVEX_FUZZ=ON \
	  -DHELIVEX_WERROR=ON; \
	cmake --build $(FUZZ_BUILD) -j $(JOBS); \
	for target in $(FUZZ_BUILD)/bin/fuzz_*; do \
	  name=$$(basename $$target); \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $$target -max_total_time=$(FUZZ_SECONDS) -timeout=5 -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ \
	    $(FUZZ_BUILD)/corpus/$$name $$( [ -d fuzz/seeds/$$name ] && echo fuzz/seeds/$$name ) 2>&1 | tail -n 12; \
	  test $${PIPESTATUS[0]} -eq 0; \
	done

bench: build
	./$(BUILD)/bin/helivex-bench
	./$(BUILD)/bin/helivex-gui-bench
	bash bench/startup.sh $(BUILD)

# Pictures of every screen, offscreen, into build/screenshots: on a 1024x768
# and a 1920x1080 display, and on the 1920x1080 one at a scale factor of 2.
SCREENS := $(CURDIR)/tests/gui/screens
screenshots: build
	for size in 1024x768 1920x1080; do \
	  QT_QPA_PLATFORM=offscreen:configfile=$(SCREENS)/$$size.json \
	    ./$(BUILD)/bin/helivex-screenshots $(BUILD)/screenshots $$size || exit 1; \
	done
	QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=offscreen:configfile=$(SCREENS)/1920x1080.json \
	  ./$(BUILD)/bin/helivex-screenshots $(BUILD)/screenshots 1920x1080-scale2

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(FUZZ_BUILD)
