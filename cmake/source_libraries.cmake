# SDL2_image (BMP and PCX), SDL2_mixer (WAV) and zlib compiled from Debian's source
# packages (unpacked by scripts/library-sources) as static libraries of a cross build
# (the browser, Windows), with SDL2 itself. Gives SDL2::SDL2, SDL2::image, SDL2::mixer and
# ZLIB::ZLIB.
#   TOBRALUX_SDL_SOURCES  the folder holding the unpacked libsdl2-*, libsdl2-image-*,
#                         libsdl2-mixer-* and zlib-* source trees
file(GLOB sdl_dir LIST_DIRECTORIES true ${TOBRALUX_SDL_SOURCES}/libsdl2-2.*)
file(GLOB image_dir LIST_DIRECTORIES true ${TOBRALUX_SDL_SOURCES}/libsdl2-image-*)
file(GLOB mixer_dir LIST_DIRECTORIES true ${TOBRALUX_SDL_SOURCES}/libsdl2-mixer-*)
file(GLOB zlib_dir LIST_DIRECTORIES true ${TOBRALUX_SDL_SOURCES}/zlib-*)
foreach(d sdl_dir image_dir mixer_dir zlib_dir)
  list(FILTER ${d} EXCLUDE REGEX "\\.(dsc|tar\\..*)$")
  if(NOT ${d})
    message(FATAL_ERROR "${d}: no unpacked source in ${TOBRALUX_SDL_SOURCES} (scripts/library-sources)")
  endif()
endforeach()

if(TOBRALUX_PLATFORM STREQUAL web)
  # The browser: SDL's own configuration for Emscripten (SDL_config_emscripten.h), no
  # configure run (SDL's CMake checks take minutes under emcc); each file's own #if leaves
  # out what the browser has not.
  set(sdl_folders . atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events
      file filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten
      joystick/virtual loadso/dlopen locale locale/emscripten misc misc/emscripten power
      power/emscripten render render/software render/opengles2 sensor sensor/dummy stdlib
      thread thread/generic timer timer/unix video video/emscripten video/dummy video/yuv2rgb)
  set(sdl_sources "")
  foreach(f IN LISTS sdl_folders)
    file(GLOB c ${sdl_dir}/src/${f}/*.c)
    list(APPEND sdl_sources ${c})
  endforeach()
  add_library(tobralux_sdl2 STATIC ${sdl_sources})
  target_include_directories(tobralux_sdl2 PUBLIC ${sdl_dir}/include)
  target_compile_options(tobralux_sdl2 PRIVATE -w -O2)
  add_library(SDL2::SDL2 ALIAS tobralux_sdl2)
else()
  # Windows: SDL's own CMake, static (it names its library SDL2::SDL2 as part of a project).
  set(SDL_SHARED OFF CACHE BOOL "" FORCE)
  set(SDL_STATIC ON CACHE BOOL "" FORCE)
  set(SDL_TEST OFF CACHE BOOL "" FORCE)
  # The game presents through the window's GDI surface: no Direct3D, OpenGL or Vulkan
  # back ends (their sources, the Direct3D 12 shaders above all, are most of SDL's build).
  foreach(unused SDL_RENDER_D3D SDL_VULKAN SDL_OPENGL SDL_OPENGLES)
    set(${unused} OFF CACHE BOOL "" FORCE)
  endforeach()
  add_subdirectory(${sdl_dir} ${CMAKE_BINARY_DIR}/sdl2 EXCLUDE_FROM_ALL)
endif()

# Every format's file: those not chosen compile to stubs that say "not supported".
file(GLOB image_sources ${image_dir}/IMG*.c)
list(FILTER image_sources EXCLUDE REGEX "IMG_(WIC|stb)\\.c$")
add_library(tobralux_sdl2_image STATIC ${image_sources})
target_compile_definitions(tobralux_sdl2_image PRIVATE LOAD_BMP LOAD_PCX)
target_include_directories(tobralux_sdl2_image PUBLIC ${image_dir})
target_link_libraries(tobralux_sdl2_image PUBLIC SDL2::SDL2)
target_compile_options(tobralux_sdl2_image PRIVATE -w -O2)
add_library(SDL2::image ALIAS tobralux_sdl2_image)

# Each codec's file compiles to nothing unless its MUSIC_ definition is given.
file(GLOB mixer_sources ${mixer_dir}/src/*.c ${mixer_dir}/src/codecs/*.c)
add_library(tobralux_sdl2_mixer STATIC ${mixer_sources})
target_compile_definitions(tobralux_sdl2_mixer PRIVATE MUSIC_WAV)
target_include_directories(tobralux_sdl2_mixer PUBLIC ${mixer_dir}/include
                           PRIVATE ${mixer_dir}/src ${mixer_dir}/src/codecs)
target_link_libraries(tobralux_sdl2_mixer PUBLIC SDL2::SDL2)
target_compile_options(tobralux_sdl2_mixer PRIVATE -w -O2)
add_library(SDL2::mixer ALIAS tobralux_sdl2_mixer)

# zlib: the same source as the native build's library, so that screenshots are the
# same bytes everywhere.
file(GLOB zlib_sources ${zlib_dir}/*.c)
add_library(tobralux_zlib STATIC ${zlib_sources})
target_include_directories(tobralux_zlib PUBLIC ${zlib_dir})
target_compile_options(tobralux_zlib PRIVATE -w -O2)
add_library(ZLIB::ZLIB ALIAS tobralux_zlib)
