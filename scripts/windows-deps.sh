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
# Every source is fetched at once and unpacked at once; the libraries then build side by side
# (LAGA_JOBS compilers each, one library more than LAGA_JOBS at a time, so that one library's
# configure step overlaps another's compiling). Only what the game links is built: no tests,
# examples, programs or documents of any library.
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
recipe=4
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
enet_pin=enet=1.3.17+ds-2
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
mkdir -p "$top/src" "$top/build" "$prefix/lib" "$prefix/include"
echo "$stamp_text" >"$top/partial"
cd "$top/src"

# fetch PKG=VERSION: downloads the source package; on failure prints why.
fetch() {
  local pin=$1 pkg=${1%%=*} log
  log=$top/src/fetch-$pkg.log
  if apt-get source --download-only -q "$pin" >"$log" 2>&1; then return 0; fi
  if grep -q "Unable to find a source package\|Can not find version" "$log"; then
    echo "apt has no source for $pin: is the deb-src entry there (scripts/windows-setup.sh)?"
  elif grep -qi "Could not resolve\|Could not connect\|Connection failed\|Temporary failure\|timed out" "$log"; then
    echo "the Debian mirror is unreachable while fetching $pin (see $log)"
  else
    echo "could not fetch $pin (see $log)"
  fi
  return 1
}

# dsc_of PKG VERSION: the .dsc file name for a pin (the epoch is not part of file names).
dsc_of() { local v=${2#*:}; echo "${1}_${v}.dsc"; }

# unpack PKG=VERSION: unpacks a fetched package with Debian's patches into src/PKG.
unpack() {
  local pin=$1 pkg=${1%%=*} ver=${1#*=}
  rm -rf "$pkg"
  dpkg-source -x "$(dsc_of "$pkg" "$ver")" "$pkg" >"$top/src/unpack-$pkg.log" 2>&1 ||
    { echo "dpkg-source -x failed for $pin (see $top/src/unpack-$pkg.log)"; return 1; }
}

pin_of() { local p; for p in "${pins[@]}"; do [ "${p%%=*}" = "$1" ] && echo "$p"; done; return 0; }

# Every source at once: the downloads, then the unpacking.
say "fetching ${#pins[@]} source packages"
declare -A fetching=()
for p in "${pins[@]}" "$enet_pin"; do
  fetch "$p" >"$top/src/fetch-${p%%=*}.why" 2>&1 &
  fetching[$!]=$p
done
enet_fetched=0
for pid in "${!fetching[@]}"; do
  p=${fetching[$pid]}
  if wait "$pid"; then
    [ "$p" = "$enet_pin" ] && enet_fetched=1
    continue
  fi
  case ${p%%=*} in
    libepoxy | enet) ;;  # parts of these are missing from the archive: see below
    *) die "$(cat "$top/src/fetch-${p%%=*}.why")" ;;
  esac
done

say "unpacking"
if [ $enet_fetched -eq 1 ] && [ -f enet_1.3.17+ds-2.debian.tar.xz ]; then
  enet_src=$top/src/enet
  unpacking=("$enet_pin")
else
  say "Debian's enet source is not served; using the ENet copy inside Debian's love package"
  enet_src=$top/src/love/src/libraries/enet/libenet
  unpacking=()
fi
for p in "${pins[@]}"; do
  case ${p%%=*} in libepoxy) ;; love) [ "$enet_src" = "$top/src/enet" ] || unpacking+=("$p") ;; *) unpacking+=("$p") ;; esac
done
declare -A unpacks=()
for p in "${unpacking[@]}"; do
  unpack "$p" >"$top/src/unpack-${p%%=*}.why" 2>&1 &
  unpacks[$!]=$p
done
# libepoxy meanwhile: the upstream tarball, checked against the .dsc's SHA-256 by hand.
epoxy_pin=$(pin_of libepoxy)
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
for pid in "${!unpacks[@]}"; do
  p=${unpacks[$pid]}
  wait "$pid" || die "$(cat "$top/src/unpack-${p%%=*}.why")"
done

