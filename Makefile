# SPDX-License-Identifier: MIT
# The two everyday commands: `make run` and `make test`.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
WIN_BUILD  ?= build-windows
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
WERROR     := $(if $(CI),ON,OFF)

CONFIGURE = cmake -S . -G Ninja -DKAVREL_WERROR=$(WERROR)

.PHONY: all deps configure build run test test-sanitize fuzz bench package format clean windows \
        test-windows

all: build

deps:
	@scripts/install-deps

configure: deps
	@[ -f $(BUILD)/build.ninja ] || $(CONFIGURE) -B $(BUILD) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game alone: no test or benchmark is built on the way to the splash.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target kavrel
	@$(BUILD)/game/kavrel

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 600

# The unit and integration tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
test-sanitize: deps
	@[ -f $(ASAN_BUILD)/build.ninja ] || $(CONFIGURE) -B $(ASAN_BUILD) -DKAVREL_SANITIZE=ON -DKAVREL_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  ctest --test-dir $(ASAN_BUILD) -j $(JOBS) -L 'unit|integration' --output-on-failure --timeout 900

# Each fuzz target for FUZZ_SECONDS from its seed corpus; any crash, hang or
# sanitizer report fails.
fuzz: deps
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CXX=clang++ $(CONFIGURE) -B $(FUZZ_BUILD) -DKAVREL_FUZZ=ON -DKAVREL_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Every benchmark, also on a machine without a display; the first one that
# fails stops the run and fails it.
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

# The Debian packages, built from the tracked files as Debian builds them:
# kavrel_<version>_<arch>.deb, its -dbgsym and the .changes, in $(BUILD)/package/.
package: deps
	@scripts/build-package $(BUILD)/package $(JOBS)

# The native Windows program, built with mingw-w64: $(WIN_BUILD)/game/ holds
# kavrel.exe with the five files it reads; $(WIN_BUILD)/kavrel-windows.zip
# and $(WIN_BUILD)/KavrelSetup-<version>.exe are what players download.
windows:
	@scripts/install-deps --windows
	@[ -f $(WIN_BUILD)/build.ninja ] || $(CONFIGURE) -B $(WIN_BUILD) \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake >/dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS)
	@ls $(WIN_BUILD)/kavrel-windows.zip $(WIN_BUILD)/KavrelSetup-*.exe

# The Windows build's unit, integration and end-to-end tests under Wine, in a
# fresh Wine prefix inside $(WIN_BUILD).
test-windows: windows
	@ctest --test-dir $(WIN_BUILD) -j $(JOBS) --output-on-failure --timeout 600

# Lays out every C++ file of the tree as .clang-format says.
format:
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WIN_BUILD)
