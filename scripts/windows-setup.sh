#!/usr/bin/env bash
# Installs what the Windows cross-build needs on Debian 12 (mingw-w64 with posix threads, wine,
# meson, the source-package tools, a font package) and adds a deb-src entry for the release the
# machine runs, taken from its own apt sources, so `apt-get source` works.
# Run as root or with sudo.
set -euo pipefail
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
apt_env=(env DEBIAN_FRONTEND=noninteractive)

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 meson ninja-build cmake
  dpkg-dev tcl pkg-config fonts-dejavu-core zip xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# deb-src: the same archives, suites and keys as the machine's binary entries.
src_list=/etc/apt/sources.list.d/laga-deb-src.sources
need_update=0
if [ ! -f "$src_list" ]; then
  entries=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    entries=$(awk 'BEGIN{RS="";ORS="\n\n"} /(^|\n)Types:[^\n]*deb/ && !/deb-src/ {
        gsub(/Types:[^\n]*/, "Types: deb-src"); gsub(/(^|\n)#[^\n]*/, ""); print }' \
      /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$entries" ] && [ -f /etc/apt/sources.list ]; then
    entries=$(awk '$1=="deb" {print "Types: deb-src"; print "URIs: " $2; print "Suites: " $3;
        c=""; for (i=4;i<=NF;i++) c=c " " $i; print "Components:" c; print ""}' \
      /etc/apt/sources.list | grep -v '^URIs: \[' || true)
  fi
  [ -n "$entries" ] || { echo "windows-setup: ERROR: no Debian apt source to copy for deb-src" >&2; exit 1; }
  echo "$entries" | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  "${sudo_cmd[@]}" "${apt_env[@]}" apt-get update -q ||
    { echo "windows-setup: ERROR: apt-get update failed: is the Debian mirror reachable?" >&2; exit 1; }
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "windows-setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" "${apt_env[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
echo "windows-setup: ready"
