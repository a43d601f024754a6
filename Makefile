# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
BUILD      ?= build
BUILD_SAN  ?= build-san
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps deps-build configure-tests build run check test test-san sweep bench golden install uninstall deb clean lint format

all: build

deps-build:
	@scripts/install-deps.sh build

deps:
	@scripts/install-deps.sh test

# $(call configure,DIR,FLAGS). The mark is written only once a configure has
# finished: a failed or interrupted one is started afresh next time instead of
# leaving a folder that later runs take as ready.
define configure
	@[ -e $(1)/.configured ] || rm -rf $(1)/CMakeCache.txt $(1)/CMakeFiles
	@rm -f $(1)/.configured
	cmake -S . -B $(1) $(2) $(CMAKE_FLAGS)
	@touch $(1)/.configured
endef

# The program alone needs none of the test packages.
$(BUILD)/.configured:
	$(call configure,$(BUILD),)

# The project's own runs build the tests and treat warnings as errors.
TEST_FLAGS = -DVS_TESTS=ON -DVS_WERROR=ON

configure-tests: deps
	$(call configure,$(BUILD),$(TEST_FLAGS))

build: deps-build $(BUILD)/.configured
	cmake --build $(BUILD) -j $(JOBS) --target voile-solaire

run: build
	$(BUILD)/voile-solaire $(ARGS)

# The quick tests alone (unit, golden screens, the trace against its model,
# the include rules): seconds, for every change.
check: configure-tests
	cmake --build $(BUILD) -j $(JOBS) --target voile-solaire voile_tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L quick

# The browser build under make test treats warnings as errors too.
test: WEB_FLAGS = -DVS_WERROR=ON
test: configure-tests web-test-deps
	$(MAKE) --no-print-directory lint
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE sweep
	$(MAKE) --no-print-directory test-san

# The C++ as .clang-format lays it out (clang-format --dry-run -Werror), the
# Python of tools/ and tests/ by flake8 (.flake8), the page's scripts and the
# browser tests' modules by eslint (eslint.config.mjs); of C++ and JavaScript,
# the tracked files only.
lint: deps tests/web/node_modules/.package-lock.json
	scripts/lint.sh check

# Rewrites the C++ as clang-format lays it out, and mends what eslint can; the
# rest of what `make lint` finds is left to a person.
format: deps tests/web/node_modules/.package-lock.json
	scripts/lint.sh format

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-san:
	$(call configure,$(BUILD_SAN),-DCMAKE_BUILD_TYPE=Debug -DVS_SANITIZE=ON $(TEST_FLAGS))
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -LE 'nosan|sweep'

# The elementary functions on 10^7 arguments and more, against MPFR (long).
sweep: configure-tests
	cmake --build $(BUILD) -j $(JOBS) --target voile_tests
	cd $(BUILD) && ctest --output-on-failure -L sweep

bench: configure-tests
	cmake --build $(BUILD) -j $(JOBS) --target voile_bench
	$(BUILD)/voile_bench

# Writes the reference screens anew after a deliberate change; look at them.
golden: configure-tests
	cmake --build $(BUILD) -j $(JOBS) --target voile_tests
	VS_REGENERER_GOLDEN=1 $(BUILD)/voile_tests --gtest_filter='Golden.*'

# Stripped, as a package would install it; PREFIX=… (default: the configured
# one, /usr/local) and DESTDIR=… as usual; whatever make build left out is
# built first. Each install keeps a record of its files and of the folders it
# made in the destination (share/voile-solaire/), which uninstall removes.
PREFIX ?=
install: build
	cmake --build $(BUILD) -j $(JOBS) --target voile_installables
	PREFIX="$(PREFIX)" scripts/install.sh install $(BUILD)

uninstall:
	PREFIX="$(PREFIX)" scripts/install.sh uninstall $(BUILD)

# The Debian package, built by dpkg-buildpackage from a copy of the sources
# in build-deb/, where the .deb is left.
BUILD_DEB ?= build-deb
deb:
	@scripts/install-deps.sh deb
	JOBS=$(JOBS) scripts/make-deb.sh $(BUILD_DEB)

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_WEB) $(BUILD_DEB)

# --- the browser build -------------------------------------------------------
# build-web/site/ for a web server, build-web/voile-solaire.html for a disk.
BUILD_WEB ?= build-web
PORT      ?= 8000
EMCMAKE   ?= emcmake
.PHONY: deps-web web serve web-test-deps web-report

deps-web:
	@scripts/install-deps.sh web

$(BUILD)/psf2inc: deps-build $(BUILD)/.configured
	cmake --build $(BUILD) -j $(JOBS) --target psf2inc

# What the page carries inside it from npm, as web/package-lock.json pins it.
web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	cd web && npm ci --no-audit --no-fund

web: deps-web $(BUILD)/psf2inc web/node_modules/.package-lock.json
	NODE_PATH=/usr/share/nodejs $(EMCMAKE) cmake -S web -B $(BUILD_WEB) -DVS_PSF2INC=$(abspath $(BUILD)/psf2inc) $(WEB_FLAGS) >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(BUILD_WEB) -j $(JOBS)

serve: web
	node tests/web/serve.mjs $(BUILD_WEB)/site $(PORT)

# The browser tests' npm packages, as the lock file pins them (no browser download).
tests/web/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json
	cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund

web-test-deps: web tests/web/node_modules/.package-lock.json

# Sizes, time to the title screen, CPU and pace in headless Chromium.
web-report: web-test-deps build
	node tests/web/report.mjs $(BUILD_WEB)
	node tests/web/classe-report.mjs $(BUILD)/voile-solaire $(BUILD_WEB)
