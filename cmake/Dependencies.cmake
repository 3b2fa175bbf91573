# Every dependency is a Debian -dev package; scripts/setup.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Bullet REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(CURL REQUIRED)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()

# Recast/Detour ship CMake config files on Debian.
find_package(recastnavigation QUIET)
if(NOT recastnavigation_FOUND)
  find_library(RECAST_LIB Recast REQUIRED)
  find_library(DETOUR_LIB Detour REQUIRED)
  find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
  find_path(RECAST_INCLUDE Recast.h PATH_SUFFIXES recastnavigation recast REQUIRED)
  add_library(recastnavigation::Recast UNKNOWN IMPORTED)
  set_target_properties(recastnavigation::Recast PROPERTIES IMPORTED_LOCATION ${RECAST_LIB}
                        INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE})
  add_library(recastnavigation::Detour UNKNOWN IMPORTED)
  set_target_properties(recastnavigation::Detour PROPERTIES IMPORTED_LOCATION ${DETOUR_LIB}
                        INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE})
  add_library(recastnavigation::DetourCrowd UNKNOWN IMPORTED)
  set_target_properties(recastnavigation::DetourCrowd PROPERTIES IMPORTED_LOCATION ${DETOUR_CROWD_LIB}
                        INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE})
endif()

# Dear ImGui: Debian ships the sources and a shared library.
find_path(IMGUI_INCLUDE imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIB imgui REQUIRED)

if(LAGA_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(LAGA_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet's config gives variables only; wrap them in a target.
add_library(laga_bullet INTERFACE)
target_include_directories(laga_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(laga_bullet INTERFACE ${BULLET_LIBRARIES})
