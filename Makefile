# The two commands: `make play` and `make test`. Each installs what it needs first.
JOBS ?= $(shell nproc)
CMAKE_COMMON := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

.PHONY: play test tsan bench fuzz deps release format format-check clean

deps:
	@tools/install-deps

release: deps
	@cmake -S . -B build/release $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS)

play: release
	@build/release/app/lanesplit $(ARGS)

test: deps
	@cmake -S . -B build/test $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug \
	    -DLANESPLIT_TESTS=ON -DLANESPLIT_DEV=ON -DLANESPLIT_SANITIZE=ON >/dev/null
	@cmake --build build/test -j $(JOBS)
	@cd build/test && ctest -j$(JOBS) --timeout 120 --no-tests=error --output-on-failure

# The tests that use threads, per test binary (binary=gtest filter); `make tsan` runs them under
# ThreadSanitizer. A test that starts a thread, or uses a facade from one, belongs here.
TSAN_TESTS := \
    engine_tests=Runtime*:LogTest.LinesFromSeveralThreads*:SpscQueueTest.*:AudioDeviceTest.*:HttpRequestTest.*:HttpTeardownTest.*:OfflineTest.* \
    platform_tests=* \
    framework_tests=MonoManagerTest.*:WorkerTest.*:WebRequestTest.*:ConnectivityTest.*:TranslateTest.* \
    sdk_tests=MainThreadExecutorTest.*:AbstractNetworkManagerTest.*:MaxNetworkManagerTest.*:SdkLoggerTest.LinesAreTaggedAtTheirLevel:InitializationStatusTest.TheOutcomeMayBeSetOnAnotherThread:MavikSDKTest.*:RemoteConfigManagerTest.*:FirebaseManagerTest.*:AnalyticsManagerTest.*:GoogleUmpManagerTest.*:InternetCheckerTest.*

tsan: deps
	@cmake -S . -B build/tsan $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug \
	    -DLANESPLIT_TESTS=ON -DLANESPLIT_DEV=ON -DLANESPLIT_TSAN=ON >/dev/null
	@cmake --build build/tsan -j $(JOBS) --target $(foreach t,$(TSAN_TESTS),$(firstword $(subst =, ,$(t))))
	@for entry in $(TSAN_TESTS); do \
	    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	        build/tsan/tests/$${entry%%=*} --gtest_filter="$${entry#*=}" --gtest_brief=1 || exit 1; \
	done

bench: deps
	@cmake -S . -B build/bench $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DLANESPLIT_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS) --target run_benches

# Fuzzing (clang, libFuzzer with ASan + UBSan): `make fuzz` runs every target, `make fuzz
# TARGET=json SECONDS=300` one; FUZZ_ARGS go to tests/fuzz/run (CI: --fresh). Targets and seeds
# live in tests/fuzz/.
SECONDS ?= 60
FUZZ_JOBS ?= 3
FUZZ_ARGS ?=

fuzz: deps
	@cmake -S . -B build/fuzz $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	    -DLANESPLIT_FUZZ=ON -DLANESPLIT_DEV=ON >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	@tests/fuzz/run --build build/fuzz --seconds $(SECONDS) --jobs $(FUZZ_JOBS) $(FUZZ_ARGS) $(TARGET)

FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')

format:
	@clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run -Werror $(FORMAT_FILES)

clean:
	@rm -rf build
