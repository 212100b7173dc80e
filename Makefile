# The two entry points of the README. Both install what they need first, so
# they work on a fresh Debian machine and again on one already set up.
# qt6-translations-l10n: Qt's own dialogs in Portuguese; libxkbcommon-dev:
# Qt's Gui package asks CMake for it (keyboard maps) at every configure.
PACKAGES = cmake g++ make pkg-config ccache qt6-base-dev firebird-dev libfbclient2 \
           firebird3.0-server-core firebird3.0-utils libzip-dev qt6-translations-l10n libxkbcommon-dev
BUILD ?= build
# The tests build apart, with AddressSanitizer and UndefinedBehaviorSanitizer.
TEST_BUILD ?= build-test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test bench screenshots

# The tests also start a Firebird server of their own (the package's own
# service, if its installation starts one, is left alone: the tests use
# another port and their own lock folder).
test: PACKAGES += firebird3.0-server

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q "ok installed" || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what the program and the demo need: the tests build with `make test`.
run: configure
	cmake --build $(BUILD) --target orvandel demo -j $(JOBS)
	$(BUILD)/orvandel

# Pictures of the main window, the monthly dialog after a demo run, the
# sequence update and daily generator dialogs and the error log report, with
# no display, in $(BUILD)/screenshots.
screenshots: configure
	cmake --build $(BUILD) --target orvandel-screenshots demo -j $(JOBS)
	$(BUILD)/orvandel-screenshots $(BUILD)/demo $(BUILD)/screenshots

test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
