# Build helpers. The build enforces the layers of docs/ARCHITECTURE.md: one library target per
# source folder, each linking only the folders below it.

# LAGA_LINKER (the debug and asan presets set lld): the linker for the Linux programs, as
# -fuse-ld=NAME. Linking the many large test programs of those builds is several times faster
# with it than with the default. Empty, the compiler's own linker; the Windows build ignores it.
set(LAGA_LINKER "" CACHE STRING "Linker for the Linux programs (-fuse-ld=NAME); empty for the default")
if(LAGA_LINKER AND NOT WIN32)
  add_link_options(-fuse-ld=${LAGA_LINKER})
endif()

# laga_library(NAME DIR [PUBLIC deps...] [PRIVATE deps...])
#   Builds every .cpp in DIR (relative to the calling CMakeLists) into the static library NAME.
#   A folder with no .cpp yet becomes an INTERFACE target, so an empty folder still links.
#   Dependencies named before any keyword are PUBLIC (the older form still works).
#   - PUBLIC: other laga_* targets whose headers this folder's headers include.
#   - PRIVATE: outside libraries (Bullet, Recast, SDL2, SQLite, ENet, curl, json...) that only
#     this folder's .cpp files and private headers use. Linking them PRIVATE keeps their include
#     paths out of every folder above, so a game-logic file that includes them fails to compile.
#   A public header of a platform folder must not include an outside library's header.
#
# Adding a folder:
#   - a platform service folder src/platform/<name>/ (net, http, config, ads...): add <name> to
#     LAGA_PLATFORM_FOLDERS in src/platform/CMakeLists.txt and give the folder a CMakeLists.txt
#     with one line, e.g.
#         laga_library(laga_net . PUBLIC laga_core PRIVATE PkgConfig::ENET)
#     laga_platform (the bundle game logic links) then carries laga_<name>. A sub-folder shared
#     with the server (net/protocol/) is its own laga_library in its own CMakeLists.txt.
#   - a game-logic folder src/<name>/: add one laga_library line to src/CMakeLists.txt naming the
#     game folders it uses (never one above it), and add the target to laga_game's list there.
#   - a top-level program folder (server/): add_subdirectory() it from the top CMakeLists.txt and
#     link the laga_* targets it needs PRIVATE.
#   - its tests: one laga_test line in tests/CMakeLists.txt; scripts/lint_layering.cmake learns
#     a new game-logic folder from the GAME_FOLDERS list at its top.
function(laga_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PUBLIC;PRIVATE")
  set(public_deps ${arg_UNPARSED_ARGUMENTS} ${arg_PUBLIC})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${public_deps})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${public_deps} PRIVATE ${arg_PRIVATE} laga_warnings)
endfunction()

# laga_test(NAME DIR DEPS...) builds every .cpp in DIR into one GoogleTest binary registered with CTest.
# With LAGA_TEST_LOCK set, its tests take that CTest resource lock (one at a time).
# With LAGA_TESTS_PER_PROGRAM on (the windows preset) the binary is one CTest entry that runs all
# its cases in one process, so an emulator (wine) starts once per binary rather than per case; a
# failure still names its cases in the output.
option(LAGA_TESTS_PER_PROGRAM "One CTest entry per test binary instead of one per test case" OFF)
function(laga_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(WIN32)
    # Files named in LAGA_TESTS_LINUX_ONLY (relative to the calling folder) use Linux's process
    # and file calls; the Windows build leaves them out.
    foreach(only ${LAGA_TESTS_LINUX_ONLY})
      list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${only}")
    endforeach()
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock laga_warnings)
  set(lock "")
  if(LAGA_TEST_LOCK)
    set(lock RESOURCE_LOCK ${LAGA_TEST_LOCK})
  endif()
  if(LAGA_TESTS_PER_PROGRAM)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "LAGA_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data" ${lock})
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "LAGA_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data" ${lock})
endfunction()

# laga_precompile_headers() — call once at the end of the top CMakeLists.
# With LAGA_PCH on (the debug and asan presets), every C++ library and program of the project
# gets the standard headers precompiled, and every test program GoogleTest too: most of a
# translation unit's compile time in these builds goes on parsing those. Only outside headers go
# in, so the layers stay as they are; the release and Windows builds leave it off and still
# show a missing #include. Targets with the same flags share one precompiled header (tests
# share one; libraries and programs share another), so it is compiled twice, not once a target.
# The same presets also set CMAKE_UNITY_BUILD: each target compiles as a few files that each
# include up to eight of its .cpp files, so the headers they share are read once. Names in one
# .cpp's anonymous namespace (constants, helpers) must therefore differ from those in the other
# .cpp files of the same target; the debug build says so when they clash.
set(LAGA_PCH_STD <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstring> <functional>
    <map> <memory> <mutex> <numeric> <optional> <random> <set> <span> <sstream> <string>
    <string_view> <typeindex> <unordered_map> <unordered_set> <utility> <variant> <vector>)
function(laga_precompile_headers)
  if(NOT LAGA_PCH OR WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  laga_project_targets(targets "${PROJECT_SOURCE_DIR}")
  set(lib_first "")
  set(test_first "")
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    get_target_property(deps ${t} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST deps)
      set(first test_first)
      set(headers ${LAGA_PCH_STD} <gtest/gtest.h>)
    else()
      set(first lib_first)
      set(headers ${LAGA_PCH_STD})
    endif()
    if(${first} STREQUAL "")
      target_precompile_headers(${t} PRIVATE ${headers})
      set(${first} ${t})
    else()
      target_precompile_headers(${t} REUSE_FROM ${${first}})
    endif()
  endforeach()
endfunction()

# Every build-system target defined in DIR and the folders below it.
function(laga_project_targets out dir)
  get_property(found DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    laga_project_targets(below "${sub}")
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
