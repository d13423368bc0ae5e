# Every library the game links, found in one place, under the same target names on the desktop
# (Debian's packages) and in the browser (emscripten builds of Debian's sources, made by
# tools/web/build-deps.sh into GC_WEB_DEPS).
if(NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(nlohmann_json 3.11 REQUIRED)
  find_package(glm REQUIRED)
  find_package(JPEG REQUIRED)
  find_package(Bullet REQUIRED)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
  find_package(SDL2 CONFIG REQUIRED)
  find_package(SDL2_mixer CONFIG REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  add_library(gc_gl INTERFACE)
  target_link_libraries(gc_gl INTERFACE PkgConfig::EPOXY)
  return()
endif()

set(GC_WEB_DEPS "${PROJECT_BINARY_DIR}/deps" CACHE PATH "where tools/web/build-deps.sh built")
set(prefix "${GC_WEB_DEPS}/prefix")
if(NOT EXISTS "${prefix}/lib/libsqlite3.a")
  message(FATAL_ERROR "no browser libraries in ${prefix}: run tools/web/build-deps.sh ${GC_WEB_DEPS}")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
list(APPEND CMAKE_PREFIX_PATH "${prefix}")

find_package(SQLite3 REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
add_library(PkgConfig::PNG ALIAS PNG::PNG)
find_package(Bullet REQUIRED)
# Ours, not emscripten's own SDL2 package, which would download its port.
set(SDL2_DIR "${prefix}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(SDL2_mixer_DIR "${prefix}/lib/cmake/SDL2_mixer" CACHE PATH "" FORCE)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)

# Header-only libraries are the desktop's own headers, linked into the prefix by build-deps.sh
# so that no host include folder reaches the browser's compiler.
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${prefix}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${prefix}/include")

# stb's implementations, which Debian ships compiled, are compiled here from its headers.
add_library(gc_stb STATIC "${PROJECT_SOURCE_DIR}/platform/web/StbImplementations.cpp")
target_include_directories(gc_stb SYSTEM PUBLIC "${prefix}/include/stb" "${prefix}/include")
target_compile_options(gc_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS gc_stb)

# The window's SDL2 and SDL2_mixer are the static builds, under the desktop's names where
# their own packages don't give those.
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
# SDL's audio calls these from its inline JavaScript, which the linker can't see. Their names
# begin with $, which no build tool passes on whole, so they go in a file emcc reads.
file(WRITE "${PROJECT_BINARY_DIR}/sdl2-link-options.txt"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]\n")
target_link_options(SDL2::SDL2-static INTERFACE "@${PROJECT_BINARY_DIR}/sdl2-link-options.txt")
if(NOT TARGET SDL2_mixer::SDL2_mixer)
  add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
endif()

# WebGL2, as OpenGL ES 3.0.
add_library(gc_gl INTERFACE)
target_link_options(gc_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
