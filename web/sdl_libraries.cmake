# SDL2 for the browser, compiled from Debian's source package as a static library of
# this build with SDL's own configuration for Emscripten (SDL_config_emscripten.h): no
# configure run. Gives SDL2::SDL2; cmake/source_libraries.cmake gives the rest.
include(${PROJECT_SOURCE_DIR}/cmake/source_libraries.cmake)

# The folders of SDL's sources that the browser needs; each file's own #if (from the
# configuration) leaves out what the browser has not.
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
