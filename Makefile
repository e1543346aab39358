# Thin calls of the CMake presets (CMakePresets.json): each target is what
# `cmake --preset P && cmake --build --preset P && ctest --preset P` does, and
# CMAKE_FLAGS adds cache settings to the configure step (CI: -DKESTRANE_WERROR=ON).
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# ctest, then why each test it skipped was skipped.
CTEST = tools/ctest.sh

.PHONY: all build test debug sanitize run bench install package dist windows windows-build fuzz format format-check lint clean

all: build

# The default build: optimised with debug information, every test, in build/.
build:
	cmake --preset default $(CMAKE_FLAGS)
	cmake --build --preset default -j $(JOBS)

test: build
	$(CTEST) --preset default -j $(JOBS)

# The same unoptimised, for the debugger, in build-debug/.
debug:
	cmake --preset debug $(CMAKE_FLAGS)
	cmake --build --preset debug -j $(JOBS)
	$(CTEST) --preset debug -j $(JOBS)

# The whole test suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	cmake --preset sanitize $(CMAKE_FLAGS)
	cmake --build --preset sanitize -j $(JOBS)
	$(CTEST) --preset sanitize -j $(JOBS)

# A fresh demo game directory of stand-in files, and Kestrane started in it: only the
# program and the demo maker are built for it (the run preset), none of the tests.
run:
	cmake --preset default $(CMAKE_FLAGS)
	cmake --build --preset run -j $(JOBS)
	rm -rf build/demo
	build/tools/kestrane-demo build/demo
	cd build/demo && ../kestrane

# The built program's figures (terminal traffic, system calls, time, memory) beside their aims.
bench: build
	build/bench/kestrane-bench

# The two fuzzers for FUZZ_TIME seconds each, in their own clang build: whole sessions, then
# the game's files and command lines read without a dialogue. Each keeps its working corpus
# and any crash input in build-fuzz/fuzz/<its name>, and fails when it finds one.
FUZZ_TIME ?= 60
FUZZ_WORK = $(abspath build-fuzz)/fuzz

fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	set -e; for f in sessions:kestrane_fuzz:corpus:regressions files:kestrane_fuzz_files:files_corpus:files_regressions; do \
	  name=$${f%%:*}; rest=$${f#*:}; program=$${rest%%:*}; rest=$${rest#*:}; seeds=$${rest%%:*}; found=$${rest#*:}; \
	  work=$(FUZZ_WORK)/$$name; mkdir -p $$work/corpus $$work/artifacts; \
	  for d in fuzz/$$seeds fuzz/$$found; do \
	    if [ -d $$d ]; then find $$d -type f -exec cp -t $$work/corpus {} +; fi; \
	  done; \
	  echo "== the $$name fuzzer, $(FUZZ_TIME) s"; \
	  $(FUZZ_WORK)/$$program -max_total_time=$(FUZZ_TIME) -timeout=10 -max_len=8192 \
	    -dict=fuzz/kestrane.dict -artifact_prefix=$$work/artifacts/ $$work/corpus; \
	done

# The Windows program and its unit tests, cross-built with mingw-w64 into build-windows/, and
# the tests run there under Wine, in the environment the windows test preset sets: a Wine
# prefix of the build's own and one Wine server kept up for all the tests, which goes a
# minute after the last (cmake/wine_server.cmake, which ctest reads first).
windows-build:
	cmake --preset windows $(CMAKE_FLAGS)
	cmake --build --preset windows -j $(JOBS)

# Then the Linux side's tests of the Windows program: the same piped sessions as the Linux
# program's giving the same bytes and files, and the console face in a terminal (tmux).
windows: windows-build build
	$(CTEST) --preset windows -j $(JOBS)
	$(CTEST) --preset windows-e2e -j $(JOBS)

# Everything that ships: the Linux packages above, and the Windows zip
# (build-windows/kestrane-3.0-windows-x86_64.zip: the program, the README and the manual page as text).
dist: package windows-build

# The program stripped, the manual page and the README, under PREFIX (/usr/local by default).
install: build
	cmake --install build $(if $(PREFIX),--prefix $(PREFIX))

# A .deb and a .tar.gz of the release build (optimised, installed stripped), in build-release/.
package:
	cmake --preset release $(CMAKE_FLAGS)
	cmake --build --preset release -j $(JOBS)
	cpack --preset release

# Every C++ file of the tree as .clang-format has it; format-check changes nothing and fails
# on a file that formatting would change.
SOURCES = $(shell git ls-files '*.cpp' '*.h')
format:
	@clang-format -i $(SOURCES)

format-check:
	@clang-format --dry-run --Werror $(SOURCES)

# The ladder of ARCHITECTURE.md (no include climbs a rung or crosses to another tool), then
# clang-tidy over the default build's compile_commands.json (product code, tests, tools);
# any warning fails it.
lint: build
	tools/ladder_check.sh
	run-clang-tidy -p build -quiet -j $(JOBS) >build/lint.log 2>&1 || { grep -A3 -E "(warning|error):" build/lint.log; exit 1; }

clean:
	rm -rf build build-debug build-san build-fuzz build-release build-windows
