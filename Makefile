# make run   installs what is missing, builds and starts the program
# make test  installs what is missing, builds and runs every test headless
# make package  installs what is missing and makes the Debian package build/tavimo_3.2.N_amd64.deb
#               (N the number of commits) in a build folder of its own (build/deb:
#               packaging/build_deb.sh, Debian's flags)
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test package build configure setup setup-test setup-package clean format

run: setup build
	cd $(BUILD)/bin && ./tavimo32.exe

test: setup-test build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

package: setup-package
	packaging/build_deb.sh . $(BUILD)/deb $(BUILD) $(JOBS)

setup:
	@tools/setup

setup-package:
	@tools/setup --package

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