# A pool of background jobs: `spawn NAME COMMAND...` starts one as soon as fewer than `slots`
# run (its output in build/NAME.log, build/NAME.done once it succeeded, so a run cut short
# resumes); `drain` waits for all. A failure lets the others finish, then stops, naming it and
# showing the end of its log.
declare -A running=()
failed=""
reap() {
  local pid="" status=0
  wait -n -p pid "${!running[@]}" || status=$?
  if [ "$status" -ne 0 ] && [ -z "$failed" ]; then failed=${running[$pid]}; fi
  unset "running[$pid]"
}
spawn() {
  local name=$1
  shift
  [ -f "$top/build/$name.done" ] && return 0
  while [ ${#running[@]} -ge "$slots" ]; do reap; done
  [ -z "$failed" ] || return 0
  say "building $name"
  ("$@"; touch "$top/build/$name.done") >"$top/build/$name.log" 2>&1 &
  running[$!]=$name
}
drain() {
  while [ ${#running[@]} -gt 0 ]; do reap; done
  if [ -n "$failed" ]; then
    tail -n 30 "$top/build/$failed.log" >&2 || true
    die "building $failed failed (see $top/build/$failed.log)"
  fi
}
# wait_all PID...: waits for a job's own background compilers; fails if any did.
wait_all() {
  local pid ok=0
  for pid in "$@"; do wait "$pid" || ok=1; done
  return $ok
}

cmake_build() { # cmake_build NAME SOURCE_DIR [cmake args...]
  local name=$1 src=$2
  shift 2
  cmake -S "$src" -B "$top/build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DLAGA_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@"
  cmake --build "$top/build/$name" -j "$jobs"
  cmake --install "$top/build/$name"
}

write_pc() { # write_pc NAME VERSION LIBS [CFLAGS]
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=\${pcfiledir}/../..
includedir=\${prefix}/include
libdir=\${prefix}/lib

Name: $1
Description: $1 (cross-built for Windows from Debian's sources)
Version: $2
Libs: -L\${libdir} $3
Cflags: -I\${includedir} ${4:-}
EOF
}

# SDL2, static, without the Direct3D renderers, the off-screen video driver and the sensors
# (the game draws with OpenGL in its own window); then Dear ImGui, which needs SDL's headers:
# Debian's library (its Makefile's flags) with the SDL2 and OpenGL 3 backends.
build_sdl2_imgui() {
  cmake_build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_RENDER_D3D=OFF \
    -DSDL_OFFSCREEN=OFF -DSDL_SENSOR=OFF
  local b=$top/build/imgui s o objs=() pids=()
  rm -rf "$b" "$prefix/lib/libimgui.a" && mkdir -p "$b" "$prefix/include/imgui/backends"
  for s in imgui imgui_demo imgui_draw imgui_tables imgui_widgets misc/cpp/imgui_stdlib \
    backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    o=$b/$(basename "$s").o
    "$cxx" -O2 -I imgui -I "$prefix/include" -I "$prefix/include/SDL2" \
      -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION -DIMGUI_STB_RECT_PACK_FILENAME="<stb/stb_rect_pack.h>" \
      -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION -DIMGUI_STB_TRUETYPE_FILENAME="<stb/stb_truetype.h>" \
      -DSDL_MAIN_HANDLED -c "imgui/$s.cpp" -o "$o" &
    pids+=($!)
    objs+=("$o")
  done
  wait_all "${pids[@]}"
  "$ar" rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  cp imgui/*.h imgui/misc/cpp/*.h "$prefix/include/imgui/"
  cp imgui/backends/*.h "$prefix/include/imgui/backends/"
}

# curl: HTTP, HTTPS and FILE, with Windows' own TLS (schannel). The HTTP client allows only
# http and https; an address or redirect of any other protocol is refused as unsupported either
# way, while a file: one must stay known to curl's address parser to be refused the same way
# as on Linux (without FILE it reads as a malformed address).
build_curl() {
  local p off=()
  for p in DICT FTP GOPHER IMAP LDAP LDAPS MQTT POP3 RTSP SMB SMTP TELNET TFTP; do
    off+=("-DCURL_DISABLE_$p=ON")
  done
  cmake_build curl curl -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF "${off[@]}" \
    -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF \
    -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DENABLE_MANUAL=OFF \
    -DENABLE_UNIX_SOCKETS=OFF
}

# Bullet: the three libraries the game links (LinearMath, BulletCollision, BulletDynamics), each
# from the one-file form Bullet ships beside its sources (src/bt*All.cpp, the same files as its
# CMake lists), with the flags and defines of Bullet's own Release build; single precision.
# cmake/mingw-w64-modules/FindBullet.cmake finds them.
build_bullet() {
  local b=$top/build/bullet lib all pids=()
  rm -rf "$b" && mkdir -p "$b" "$prefix/include/bullet"
  for lib in LinearMath BulletCollision BulletDynamics; do
    all=bullet/src/bt${lib}All.cpp
    [ "$lib" = LinearMath ] || all=bullet/src/btBullet${lib#Bullet}All.cpp
    "$cxx" -O3 -DNDEBUG -DNO_OPENGL3 -D_CRT_SECURE_NO_DEPRECATE -D_CRT_SECURE_NO_WARNINGS \
      -D_SCL_SECURE_NO_WARNINGS -I bullet/src -c "$all" -o "$b/$lib.o" &
    pids+=($!)
  done
  wait_all "${pids[@]}"
  for lib in LinearMath BulletCollision BulletDynamics; do
    rm -f "$prefix/lib/lib$lib.a"
    "$ar" rcs "$prefix/lib/lib$lib.a" "$b/$lib.o"
  done
  (cd bullet/src && cp --parents btBulletCollisionCommon.h btBulletDynamicsCommon.h \
    $(find LinearMath BulletCollision BulletDynamics -name '*.h') "$prefix/include/bullet/")
}

# SQLite: the amalgamation (generated natively with tclsh), compiled for Windows.
build_sqlite() {
  local b=$top/build/sqlite
  rm -rf "$b" "$prefix/lib/libsqlite3.a" && mkdir -p "$b"
  (cd "$b" && "$top/src/sqlite3/configure" --disable-tcl && make -j "$jobs" sqlite3.c)
  "$cc" -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_FTS5 \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  "$ar" rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  install -m644 "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
}

# libepoxy: meson, static, WGL only.
build_epoxy() {
  rm -rf "$top/build/epoxy"
  PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig meson setup "$top/build/epoxy" libepoxy \
    --cross-file "$meson_cross" --prefix "$prefix" --libdir lib --buildtype release \
    --default-library static -Dtests=false -Ddocs=false -Dglx=no -Degl=no -Dx11=false
  ninja -C "$top/build/epoxy" -j "$jobs" install
}

# spdlog uses the fmt built here.
build_fmt_spdlog() {
  cmake_build fmt fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
  cmake_build spdlog spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
    -DSPDLOG_BUILD_TESTS=OFF
}

# stb: the implementations Debian's libstb carries, built the way its Makefile builds them.
# The rectangle packer and the font rasteriser share types, so one file builds both (as
# Debian's Makefile does); else the font code packs with a stand-in of its own.
build_stb() {
  local b=$top/build/stb h upper
  rm -rf "$b" "$prefix/lib/libstb.a" && mkdir -p "$b"
  for h in stb_image stb_image_write; do
    upper=$(echo "$h" | tr a-z A-Z)
    printf '#define %s_IMPLEMENTATION\n#include "%s.h"\n' "$upper" "$h" >"$b/$h.c"
    "$cc" -O2 -fwrapv -I libstb -c "$b/$h.c" -o "$b/$h.o"
  done
  "$cc" -O2 -fwrapv -I libstb -c libstb/stb_rect_pack_truetype.c -o "$b/stb_rect_pack_truetype.o"
  "$ar" rcs "$prefix/lib/libstb.a" "$b"/*.o
}

# ENet: its sources with Windows' socket libraries.
build_enet() {
  local b=$top/build/enet c
  rm -rf "$b" "$prefix/lib/libenet.a" && mkdir -p "$b"
  for c in callbacks compress host list packet peer protocol win32; do
    "$cc" -O2 -I "$enet_src/include" -c "$enet_src/$c.c" -o "$b/$c.o"
  done
  "$ar" rcs "$prefix/lib/libenet.a" "$b"/*.o
  cp -r "$enet_src/include/enet" "$prefix/include/"
  write_pc libenet 1.3.13 "-lenet -lws2_32 -lwinmm"
}

# The header-only ones; cpp-httplib's header with Windows' socket libraries.
build_headers() {
  cmake_build nlohmann-json nlohmann-json3 -DJSON_BuildTests=OFF
  cmake_build cli11 cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
  install -Dm644 cpp-httplib/httplib.h "$prefix/include/httplib.h"
  write_pc cpp-httplib 0.11.4 "-lws2_32 -lcrypt32"
}

# Headers some libraries take from others: stb's (Dear ImGui's font code).
mkdir -p "$prefix/include/stb" && cp libstb/*.h "$prefix/include/stb/"

slots=$((jobs + 1))
say "building the libraries, $slots at a time"
# Longest first, so that the last to finish is a short one.
spawn sdl2-imgui build_sdl2_imgui
spawn curl build_curl
spawn bullet build_bullet
spawn sqlite build_sqlite
spawn epoxy build_epoxy
spawn recast cmake_build recast recastnavigation -DRECASTNAVIGATION_DEMO=OFF \
  -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
spawn googletest cmake_build googletest googletest -Dgtest_force_shared_crt=ON
spawn fmt-spdlog build_fmt_spdlog
spawn stb build_stb
spawn enet build_enet
spawn headers build_headers
drain

# The prefix may move: each pkg-config file names it relative to itself.
for pc in "$prefix"/lib/pkgconfig/*.pc "$prefix"/share/pkgconfig/*.pc; do
  if [ -f "$pc" ]; then sed -i "s|^prefix=.*|prefix=\${pcfiledir}/../..|; s|$prefix|\${prefix}|g" "$pc"; fi
done

echo "$stamp_text" >"$top/stamp"
rm -f "$top/partial"
say "done in $(($(date +%s) - start)) s ($prefix)"
