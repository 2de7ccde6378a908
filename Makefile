# The two commands of this project:
#   make demo   install what is missing, build everything, show the deliverables
#   make test   install what is missing, build everything, run every test
# and, to redraw the pictures of the README in docs/ (only this target does):
#   make pictures
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

HOST_FLAGS = -DSUITE_FLAVOR=host -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
WIN64_FLAGS = -DSUITE_FLAVOR=win64 -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake
WIN32_FLAGS = -DSUITE_FLAVOR=win32 -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake
FUZZ_FLAGS = -DSUITE_FLAVOR=fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
# make fuzz: seconds per target, optional run cap (0: none), targets (all when empty).
FUZZ_SECONDS ?= 900
FUZZ_RUNS ?= 10000000
FUZZ_TARGETS ?=

.PHONY: all bootstrap build host win64 win32 fuzz-build fuzz demo test pictures format clean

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

fuzz-build: bootstrap
	cmake -S . -B build/fuzz $(FUZZ_FLAGS) $(CMAKE_FLAGS)
	cmake --build build/fuzz -j $(JOBS)

# A fuzzing campaign over every target; findings land in build/fuzz/findings/.
fuzz: fuzz-build
	tools/fuzz-campaign.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_RUNS) $(FUZZ_TARGETS)

# win32 first: the Windows tests check the shipped 32-bit programs in dist/.
build: win32 host win64 fuzz-build

demo: build
	@tools/demo.sh

test: build
	@tools/run-tests.sh $(JOBS)

# The pictures of the README, drawn by the programs of build/win64 under Wine.
pictures: win64
	@tools/pictures.sh

# Lays out every C++ file as .clang-format says (make test checks it).
format: bootstrap
	@tools/format.sh

clean:
	rm -rf build dist
