# The browser build's libraries: scripts/web builds them for wasm into one prefix
# (PINFALL_WEB_SYSROOT) from Debian's source packages. Each becomes the imported target the
# native build gets from find_package, so src/ and apps/ link the same names either way.
set(PINFALL_WEB_SYSROOT "${CMAKE_SOURCE_DIR}/.web-cache/sysroot" CACHE PATH
    "Prefix holding the wasm builds of the third-party libraries (scripts/web fills it)")
if(NOT EXISTS "${PINFALL_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "No wasm libraries in ${PINFALL_WEB_SYSROOT}: run scripts/web --deps first")
endif()

# Emscripten's own ports would download at build time; everything comes from the prefix.
function(pinfall_web_lib target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(incs "${PINFALL_WEB_SYSROOT}/include")
  foreach(inc IN LISTS ARG_INCLUDES)
    list(PREPEND incs "${PINFALL_WEB_SYSROOT}/include/${inc}")
  endforeach()
  set(libs "")
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libs "${PINFALL_WEB_SYSROOT}/lib/${lib}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${incs}"
                                             INTERFACE_LINK_LIBRARIES "${libs}"
                                             INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

pinfall_web_lib(ZLIB::ZLIB LIBS libz.a)
pinfall_web_lib(box2d::box2d LIBS libbox2d.a)
# SDL's own header folder goes before the emscripten sysroot, which carries SDL 1 headers.
pinfall_web_lib(SDL2::SDL2 INCLUDES SDL2 LIBS libSDL2.a)
# SDL's browser audio calls two of emscripten's JavaScript helpers that its own port would
# ask for; without them the page stops as soon as the sound opens.
# Their names start with "$", which the build tool's quoting mangles: they go in a file.
file(WRITE "${CMAKE_BINARY_DIR}/sdl-js-helpers.txt" "$autoResumeAudioContext\n$dynCall\n")
set_property(TARGET SDL2::SDL2 PROPERTY INTERFACE_LINK_OPTIONS
             "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-js-helpers.txt")
pinfall_web_lib(PkgConfig::SDL2_TTF INCLUDES SDL2 LIBS libSDL2_ttf.a libfreetype.a libz.a)
pinfall_web_lib(SQLite::SQLite3 LIBS libsqlite3.a)
pinfall_web_lib(pugixml::pugixml LIBS libpugixml.a)
pinfall_web_lib(spdlog::spdlog LIBS libspdlog.a libfmt.a DEFINES SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
pinfall_web_lib(nlohmann_json::nlohmann_json)
pinfall_web_lib(CLI11::CLI11)
pinfall_web_lib(PkgConfig::STB INCLUDES stb LIBS libstb.a)
# No libcurl and no threads in the page: downloads go through the browser's fetch.
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Exceptions on, as the engine and its libraries throw; the heap grows as levels load.
add_compile_options(-fexceptions)
# FETCH: downloads through the browser. htons/ntohs: the socket syscalls' JavaScript asks for
# them, and emscripten 3.1.6 does not keep them alive on its own.
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sFETCH=1
                 "-sEXPORTED_FUNCTIONS=['_main','_htons','_ntohs']")
