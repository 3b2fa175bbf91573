# Checks the layers by reading #include lines: cmake -DROOT=<dir holding src/> -P LintLayering.cmake
# - game logic and content never include an outside library that the platform wraps;
# - src/platform/ never includes game logic;
# - a game-logic folder includes only itself and the folders listed as below it.
# The build makes most of these a compile or link error already (outside libraries are linked
# PRIVATE to their platform folder); this catches what the include path cannot, such as a header
# that sits in /usr/include itself or an inline function of a folder above.
# Prints every breach as file:line and fails if there is one.
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<dir holding src/> -P LintLayering.cmake")
endif()

# Each game-logic folder and the folders it may include (platform/ is always allowed).
set(GAME_FOLDERS foundation avatar actions online enemies cosmetics services content runner)
set(below_foundation "")
set(below_avatar foundation)
set(below_actions avatar foundation)
set(below_online actions avatar foundation)
set(below_enemies foundation)
set(below_cosmetics foundation)
set(below_services foundation)
set(below_content foundation avatar actions online enemies cosmetics services)
set(below_runner foundation avatar actions online enemies cosmetics services content)

# Headers of the libraries that only their platform folder may include.
set(outside_headers
    "SDL[^ \"]*\\.h" "SDL2/" "epoxy/" "GL/" "bullet/" "bt[A-Z][A-Za-z]*\\.h" "Recast" "Detour"
    "recastnavigation/" "sqlite3\\.h" "curl/" "enet/" "httplib" "imgui" "stb_")
list(JOIN outside_headers "|" outside_regex)

set(breaches "")
function(scan file what allowed_regex forbidden_regex)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  file(RELATIVE_PATH rel "${ROOT}" "${file}")
  foreach(line IN LISTS lines)
    if(forbidden_regex AND line MATCHES "#[ \t]*include[ \t]*[<\"](${forbidden_regex})")
      list(APPEND breaches "${rel}: ${what}: ${line}")
    elseif(allowed_regex AND line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/"
           AND NOT CMAKE_MATCH_1 MATCHES "^(${allowed_regex})$")
      list(APPEND breaches "${rel}: includes a folder above it: ${line}")
    endif()
  endforeach()
  set(breaches "${breaches}" PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS GAME_FOLDERS)
  file(GLOB_RECURSE files "${ROOT}/src/${folder}/*.h" "${ROOT}/src/${folder}/*.cpp")
  set(allowed platform ${folder} ${below_${folder}})
  list(JOIN allowed "|" allowed_regex)
  foreach(f IN LISTS files)
    scan("${f}" "game logic includes an outside library" "${allowed_regex}" "${outside_regex}")
  endforeach()
endforeach()

list(JOIN GAME_FOLDERS "/|" game_regex)
file(GLOB_RECURSE files "${ROOT}/src/platform/*.h" "${ROOT}/src/platform/*.cpp")
foreach(f IN LISTS files)
  scan("${f}" "the platform includes game logic" "" "${game_regex}/")
endforeach()

if(breaches)
  foreach(breach IN LISTS breaches)
    message(NOTICE "${breach}")
  endforeach()
  list(LENGTH breaches count)
  message(FATAL_ERROR "${count} layering breach(es); the layers are in docs/ARCHITECTURE.md")
endif()
message(STATUS "Layering: no breach")
