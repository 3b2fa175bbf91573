# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads) against the
# libraries that scripts/windows-deps.sh builds into LAGA_WINDOWS_PREFIX.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${triple}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT LAGA_WINDOWS_PREFIX)
  if(DEFINED ENV{LAGA_WINDOWS_PREFIX})
    set(LAGA_WINDOWS_PREFIX "$ENV{LAGA_WINDOWS_PREFIX}")
  else()
    get_filename_component(LAGA_WINDOWS_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix"
                           ABSOLUTE)
  endif()
endif()
set(LAGA_WINDOWS_PREFIX "${LAGA_WINDOWS_PREFIX}" CACHE PATH "Prefix of the cross-built libraries")
# Try-compile projects see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LAGA_WINDOWS_PREFIX)

# Find modules of its own where the prefix differs from a Debian system (Bullet).
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-modules")

set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${LAGA_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${LAGA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the prefix's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${LAGA_WINDOWS_PREFIX}/lib/pkgconfig:${LAGA_WINDOWS_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# One self-contained .exe: the compiler's runtime and winpthread are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
