# make run   installs what is missing, builds and starts the program
# make test  installs what is missing, builds and runs every test headless
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test build configure setup setup-test clean format

run: setup build
	cd $(BUILD)/bin && ./tavimo32.exe

test: setup-test build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

setup:
	@tools/setup

setup-test:
	@tools/setup --test

configure:
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
