#!/usr/bin/env bash
# Makes build/laga-kampung-windows.zip from the windows preset's build: laga.exe, the servers
# that are built, the DLLs they load that Windows does not ship, and the fonts the game draws
# its text with (from Debian's fonts-dejavu-core, beside the executable in fonts/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/windows
stage=$root/build/windows-package/laga-kampung
zip=$root/build/laga-kampung-windows.zip
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

[ -f "$build/apps/laga/laga.exe" ] || { echo "windows-package: build the windows preset first" >&2; exit 1; }
[ -f "$font" ] || { echo "windows-package: $font is missing (fonts-dejavu-core)" >&2; exit 1; }

rm -rf "$stage" "$zip"
mkdir -p "$stage/fonts"
exes=("$build/apps/laga/laga.exe")
for name in laga-server laga-services; do
  found=$(find "$build" -name "$name.exe" -not -path '*/CMakeFiles/*' | head -1)
  [ -n "$found" ] && exes+=("$found")
done
cp "${exes[@]}" "$stage/"
cp "$font" "$stage/fonts/"
cp /usr/share/doc/fonts-dejavu-core/copyright "$stage/fonts/DejaVu-copyright.txt" 2>/dev/null || true

# DLLs: whatever an executable imports that is neither a Windows system DLL nor in the bundle
# already, taken from the cross toolchain or the libraries' prefix.
system_dll() {
  case ${1,,} in
    kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | ole32.dll | oleaut32.dll | \
      imm32.dll | winmm.dll | version.dll | setupapi.dll | ws2_32.dll | crypt32.dll | bcrypt.dll | \
      opengl32.dll | msvcrt.dll | iphlpapi.dll | secur32.dll | wldap32.dll | normaliz.dll | \
      shlwapi.dll | dnsapi.dll | userenv.dll | ntdll.dll | cfgmgr32.dll | hid.dll | api-ms-*) return 0 ;;
  esac
  return 1
}
search=("$root/build/windows-deps/prefix/bin" /usr/lib/gcc/x86_64-w64-mingw32/*-posix
        /usr/x86_64-w64-mingw32/lib)
pending=("${exes[@]}")
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(x86_64-w64-mingw32-objdump -p "$file" | awk '/DLL Name:/ {print $3}'); do
    system_dll "$dll" && continue
    [ -f "$stage/$dll" ] && continue
    path=$(find "${search[@]}" -maxdepth 1 -iname "$dll" 2>/dev/null | head -1)
    [ -n "$path" ] || { echo "windows-package: $file needs $dll, which is nowhere here" >&2; exit 1; }
    cp "$path" "$stage/"
    pending+=("$stage/$dll")
  done
done

(cd "$(dirname "$stage")" && zip -qr "$zip" "$(basename "$stage")")
echo "windows-package: $zip"
(cd "$(dirname "$stage")" && find "$(basename "$stage")" -type f | sort)
