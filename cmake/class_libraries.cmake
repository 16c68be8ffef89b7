# The class server's libraries: Debian's packages in the native build; in the Windows
# build compiled from Debian's source packages (unpacked by scripts/library-sources into
# TOBRALUX_SDL_SOURCES): cpp-httplib's full header, SQLite's amalgamation (made from its
# source tree with the host's compiler and tclsh) and libqrencode. nlohmann/json is one
# header in both. Gives tobralux_class_libraries.
add_library(tobralux_class_libraries INTERFACE)
if(TOBRALUX_PLATFORM STREQUAL native)
  find_package(SQLite3 REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
  find_package(nlohmann_json 3 REQUIRED)
  target_link_libraries(tobralux_class_libraries INTERFACE SQLite::SQLite3 PkgConfig::HTTPLIB
                        PkgConfig::QRENCODE nlohmann_json::nlohmann_json)
  return()
endif()

# The one unpacked source tree of package NAME, in VAR.
function(tobralux_unpacked_source var name)
  file(GLOB dir LIST_DIRECTORIES true ${TOBRALUX_SDL_SOURCES}/${name}-[0-9]*)
  list(FILTER dir EXCLUDE REGEX "\\.(dsc|tar\\..*)$")
  if(NOT dir)
    message(FATAL_ERROR "no unpacked ${name} source in ${TOBRALUX_SDL_SOURCES} (scripts/library-sources)")
  endif()
  list(GET dir 0 dir)
  set(${var} ${dir} PARENT_SCOPE)
endfunction()
tobralux_unpacked_source(httplib_dir cpp-httplib)
tobralux_unpacked_source(sqlite_dir sqlite3)
tobralux_unpacked_source(qrencode_dir qrencode)

# cpp-httplib: its one header, with a listen backlog that a class joining at once does not
# overflow (the header's 5 drops connections).
add_library(tobralux_httplib INTERFACE)
target_include_directories(tobralux_httplib SYSTEM INTERFACE ${httplib_dir})
target_compile_definitions(tobralux_httplib INTERFACE CPPHTTPLIB_LISTEN_BACKLOG=128)
target_link_libraries(tobralux_httplib INTERFACE ws2_32)

# SQLite: the amalgamation (sqlite3.c, sqlite3.h), made once by its own build.
set(sqlite_build ${CMAKE_BINARY_DIR}/sqlite-amalgamation)
find_program(TOBRALUX_TCLSH NAMES tclsh tclsh8.6 REQUIRED)
add_custom_command(OUTPUT ${sqlite_build}/sqlite3.c ${sqlite_build}/sqlite3.h
  COMMAND ${CMAKE_COMMAND} -E make_directory ${sqlite_build}
  COMMAND ${CMAKE_COMMAND} -E chdir ${sqlite_build} env CC=cc
          sh ${sqlite_dir}/configure --disable-tcl --disable-readline >configure.log 2>&1
  COMMAND ${CMAKE_COMMAND} -E chdir ${sqlite_build} make sqlite3.c >make.log 2>&1
  COMMENT "SQLite's amalgamation from its source tree")
add_library(tobralux_sqlite STATIC ${sqlite_build}/sqlite3.c)
target_include_directories(tobralux_sqlite PUBLIC ${sqlite_build})
target_compile_definitions(tobralux_sqlite PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION
                           SQLITE_DQS=0)
target_compile_options(tobralux_sqlite PRIVATE -w -O2)
set_target_properties(tobralux_sqlite PROPERTIES UNITY_BUILD OFF)

# libqrencode: its library's files (not its command-line tool), thread-safe.
set(qrencode_sources bitstream.c mask.c mmask.c mqrspec.c qrencode.c qrinput.c qrspec.c
    rsecc.c split.c)
list(TRANSFORM qrencode_sources PREPEND ${qrencode_dir}/)
add_library(tobralux_qrencode STATIC ${qrencode_sources})
target_include_directories(tobralux_qrencode PUBLIC ${qrencode_dir})
get_filename_component(qrencode_folder ${qrencode_dir} NAME)
string(REGEX MATCH "([0-9]+)\\.([0-9]+)\\.([0-9]+)" qrencode_version ${qrencode_folder})
target_compile_definitions(tobralux_qrencode PRIVATE MAJOR_VERSION=${CMAKE_MATCH_1}
                           MINOR_VERSION=${CMAKE_MATCH_2} MICRO_VERSION=${CMAKE_MATCH_3}
                           VERSION="${qrencode_version}" STATIC_IN_RELEASE=static
                           HAVE_LIBPTHREAD=1 HAVE_STRDUP=1)
target_compile_options(tobralux_qrencode PRIVATE -w -O2)
set_target_properties(tobralux_qrencode PROPERTIES UNITY_BUILD OFF)

# nlohmann/json: the header the native build uses (nlohmann-json3-dev), copied, so that
# the cross compiler sees it without the host's include folder.
find_path(TOBRALUX_JSON_HEADER nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
file(COPY ${TOBRALUX_JSON_HEADER}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/json-include)
add_library(tobralux_json INTERFACE)
target_include_directories(tobralux_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/json-include)

target_link_libraries(tobralux_class_libraries INTERFACE tobralux_httplib tobralux_sqlite
                      tobralux_qrencode tobralux_json)
