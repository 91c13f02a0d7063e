# The browser build's dependencies under the names the native build gets from find_package.
# The header-only libraries come from the system's include folder, one folder each, so that
# none of the system's C headers can shadow the toolchain's own. SQLite is compiled from the
# amalgamation that the npm package in web/ ships (scripts/build.sh web installs it).

set(CF_WEB_INCLUDE ${CMAKE_BINARY_DIR}/system-include)
file(MAKE_DIRECTORY ${CF_WEB_INCLUDE})
foreach(dir nlohmann glm)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${CF_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()
set(STB_INCLUDE_DIR ${CF_WEB_INCLUDE}/stb)
file(CREATE_LINK /usr/include/stb ${STB_INCLUDE_DIR} SYMBOLIC)

add_library(cf_header_libs INTERFACE)
target_include_directories(cf_header_libs SYSTEM INTERFACE ${CF_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS cf_header_libs)
add_library(glm::glm ALIAS cf_header_libs)

set(CF_SQLITE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3)
if(NOT EXISTS ${CF_SQLITE_DIR}/sqlite3.c)
    message(FATAL_ERROR "${CF_SQLITE_DIR}/sqlite3.c is missing: run npm ci in web/")
endif()
add_library(cf_sqlite STATIC ${CF_SQLITE_DIR}/sqlite3.c)
# One thread, no extensions to load: the settings store needs nothing more.
target_compile_definitions(cf_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                             SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(cf_sqlite PRIVATE -w)
target_include_directories(cf_sqlite SYSTEM INTERFACE ${CF_SQLITE_DIR})
add_library(SQLite::SQLite3 ALIAS cf_sqlite)

# The content is packed into the page's data file at this path.
set(CF_CONTENT_DIR /content)

# nlohmann-json reports parse errors by throwing: with the engine's own exceptions, not the
# JavaScript trampolines that wrap every call that might throw and make all of it slower.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The toolchain's standard library has its coroutines under std::experimental only, and their
# hand-over from one to the next is a tail call (which every current browser runs).
add_compile_options(-Wno-deprecated-experimental-coroutine -mtail-call)
