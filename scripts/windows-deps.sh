#!/usr/bin/env bash
# Cross-builds the Windows build's libraries from Debian's own source packages into
# build/windows-deps/prefix (static libraries, headers, CMake and pkg-config files).
#
# Each source package is fetched at a pinned version with `apt-get source` (apt checks the
# files against the signed Sources index), unpacked with `dpkg-source -x` (which checks the
# .dsc checksums and applies Debian's patches) and built with cmake/mingw-w64-x86_64.cmake
# (libepoxy with cmake/mingw-w64-x86_64.meson). A stamp of the pins makes a second run a no-op.
#
# Two exceptions, both still Debian's own sources:
#   - libepoxy: the archive answers "not found" for its Debian packaging tarball, so the
#     upstream tarball of the source package is checked against the .dsc and unpacked as is.
#   - ENet: the archive answers "not found" for both tarballs of Debian's enet package, so
#     the copy of ENet 1.3.13 inside Debian's `love` source package is built instead.
#
# Needs scripts/windows-setup.sh to have run (toolchain, deb-src entry). LAGA_JOBS sets the
# parallel jobs (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
top=${LAGA_WINDOWS_DEPS:-$root/build/windows-deps}
prefix=$top/prefix
jobs=${LAGA_JOBS:-$(nproc)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
meson_cross=$root/cmake/mingw-w64-x86_64.meson
triple=x86_64-w64-mingw32
cc=$triple-gcc-posix
cxx=$triple-g++-posix
ar=$triple-gcc-ar-posix

# Source package = pinned Debian version. Bump the recipe number when a build step changes.
recipe=3
pins=(
  libsdl2=2.26.5+dfsg-1
  bullet=3.24+dfsg-2
  sqlite3=3.40.1-2+deb12u2
  recastnavigation=1.5.1+git20210215.e75adf8-1
  libepoxy=1.5.10-1
  imgui=1.86+ds-1
  libstb=0.0~git20220908.8b5f1f3+ds-1
  curl=7.88.1-10+deb12u15
  fmtlib=9.1.0+ds1-2
  spdlog=1:1.10.0+ds-0.4
  googletest=1.12.1-0.2
  nlohmann-json3=3.11.2-2
  cli11=2.1.2+ds-1
  cpp-httplib=0.11.4+ds-1+deb12u1
  love=11.4-1
)
stamp_text="recipe $recipe
$(printf '%s\n' "${pins[@]}")"
if [ -f "$top/stamp" ] && [ "$(cat "$top/stamp")" = "$stamp_text" ]; then
  echo "windows-deps: up to date ($prefix)"
  exit 0
fi

say() { echo "windows-deps: $*"; }
die() { echo "windows-deps: ERROR: $*" >&2; exit 1; }
for tool in "$cc" "$cxx" meson ninja cmake dpkg-source apt-get tclsh pkg-config; do
  command -v "$tool" >/dev/null || die "$tool is missing: run scripts/windows-setup.sh first"
done

start=$(date +%s)
# A run cut short resumes after its last finished library; other pins start afresh.
if [ ! -f "$top/partial" ] || [ "$(cat "$top/partial")" != "$stamp_text" ]; then
  rm -rf "$top/build" "$prefix" "$top/stamp"
fi
mkdir -p "$top/src" "$top/build" "$prefix"
echo "$stamp_text" >"$top/partial"
cd "$top/src"

# fetch PKG=VERSION [download-only-ok]: downloads the source package; prints what failed.
fetch() {
  local pin=$1 pkg=${1%%=*} log
  log=$top/src/fetch-$pkg.log
  if apt-get source --download-only -q "$pin" >"$log" 2>&1; then return 0; fi
  if grep -q "Unable to find a source package\|Can not find version" "$log"; then
    die "apt has no source for $pin: is the deb-src entry there (scripts/windows-setup.sh)?"
  fi
  if grep -qi "Could not resolve\|Could not connect\|Connection failed\|Temporary failure\|timed out" "$log"; then
    die "the Debian mirror is unreachable while fetching $pin (see $log)"
  fi
  return 1
}

# dsc_of PKG VERSION: the .dsc file name for a pin (the epoch is not part of file names).
dsc_of() { local v=${2#*:}; echo "${1}_${v}.dsc"; }

# unpack PKG=VERSION: fetches and unpacks with Debian's patches into src/PKG.
unpack() {
  local pin=$1 pkg=${1%%=*} ver=${1#*=}
  fetch "$pin" || die "could not fetch $pin (see $top/src/fetch-$pkg.log)"
  rm -rf "$pkg"
  dpkg-source -x "$(dsc_of "$pkg" "$ver")" "$pkg" >"$top/src/unpack-$pkg.log" 2>&1 ||
    die "dpkg-source -x failed for $pin (see $top/src/unpack-$pkg.log)"
}

pin_of() { local p; for p in "${pins[@]}"; do [ "${p%%=*}" = "$1" ] && echo "$p"; done; return 0; }

cmake_build() { # cmake_build NAME SOURCE_DIR [cmake args...]
  local name=$1 src=$2; shift 2
  [ -f "$top/build/$name.done" ] && return 0
  say "building $name"
  cmake -S "$src" -B "$top/build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DLAGA_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$top/build/$name.log" 2>&1 ||
    die "configuring $name failed (see $top/build/$name.log)"
  cmake --build "$top/build/$name" -j "$jobs" >>"$top/build/$name.log" 2>&1 ||
    die "building $name failed (see $top/build/$name.log)"
  cmake --install "$top/build/$name" >>"$top/build/$name.log" 2>&1 || die "installing $name failed"
  touch "$top/build/$name.done"
}

write_pc() { # write_pc NAME VERSION LIBS [CFLAGS]
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
includedir=\${prefix}/include
libdir=\${prefix}/lib

Name: $1
Description: $1 (cross-built for Windows from Debian's sources)
Version: $2
Libs: -L\${libdir} $3
Cflags: -I\${includedir} ${4:-}
EOF
}

for p in "${pins[@]}"; do
  case ${p%%=*} in libepoxy | love) ;; *) unpack "$p" ;; esac
done

# libepoxy: the upstream tarball, checked against the .dsc's SHA-256 by hand.
epoxy_pin=$(pin_of libepoxy)
fetch "$epoxy_pin" || true
epoxy_dsc=$(dsc_of libepoxy "${epoxy_pin#*=}")
[ -f "$epoxy_dsc" ] || die "could not fetch $epoxy_pin's .dsc (see $top/src/fetch-libepoxy.log)"
if [ -f libepoxy_1.5.10-1.debian.tar.xz ]; then
  rm -rf libepoxy && dpkg-source -x "$epoxy_dsc" libepoxy >/dev/null
else
  orig=libepoxy_1.5.10.orig.tar.gz
  [ -f "$orig" ] || die "could not fetch $orig (see $top/src/fetch-libepoxy.log)"
  want=$(awk '/^Checksums-Sha256:/{f=1;next} /^[^ ]/{f=0} f && $3=="'$orig'"{print $1}' "$epoxy_dsc")
  have=$(sha256sum "$orig" | cut -d' ' -f1)
  [ -n "$want" ] && [ "$want" = "$have" ] || die "$orig does not match $epoxy_dsc"
  rm -rf libepoxy && mkdir libepoxy && tar -xzf "$orig" -C libepoxy --strip-components=1
fi

# ENet: try Debian's own package first, else the copy inside love.
enet_src=""
if fetch enet=1.3.17+ds-2 2>/dev/null && [ -f enet_1.3.17+ds-2.debian.tar.xz ]; then
  rm -rf enet && dpkg-source -x enet_1.3.17+ds-2.dsc enet >/dev/null && enet_src=$top/src/enet
else
  say "Debian's enet source is not served; using the ENet copy inside Debian's love package"
  unpack "$(pin_of love)"
  enet_src=$top/src/love/src/libraries/enet/libenet
fi

cmake_build fmt fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_build spdlog spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF
cmake_build nlohmann-json nlohmann-json3 -DJSON_BuildTests=OFF
cmake_build cli11 cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
cmake_build googletest googletest -Dgtest_force_shared_crt=ON
cmake_build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build recast recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF
cmake_build bullet bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF \
  -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_OpenGL=ON
# Every protocol stays built in: the HTTP client allows only http and https, so a redirect
# elsewhere is refused as an unsupported protocol, as with Debian's own libcurl.
cmake_build curl curl -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_USE_SCHANNEL=ON \
  -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF \
  -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DENABLE_MANUAL=OFF -DCURL_DISABLE_LDAP=ON \
  -DENABLE_UNIX_SOCKETS=OFF

# cpp-httplib: the header, with Windows' socket libraries.
say "installing cpp-httplib"
install -Dm644 cpp-httplib/httplib.h "$prefix/include/httplib.h"
write_pc cpp-httplib 0.11.4 "-lws2_32 -lcrypt32"

# stb: the implementations Debian's libstb carries, built the way its Makefile builds them.
say "building stb"
rm -rf "$top/build/stb" "$prefix/lib/libstb.a" && mkdir -p "$top/build/stb" "$prefix/include/stb"
# The rectangle packer and the font rasteriser share types, so one file builds both (as
# Debian's Makefile does); else the font code packs with a stand-in of its own.
for h in stb_image stb_image_write; do
  upper=$(echo "$h" | tr a-z A-Z)
  printf '#define %s_IMPLEMENTATION\n#include "%s.h"\n' "$upper" "$h" >"$top/build/stb/$h.c"
  "$cc" -O2 -fwrapv -I libstb -c "$top/build/stb/$h.c" -o "$top/build/stb/$h.o"
done
"$cc" -O2 -fwrapv -I libstb -c libstb/stb_rect_pack_truetype.c -o "$top/build/stb/stb_rect_pack_truetype.o"
cp libstb/*.h "$prefix/include/stb/"
"$ar" rcs "$prefix/lib/libstb.a" "$top/build/stb"/*.o

# Dear ImGui: Debian's library (its Makefile's flags) with the SDL2 and OpenGL 3 backends.
say "building imgui"
rm -rf "$top/build/imgui" "$prefix/lib/libimgui.a" && mkdir -p "$top/build/imgui" "$prefix/include/imgui/backends"
imgui_objs=()
for s in imgui imgui_demo imgui_draw imgui_tables imgui_widgets misc/cpp/imgui_stdlib \
  backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
  o=$top/build/imgui/$(basename "$s").o
  "$cxx" -O2 -I imgui -I "$prefix/include" -I "$prefix/include/SDL2" \
    -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION -DIMGUI_STB_RECT_PACK_FILENAME="<stb/stb_rect_pack.h>" \
    -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION -DIMGUI_STB_TRUETYPE_FILENAME="<stb/stb_truetype.h>" \
    -DSDL_MAIN_HANDLED -c "imgui/$s.cpp" -o "$o" &
  imgui_objs+=("$o")
done
wait
"$ar" rcs "$prefix/lib/libimgui.a" "${imgui_objs[@]}"
cp imgui/*.h imgui/misc/cpp/*.h "$prefix/include/imgui/"
cp imgui/backends/*.h "$prefix/include/imgui/backends/"

# SQLite: the amalgamation (generated natively with tclsh), compiled for Windows.
say "building sqlite"
rm -rf "$top/build/sqlite" "$prefix/lib/libsqlite3.a" && mkdir -p "$top/build/sqlite"
(cd "$top/build/sqlite" && "$top/src/sqlite3/configure" --disable-tcl >configure.log 2>&1 &&
  make -j "$jobs" sqlite3.c >make.log 2>&1) || die "generating the SQLite amalgamation failed"
"$cc" -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_FTS5 \
  -c "$top/build/sqlite/sqlite3.c" -o "$top/build/sqlite/sqlite3.o"
"$ar" rcs "$prefix/lib/libsqlite3.a" "$top/build/sqlite/sqlite3.o"
install -m644 "$top/build/sqlite/sqlite3.h" "$top/build/sqlite/sqlite3ext.h" "$prefix/include/"

# libepoxy: meson, static, WGL only.
say "building libepoxy"
rm -rf "$top/build/epoxy"
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig meson setup "$top/build/epoxy" libepoxy --cross-file "$meson_cross" \
  --prefix "$prefix" --libdir lib --buildtype release --default-library static -Dtests=false \
  -Ddocs=false -Dglx=no -Degl=no -Dx11=false >"$top/build/epoxy.log" 2>&1 || die "configuring libepoxy failed"
ninja -C "$top/build/epoxy" -j "$jobs" install >>"$top/build/epoxy.log" 2>&1 || die "building libepoxy failed"

# ENet: its sources with Windows' socket libraries.
say "building enet"
rm -rf "$top/build/enet" "$prefix/lib/libenet.a" && mkdir -p "$top/build/enet"
for c in callbacks compress host list packet peer protocol win32; do
  "$cc" -O2 -I "$enet_src/include" -c "$enet_src/$c.c" -o "$top/build/enet/$c.o" &
done
wait
"$ar" rcs "$prefix/lib/libenet.a" "$top/build/enet"/*.o
cp -r "$enet_src/include/enet" "$prefix/include/"
write_pc libenet 1.3.13 "-lenet -lws2_32 -lwinmm"

echo "$stamp_text" >"$top/stamp"
rm -f "$top/partial"
say "done in $(($(date +%s) - start)) s ($prefix)"
