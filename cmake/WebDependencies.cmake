# The browser build's libraries, under the target names the desktop build finds them by, so
# every target links the same way in both. scripts/web.sh builds SDL2 and Bullet with
# Emscripten from Debian's source packages into REDLINE_WEB_PREFIX and generates SQLite's
# single-file source; SQLite and Dear ImGui are compiled here from REDLINE_WEB_SOURCES. The
# header-only libraries (GLM, nlohmann-json, CLI11) are Debian's own headers, reached through
# links of their folders alone: the rest of /usr/include is the host's C library.
set(REDLINE_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed SDL2 and Bullet built with Emscripten")
set(REDLINE_WEB_SOURCES "" CACHE PATH "Where scripts/web.sh unpacked the source packages")
set(REDLINE_WEB_SQLITE "" CACHE FILEPATH "SQLite's generated sqlite3.c")
if(NOT IS_DIRECTORY "${REDLINE_WEB_PREFIX}" OR NOT EXISTS "${REDLINE_WEB_SQLITE}")
  message(FATAL_ERROR "the browser build is configured by scripts/web.sh, which builds its libraries first")
endif()

set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder glm nlohmann CLI)
  if(NOT EXISTS ${web_headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
  endif()
endforeach()
add_library(redline_host_headers INTERFACE)
target_include_directories(redline_host_headers SYSTEM INTERFACE ${web_headers})
# Headers the toolchain's C++ library lacks (web/include says which and why).
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/web/include)
add_library(glm::glm ALIAS redline_host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS redline_host_headers)
add_library(CLI11::CLI11 ALIAS redline_host_headers)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${REDLINE_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${REDLINE_WEB_PREFIX}/lib/libSDL2.a)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
set(BULLET_INCLUDE_DIRS ${REDLINE_WEB_PREFIX}/include/bullet)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${REDLINE_WEB_PREFIX}/lib/libBulletDynamics.a
  ${REDLINE_WEB_PREFIX}/lib/libBulletCollision.a
  ${REDLINE_WEB_PREFIX}/lib/libLinearMath.a)

# Emscripten's own OpenAL (on Web Audio) and WebGL 2 come with its runtime.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::OPENAL INTERFACE -lopenal)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)

# One thread, no extensions to load; the journal is a rollback one (WAL needs shared memory,
# which the browser's file system has not).
enable_language(C)
add_library(redline_sqlite STATIC ${REDLINE_WEB_SQLITE})
target_compile_options(redline_sqlite PRIVATE -w)
target_compile_definitions(redline_sqlite PRIVATE
  SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_WAL SQLITE_DEFAULT_MEMSTATUS=0)
get_filename_component(web_sqlite_dir ${REDLINE_WEB_SQLITE} DIRECTORY)
target_include_directories(redline_sqlite SYSTEM INTERFACE ${web_sqlite_dir})
add_library(SQLite::SQLite3 ALIAS redline_sqlite)

set(web_imgui ${REDLINE_WEB_SOURCES}/imgui)
add_library(redline_imgui STATIC
  ${web_imgui}/imgui.cpp ${web_imgui}/imgui_draw.cpp ${web_imgui}/imgui_tables.cpp ${web_imgui}/imgui_widgets.cpp)
target_compile_options(redline_imgui PRIVATE -w)
target_include_directories(redline_imgui SYSTEM PUBLIC ${web_imgui})
set(IMGUI_INCLUDE_DIRS ${web_imgui})
add_library(PkgConfig::IMGUI ALIAS redline_imgui)
