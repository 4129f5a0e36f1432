# make run:  install what is missing, configure, build, start Tandrel.
# make test: the same set-up, then the whole test suite, headless.
# make check: clang-format's layout and clang-tidy's checks over the sources.
BUILD_DIR ?= build

.PHONY: all deps configure build run test check bench clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

build: configure
	cmake --build $(BUILD_DIR)

run: build
	$(BUILD_DIR)/tandrel

test: build
	./scripts/run-tests.sh $(BUILD_DIR)

# The sources' layout and clang-tidy's checks, as continuous integration runs them.
check: configure
	./scripts/check-style.sh $(BUILD_DIR)

bench: build
	./scripts/run-benchmarks.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
