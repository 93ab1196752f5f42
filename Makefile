# The README's commands: `make run` and `make test`. Thin wrappers over CMake.
BUILD      := build
ASAN_BUILD := build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES   := cmake g++ make libncurses-dev libgtest-dev libbenchmark-dev tmux \
              libcli11-dev nlohmann-json3-dev libsimdjson-dev libutf8proc-dev libhpdf-dev libssl-dev libtomlplusplus-dev python3 poppler-utils chromium valgrind \
              scdoc man-db groff-base dpkg-dev libsqlite3-dev sqlite3
FUZZ_PACKAGES := clang libclang-rt-14-dev

FUZZ_BUILD   := build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := league_files game_log config field_editor input_window pick_list

.PHONY: all build run test test-asan deps fuzz-deps install-packages bench fuzz clean install package

all: build

# Installs what the build and the real-terminal tests need, when it is missing.
deps:
	@$(MAKE) --no-print-directory install-packages WANTED="$(PACKAGES)"

fuzz-deps:
	@$(MAKE) --no-print-directory install-packages WANTED="$(PACKAGES) $(FUZZ_PACKAGES)"

install-packages:
	@missing=""; for p in $(WANTED); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    (apt-get install -y --no-install-recommends $$missing || (apt-get update && apt-get install -y --no-install-recommends $$missing)) >/dev/null; \
	  else \
	    echo "Please install these Debian packages first:$$missing"; exit 1; \
	  fi; \
	fi

$(BUILD)/Makefile: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

# Starts the program on a working copy of the demo league; builds the program
# alone (the tests and benchmarks are built by make test and make bench).
run: deps $(BUILD)/Makefile
	cmake --build $(BUILD) --target hitbook -j $(JOBS)
	@./scripts/run-demo

# Installs under PREFIX (below DESTDIR when given) by CMake's install rules:
# `make install PREFIX=/usr DESTDIR=/tmp/stage`.
PREFIX  ?= /usr/local
DESTDIR ?=
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# A .deb of the program in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB

# The page's checkers (html-validate, Lighthouse), from the npm registry,
# pinned by tools/package-lock.json.
TEST_TOOLS := tools/node_modules/.bin/html-validate
$(TEST_TOOLS): tools/package.json tools/package-lock.json
	cd tools && npm ci --no-audit --no-fund >/dev/null
	@touch $@

test: build $(TEST_TOOLS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-asan

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: deps $(BUILD)/Makefile
	cmake --build $(BUILD) --target hitbook hitbook_bench -j $(JOBS)
	$(BUILD)/hitbook_bench

# Each fuzz target for FUZZ_SECONDS, from seeds made out of the test fixtures.
fuzz: fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	$(FUZZ_BUILD)/fuzz_make_seeds $(FUZZ_BUILD)/corpus
	@for t in $(FUZZ_TARGETS); do \
	  echo "== $$t"; mkdir -p $(FUZZ_BUILD)/findings/$$t; \
	  if $(FUZZ_BUILD)/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	      -artifact_prefix=$(FUZZ_BUILD)/findings/$$t/ $(FUZZ_BUILD)/corpus/$$t >$(FUZZ_BUILD)/$$t.log 2>&1; \
	  then tail -n 1 $(FUZZ_BUILD)/$$t.log; \
	  else tail -n 30 $(FUZZ_BUILD)/$$t.log; echo "fuzz_$$t found a fault: see $(FUZZ_BUILD)/findings/$$t"; exit 1; fi; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
