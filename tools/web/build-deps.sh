#!/bin/sh
# Builds the libraries the browser build links, for emscripten, from Debian's own source
# packages: SDL2, SDL2_mixer (WAV only), Bullet, SQLite, zlib, libpng and libjpeg-turbo.
# Each is built once into DEPS/prefix; a stamp file marks it done, so later runs cost nothing.
#   build-deps.sh DEPS
set -eu
deps=$(mkdir -p "$1" && cd "$1" && pwd)
src="$deps/src"
prefix="$deps/prefix"
mkdir -p "$src" "$prefix" "$deps/stamps"
jobs=$(nproc)
# emcc's JavaScript tools need Debian's acorn, which a node from elsewhere doesn't look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Source packages come from Debian's archive; the install script adds its deb-src line.
fetch() {  # fetch PACKAGE: unpack its upstream tarball into $src/PACKAGE
    [ -d "$src/$1" ] && return 0
    # A mirror may lack the newest version's files (a security update's, say), so the versions
    # the source lines list are tried newest first.
    fetched=""
    for version in "" $(apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -urV); do
        if (cd "$src" && apt-get source -q --download-only "$1${version:+=$version}" >/dev/null 2>&1); then
            fetched=yes
            break
        fi
    done
    [ -n "$fetched" ] ||
        { echo "build-deps: cannot fetch the source of $1 (is Debian's deb-src line there?)"; exit 1; }
    tarball=$(ls "$src"/"$1"_*.orig.tar.* | grep -v 'orig-' | head -n 1)
    mkdir -p "$src/$1"
    tar xf "$tarball" -C "$src/$1" --strip-components=1
}

# The picture decoders leave by longjmp; with the game's C++ exceptions as WebAssembly's own,
# longjmp must be too, in every library alike.
longjmp="-sSUPPORT_LONGJMP=wasm"

built() { [ -f "$deps/stamps/$1" ]; }
done_() { touch "$deps/stamps/$1"; }

cmake_build() {  # cmake_build NAME SOURCE_DIR ARGS...
    name=$1 dir=$2
    shift 2
    echo "build-deps: $name"
    emcmake cmake -S "$dir" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="$longjmp" -DCMAKE_CXX_FLAGS="$longjmp" "$@" \
        >"$deps/build-$name.log" 2>&1 &&
        cmake --build "$deps/build/$name" -j"$jobs" >>"$deps/build-$name.log" 2>&1 &&
        cmake --install "$deps/build/$name" >>"$deps/build-$name.log" 2>&1 ||
        { tail -n 30 "$deps/build-$name.log"; echo "build-deps: $name failed"; exit 1; }
    done_ "$name"
}

if ! built sdl2; then
    fetch libsdl2
    cmake_build sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
fi
if ! built sdl2-mixer; then
    fetch libsdl2-mixer
    cmake_build sdl2-mixer "$src/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_GME=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF
fi
if ! built zlib; then
    # Debian's zlib source lacks what its CMake file asks for on Windows; its own configure
    # script serves.
    echo "build-deps: zlib"
    fetch zlib
    rm -rf "$deps/build/zlib" && cp -r "$src/zlib" "$deps/build/zlib"
    (cd "$deps/build/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j"$jobs" libz.a && emmake make install) >"$deps/build-zlib.log" 2>&1 ||
        { tail -n 30 "$deps/build-zlib.log"; echo "build-deps: zlib failed"; exit 1; }
    done_ zlib
fi
if ! built libpng; then
    fetch libpng1.6
    cmake_build libpng "$src/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
fi
if ! built libjpeg-turbo; then
    fetch libjpeg-turbo
    # Its size_t check goes wrong under emscripten; wasm32 has 4 bytes.
    cmake_build libjpeg-turbo "$src/libjpeg-turbo" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DSIZE_T=4 -DHAVE_SIZE_T=TRUE
fi
if ! built bullet; then
    fetch bullet
    cmake_build bullet "$src/bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
        -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF \
        -DBUILD_CLSOCKET=OFF
fi
if ! built sqlite; then
    # The amalgamation is made from the source tree with the host's compiler and tclsh, then
    # compiled alone: one file, no threads, no loadable extensions.
    echo "build-deps: sqlite"
    fetch sqlite3
    mkdir -p "$deps/build/sqlite"
    (cd "$deps/build/sqlite" && "$src/sqlite3/configure" >"$deps/build-sqlite.log" 2>&1 &&
        make sqlite3.c >>"$deps/build-sqlite.log" 2>&1 &&
        emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
            -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$deps/build-sqlite.log" 2>&1 &&
        emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") ||
        { tail -n 30 "$deps/build-sqlite.log"; echo "build-deps: sqlite failed"; exit 1; }
    done_ sqlite
fi
# The header-only libraries are the desktop's own headers; linked in here, the browser's
# compiler reads them without any host include folder.
for h in glm nlohmann stb; do
    ln -sfn "/usr/include/$h" "$prefix/include/$h"
done
echo "build-deps: all built in $prefix"
