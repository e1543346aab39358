# Thin wrapper over CMake: make, make test, make sanitize, make run, make bench, make fuzz,
# make install, make package.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

SAN_BUILD ?= build-san

.PHONY: all build test sanitize run bench install package fuzz clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole test suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKESTRANE_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# A fresh demo game directory of stand-in files, and Kestrane started in it.
run: build
	rm -rf $(BUILD)/demo
	$(BUILD)/tools/kestrane-demo $(BUILD)/demo
	cd $(BUILD)/demo && ../kestrane

# The built program's figures (terminal traffic, system calls, time, memory) beside their aims.
bench: build
	$(BUILD)/bench/kestrane-bench

# The whole-session fuzzer for FUZZ_TIME seconds, in its own clang build; it keeps its
# working corpus and any crash input in $(FUZZ_BUILD)/fuzz, and fails when it finds one.
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 60
FUZZ_WORK = $(abspath $(FUZZ_BUILD))/fuzz

$(FUZZ_BUILD)/CMakeCache.txt:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKESTRANE_FUZZ=ON -DKESTRANE_TESTS=OFF

fuzz: $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target kestrane_fuzz
	mkdir -p $(FUZZ_WORK)/corpus $(FUZZ_WORK)/artifacts
	for d in fuzz/corpus fuzz/regressions; do \
	  if [ -d $$d ]; then find $$d -type f -exec cp -t $(FUZZ_WORK)/corpus {} +; fi; \
	done
	$(FUZZ_WORK)/kestrane_fuzz -max_total_time=$(FUZZ_TIME) -timeout=10 -max_len=8192 \
	  -dict=fuzz/kestrane.dict -artifact_prefix=$(FUZZ_WORK)/artifacts/ $(FUZZ_WORK)/corpus

# The program stripped, the manual page and the README, under PREFIX (/usr/local by default).
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# A .deb and a .tar.gz of that install, in $(BUILD), from the tree make build made.
package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
