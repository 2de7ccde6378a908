# The two commands of this project:
#   make demo   install what is missing, build everything, show the deliverables
#   make test   install what is missing, build everything, run every test
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

HOST_FLAGS = -DSUITE_FLAVOR=host -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
WIN64_FLAGS = -DSUITE_FLAVOR=win64 -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake
WIN32_FLAGS = -DSUITE_FLAVOR=win32 -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake

.PHONY: all bootstrap build host win64 win32 demo test clean

all: build

bootstrap:
	@tools/bootstrap.sh

host: bootstrap
	cmake -S . -B build/host $(HOST_FLAGS) $(CMAKE_FLAGS)
	cmake --build build/host -j $(JOBS)

win64: bootstrap
	cmake -S . -B build/win64 $(WIN64_FLAGS) $(CMAKE_FLAGS)
	cmake --build build/win64 -j $(JOBS)

win32: bootstrap
	cmake -S . -B build/win32 $(WIN32_FLAGS) $(CMAKE_FLAGS)
	cmake --build build/win32 -j $(JOBS)

# win32 first: the Windows tests check the shipped 32-bit programs in dist/.
build: win32 host win64

demo: build
	@tools/demo.sh

test: build
	@tools/run-tests.sh $(JOBS)

clean:
	rm -rf build dist
