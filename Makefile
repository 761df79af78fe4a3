# `make run` and `make test` do everything, including installing the Debian packages that are missing.

# Debian's own interpreter sees Debian's pytest; the module that it builds serves every CPython from 3.10 on.
PYTHON ?= $(firstword $(wildcard /usr/bin/python3) python3)
BUILD ?= build
JOBS ?= $(shell getconf _NPROCESSORS_ONLN)

WITH_PACKAGE = PYTHONPATH=$(BUILD)/python $(PYTHON)
CXX_FILES = $(shell find src tests tools -name '*.h' -o -name '*.cpp')

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: build run test test-core test-python test-install test-sanitize test-threads tidy bench fuzz format \
	check-format check-includes stubs check-stubs packages clean

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target vesk_module

run: build
	$(WITH_PACKAGE) examples/quickstart.py

test: test-core test-python

test-core: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target vesk_tests
	$(BUILD)/vesk_tests --gtest_brief=1

test-python: build
	$(WITH_PACKAGE) -m pytest -q tests/python

test-install: packages
	tools/check-install $(PYTHON)

# The core's tests under AddressSanitizer and UndefinedBehaviorSanitizer, and its thread tests under ThreadSanitizer,
# each in a build folder of its own. THREAD_REPEAT runs the thread tests for longer.
SANITIZE_BUILD ?= build-sanitize
THREADS_BUILD ?= build-threads
THREAD_TESTS = RacingWriters.*:EveryCallerAtOnce.*:DeferringGuarded.*:DeferredActivation.*
THREAD_REPEAT ?= 3

test-sanitize: $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target vesk_tests
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		$(SANITIZE_BUILD)/vesk_tests --gtest_brief=1

test-threads: $(THREADS_BUILD)/build.ninja
	cmake --build $(THREADS_BUILD) -j $(JOBS) --target vesk_tests
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
		$(THREADS_BUILD)/vesk_tests --gtest_brief=1 --gtest_filter='$(THREAD_TESTS)' --gtest_repeat=$(THREAD_REPEAT)

$(SANITIZE_BUILD)/build.ninja: | packages
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DVESK_WERROR=ON -DVESK_PYTHON=OFF -DVESK_SANITIZE=address,undefined

$(THREADS_BUILD)/build.ninja: | packages
	cmake -S . -B $(THREADS_BUILD) -G Ninja -DVESK_WERROR=ON -DVESK_PYTHON=OFF -DVESK_SANITIZE=thread

# clang-tidy over every source file, with the checks of .clang-tidy, from the compile commands of a build of its own.
TIDY_BUILD ?= build-tidy

tidy: $(TIDY_BUILD)/build.ninja
	@# Configuring again lists the source files that came since, which building would do for the other folders.
	@cmake $(TIDY_BUILD) > /dev/null
	run-clang-tidy -quiet -p $(TIDY_BUILD) -j $(JOBS) '/(src|tests|tools)/.*\.cpp$$'

$(TIDY_BUILD)/build.ninja: | packages
	@tools/install-packages tidy
	cmake -S . -B $(TIDY_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPython3_EXECUTABLE=$$(command -v $(PYTHON))

bench: build
	@tools/install-packages bench
	$(WITH_PACKAGE) bench/run.py $(RECORDS)

# The type stub and the API reference are written from the binding's tables; CI fails when either drifts.
stubs: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target vesk_stubs
	$(BUILD)/vesk_stubs > python/vesk/_core.pyi
	$(BUILD)/vesk_stubs --reference > docs/api.md

check-stubs: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target vesk_stubs
	@$(BUILD)/vesk_stubs | diff -u python/vesk/_core.pyi - || (echo "python/vesk/_core.pyi is out of date: run make stubs" >&2; exit 1)
	@$(BUILD)/vesk_stubs --reference | diff -u docs/api.md - || (echo "docs/api.md is out of date: run make stubs" >&2; exit 1)

# Opens memories whose files the fuzzer made up, for FUZZ_SECONDS. What it finds lands in $(FUZZ_BUILD).
fuzz:
	@tools/install-packages build fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 -DVESK_PYTHON=OFF -DVESK_TESTS=OFF \
	  -DVESK_FUZZ=ON -DVESK_SANITIZE=address,undefined,fuzzer-no-link
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target vesk_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus
	cd $(FUZZ_BUILD) && ./vesk_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 corpus

format: packages
	@clang-format -i $(CXX_FILES)

check-format: packages
	@clang-format --dry-run --Werror $(CXX_FILES)

# Includes point down the tiers of src/ (docs/architecture.md), never up and never in a circle.
check-includes:
	@tools/check-includes

packages:
	@tools/install-packages build test

$(BUILD)/build.ninja: | packages
	cmake -S . -B $(BUILD) -G Ninja -DVESK_WERROR=ON -DPython3_EXECUTABLE=$$(command -v $(PYTHON))

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD) $(THREADS_BUILD) $(TIDY_BUILD)
