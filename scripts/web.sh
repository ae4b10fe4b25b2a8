#!/usr/bin/env bash
# The browser build: WebAssembly with WebGL 2, from Debian's own packages and sources only.
#   scripts/web.sh          build build-web/ (frosting.html, .js, .wasm, .data)
#   scripts/web.sh serve    build, then serve build-web/ on http://127.0.0.1:8080/frosting.html
#   scripts/web.sh test     build, then play the first level in headless Chromium and check it
#   scripts/web.sh frames   build, then time the same 2,000-drop drag in the native build (build/) and
#                           in the page, one after the other (scripts/web_frames.py)
# The libraries the game links are built once from Debian's source packages into a sysroot under
# build-web/deps (kept between runs); header-only libraries come from the Debian packages.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
deps=$out/deps
sysroot=$deps/sysroot
jobs=${FROSTING_WEB_JOBS:-$(nproc)}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_packages() {
  local packages=(emscripten chromium dpkg-dev tcl python3 cmake ninja-build pkg-config
    libglm-dev nlohmann-json3-dev libstb-dev libcli11-dev fonts-quicksand brotli)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Source packages need a deb-src entry for the archive the binaries come from.
fetch_sources() {
  mkdir -p "$deps/src"
  [ -f "$deps/src/.fetched" ] && return
  if ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
    local list=/etc/apt/sources.list.d/frosting-web-src.sources
    local suite
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$suite" | as_root tee "$list" >/dev/null
    as_root apt-get update -qq
  fi
  (cd "$deps/src" && apt-get source -qq --download-only libsdl2 libsdl2-mixer libsdl2-ttf freetype \
    bullet sqlite3 spdlog fmtlib)
  touch "$deps/src/.fetched"
}

# unpack <source package>: the upstream tree, without Debian's patches (none of them matter for a
# static browser build); prints where it is.
unpack() {
  local tarball top
  tarball=$(ls "$deps/src/$1"_*.orig.tar.* | grep -v -e '\.asc$' -e 'orig-' | head -1)
  top=$(tar -tf "$tarball" | head -1 | cut -d/ -f1)
  mkdir -p "$deps/tree"
  rm -rf "${deps:?}/tree/$top"
  tar -xf "$tarball" -C "$deps/tree"
  echo "$deps/tree/$top"
}

# cmake_dep <name> <source dir> <cmake options...>: configure, build and install into the sysroot once.
cmake_dep() {
  local name=$1 source=$2
  shift 2
  [ -f "$sysroot/.built-$name" ] && return
  echo "Building $name for the browser"
  emcmake cmake -S "$source" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log" 2>&1 || { tail -n 30 "$deps/$name.log"; exit 1; }
  cmake --build "$deps/build/$name" --parallel "$jobs" >>"$deps/$name.log" 2>&1 || {
    tail -n 30 "$deps/$name.log"
    exit 1
  }
  cmake --install "$deps/build/$name" >>"$deps/$name.log" 2>&1
  touch "$sysroot/.built-$name"
}

build_sqlite() {
  [ -f "$sysroot/.built-sqlite" ] && return
  echo "Building sqlite for the browser"
  local tree
  tree=$(unpack sqlite3)
  tree=$(ls -d "$deps"/tree/sqlite3-*/ | head -1)
  # The amalgamation is generated on the host (it needs tclsh), then compiled for the browser.
  (cd "$tree" && ./configure >"$deps/sqlite.log" 2>&1 && make -j"$jobs" sqlite3.c >>"$deps/sqlite.log" 2>&1)
  mkdir -p "$sysroot/lib" "$sysroot/include"
  # One connection and no shared memory in a page: exclusive locking keeps the WAL index in the heap.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 -c "$tree/sqlite3.c" -o "$deps/sqlite3.o"
  emar rcs "$sysroot/lib/libsqlite3.a" "$deps/sqlite3.o"
  cp "$tree/sqlite3.h" "$tree/sqlite3ext.h" "$sysroot/include/"
  touch "$sysroot/.built-sqlite"
}

# Header-only libraries: their own folders only, so the host's C library headers stay out of reach.
copy_headers() {
  mkdir -p "$sysroot/include" "$sysroot/share"
  for dir in glm nlohmann stb CLI; do
    [ -d "$sysroot/include/$dir" ] || cp -r "/usr/include/$dir" "$sysroot/include/"
  done
  for dir in glm nlohmann_json CLI11; do
    for base in /usr/lib/cmake /usr/share/cmake /usr/lib/x86_64-linux-gnu/cmake; do
      [ -d "$base/$dir" ] && [ ! -d "$sysroot/lib/cmake/$dir" ] && mkdir -p "$sysroot/lib/cmake" &&
        cp -r "$base/$dir" "$sysroot/lib/cmake/"
    done
  done
  # CMake configs of header-only packages point at /usr/include: point them at the sysroot's copy.
  { grep -rl '/usr/include' "$sysroot/lib/cmake" 2>/dev/null || true; } |
    xargs -r sed -i "s#/usr/include#$sysroot/include#g"
}

build_sdl2() {
  [ -f "$sysroot/.built-sdl2" ] ||
    cmake_dep sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
build_freetype() {
  [ -f "$sysroot/.built-freetype" ] ||
    cmake_dep freetype "$(unpack freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
      -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2_ttf() {
  [ -f "$sysroot/.built-sdl2_ttf" ] ||
    cmake_dep sdl2_ttf "$(unpack libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
      -DSDL2TTF_HARFBUZZ=OFF
}
build_sdl2_mixer() {
  [ -f "$sysroot/.built-sdl2_mixer" ] ||
    cmake_dep sdl2_mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF \
      -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
      -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
      -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}
build_bullet() {
  [ -f "$sysroot/.built-bullet" ] ||
    cmake_dep bullet "$(unpack bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
      -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
      -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF \
      -DBUILD_BULLET3=OFF
}
build_fmt_spdlog() {
  [ -f "$sysroot/.built-fmt" ] || cmake_dep fmt "$(unpack fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
  [ -f "$sysroot/.built-spdlog" ] ||
    cmake_dep spdlog "$(unpack spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
      -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_NO_THREAD_ID=ON
}

# Each chain of libraries that need one another is built in turn, the chains side by side: a library's
# configure step, SQLite's amalgamation and the last links keep one core, so on a small machine the
# chains fill the others.
build_dependencies() {
  fetch_sources
  copy_headers
  local pids=() chain
  for chain in "build_sdl2; build_sdl2_mixer" build_freetype build_bullet build_fmt_spdlog build_sqlite; do
    (eval "$chain") &
    pids+=($!)
  done
  local failed=0 pid
  for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
  done
  ((failed == 0)) || exit 1
  build_sdl2_ttf # after SDL2 and FreeType
}

build_game() {
  export PKG_CONFIG_LIBDIR=$sysroot/lib/pkgconfig:$sysroot/share/pkgconfig
  # Emscripten's tools load Debian's node modules (acorn); a node other than Debian's does not look there.
  export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
  # Build-time programs (the clip generator) run under node; emcmake's default adds a flag that newer
  # node versions refuse.
  emcmake cmake -S . -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFROSTING_TESTS=OFF \
    -DFROSTING_BENCH=OFF -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
    -DFROSTING_WEB_FONT_DIR=/usr/share/fonts/truetype/quicksand >/dev/null
  cmake --build "$out/game" --parallel "$jobs" --target frosting
  cp "$out/game/game/frosting.html" "$out/game/game/frosting.js" "$out/game/game/frosting.wasm" \
    "$out/game/game/frosting.data" "$out/"
}

install_packages
build_dependencies
[ "${FROSTING_WEB_DEPS_ONLY:-}" ] && exit 0
build_game
echo "Built $out/frosting.html"
case "${1:-build}" in
  build) ;;
  serve) exec python3 "$root/scripts/web_serve.py" "$out" ;;
  test) exec python3 "$root/scripts/web_test.py" "$out" ;;
  frames) exec python3 "$root/scripts/web_frames.py" "$out" "$root/build/game/frosting" ;;
  *) echo "usage: scripts/web.sh [build|serve|test|frames]" >&2; exit 2 ;;
esac
