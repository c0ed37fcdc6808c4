# make run: install what is missing, build the program and its stand-ins, open
# the window on the demo network.
# make test: install, check the formatting, build and run every test, then again
# under ASan+UBSan.
# make package: build the Debian package build/veillard_<version>-<release>_<arch>.deb.
# make annuaire [SERVEURS=n] / annuaire-stop: a private LDAP directory holding the
# demo network, on n servers replicating each other (one by default).

BUILD      ?= build
ASAN_BUILD ?= build-asan
CMAKE_GEN  := -G Ninja $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
JOBS       ?= $(shell nproc)
# Seconds any test may run when it sets no limit of its own.
TEST_TIMEOUT ?= 600
SERVEURS   ?= 1

.PHONY: all deps build run test test-plain test-asan bench install package format format-check clean annuaire annuaire-stop fuzz

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEILLARD_WERROR=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only what the window needs: the tests and benchmarks come with make test and make bench.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target veillard
	@scripts/run.sh $(BUILD)

annuaire: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target veillard-ldif
	@scripts/annuaire.sh start $(BUILD) $(SERVEURS)

annuaire-stop:
	@scripts/annuaire.sh stop

test: deps format-check test-plain test-asan

test-plain: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure --timeout $(TEST_TIMEOUT) -j $(JOBS)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	    -DVEILLARD_SANITIZE=ON -DVEILLARD_BENCH=OFF -DVEILLARD_WERROR=ON

test-asan: $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	    ctest --test-dir $(ASAN_BUILD) --output-on-failure --timeout $(TEST_TIMEOUT) -j $(JOBS)

# make fuzz: each fuzz target for FUZZ_SECONDS (60 s by default), clang with
# libFuzzer, ASan and UBSan; new inputs go to $(FUZZ_BUILD)/corpus, crashes to
# $(FUZZ_BUILD)/artifacts.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := report groupe dialog journal codepages dn mailbox network

$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DVEILLARD_FUZZ=ON -DVEILLARD_BENCH=OFF

fuzz: $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	    mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts; \
	    echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	    $(FUZZ_BUILD)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	        -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t- $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t || exit 1; \
	done

bench: build
	$(BUILD)/bench/veillard_bench
	$(BUILD)/bench/recepteur_bench

install: build
	cmake --install $(BUILD)

# Only what the package ships is built, not the tests.
package: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target shipped
	cmake --build $(BUILD) --target package

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	@scripts/check-format.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
