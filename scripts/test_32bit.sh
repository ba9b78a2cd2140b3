#!/usr/bin/env bash
# Builds the library, the ports the tests need and every headless test suite as 32-bit x86
# programs (a CMake build with -m32) and runs them with ctest, each case in its own process. So
# the allocator's 32-bit figures (8-byte header, 4-byte alignment, a 4 MiB region giving
# 4,194,296 free bytes) and every record with pointer-sized fields are checked where pointers
# are 4 bytes, not only written down.
#
# 32-bit pieces: the compiler's multilib; GoogleTest built from the sources libgtest-dev ships;
# libpng and zlib for the headless port unpacked from Debian's i386 packages into
# build-m32/sysroot (downloaded, not installed, so nothing of the host changes but the package
# lists). SDL, FreeType and Google Benchmark are left out, so the simulator, the font converter
# and the benchmarks are not built here. JOBS sets the parallelism. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh g++-multilib libgtest-dev cmake make pkg-config
jobs=${JOBS:-$(nproc)}
out=$PWD/build-m32
sysroot=$out/sysroot
lib=$sysroot/usr/lib/i386-linux-gnu
runtime=$sysroot/lib/i386-linux-gnu  # zlib's shared library

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ ! -f "$lib/pkgconfig/libpng16.pc" ]; then
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $SUDO dpkg --add-architecture i386
        $SUDO apt-get update -qq
    fi
    rm -rf "$out/debs" "$sysroot"
    mkdir -p "$out/debs" "$sysroot"
    (cd "$out/debs" && apt-get download -qq libpng-dev:i386 libpng16-16:i386 zlib1g-dev:i386 zlib1g:i386)
    for deb in "$out"/debs/*.deb; do dpkg-deb -x "$deb" "$sysroot"; done
    # The packages' symbolic links are absolute; point them inside the sysroot.
    for link in "$lib"/*.so "$sysroot"/usr/lib/i386-linux-gnu/pkgconfig/*.pc; do
        target=$(readlink "$link" || true)
        case "$target" in /*) ln -sf "$sysroot$target" "$link" ;; esac
    done
fi

# GoogleTest, once.
if [ ! -f "$out/gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$out/gtest-build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS=-m32 \
        -DCMAKE_CXX_FLAGS=-m32 -DCMAKE_INSTALL_PREFIX="$out/gtest" >/dev/null
    cmake --build "$out/gtest-build" -j"$jobs" >/dev/null
    cmake --install "$out/gtest-build" >/dev/null
fi

# Floating point in SSE registers, as in the Cortex-M comparison's host build: the x87 unit keeps
# excess precision, so a float such as alpha / 255 is not rounded to float where the library
# stores it, and a blend of 128 over 255 gives 0x7F instead of the single-precision 0x7E that a
# microcontroller's FPU (or soft float) computes.
flags="-m32 -msse2 -mfpmath=sse"

# The 32-bit libraries are found through their own package configuration and at run time through
# the programs' search path (RPATH, which also serves libpng's own dependency on zlib).
export PKG_CONFIG_LIBDIR=$lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$sysroot
# -O1 without debug information: the build is most of this phase's time.
cmake -S . -B "$out/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-O1 -DCMAKE_CXX_FLAGS_RELEASE=-O1 \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-m32 -Wl,--disable-new-dtags -Wl,-rpath,$lib:$runtime -Wl,-rpath-link,$lib:$runtime" \
    -DCMAKE_PREFIX_PATH="$out/gtest" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Freetype=ON >/dev/null
cmake --build "$out/build" -j"$jobs"
ctest --test-dir "$out/build" --output-on-failure -j"$jobs" -LE e2e
