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
if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
  # The Windows build links SDL statically.
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
endif()
if(WIN32)
  # Every program keeps its own main(); SDL's is not used.
  add_compile_definitions(SDL_MAIN_HANDLED)
endif()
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

# stb and Dear ImGui (Debian ships static libraries of both) as imported targets, so ImGui's
# backends bring SDL2, OpenGL and stb after them whatever the link order.
find_path(STB_INCLUDE stb_image_write.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIB stb REQUIRED)
add_library(laga::stb UNKNOWN IMPORTED)
set_target_properties(laga::stb PROPERTIES IMPORTED_LOCATION ${STB_LIB})
find_path(IMGUI_INCLUDE imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIB imgui REQUIRED)
add_library(laga::imgui UNKNOWN IMPORTED)
set_target_properties(laga::imgui PROPERTIES IMPORTED_LOCATION ${IMGUI_LIB}
                      INTERFACE_INCLUDE_DIRECTORIES "${IMGUI_INCLUDE};${IMGUI_INCLUDE}/backends"
                      INTERFACE_LINK_LIBRARIES "SDL2::SDL2;laga::stb;${CMAKE_DL_LIBS}")
if(WIN32)
  set_property(TARGET laga::imgui APPEND PROPERTY INTERFACE_LINK_LIBRARIES opengl32)
endif()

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
