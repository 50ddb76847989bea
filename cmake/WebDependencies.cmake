# What the browser build takes in place of the system's libraries: the JSON and stb headers of the host
# (header-only, staged alone so that no other host header reaches the compiler) and SQLite compiled from
# its amalgamation, which scripts/web.sh unpacks into TWINPAWS_SQLITE_DIR.
set(TWINPAWS_SQLITE_DIR "${CMAKE_BINARY_DIR}/sqlite3" CACHE PATH "Folder holding the SQLite amalgamation (sqlite3.c, sqlite3.h)")
if(NOT EXISTS "${TWINPAWS_SQLITE_DIR}/sqlite3.c" OR NOT EXISTS "${TWINPAWS_SQLITE_DIR}/sqlite3.h")
    message(FATAL_ERROR "no SQLite amalgamation in ${TWINPAWS_SQLITE_DIR}: build the browser version with scripts/web.sh")
endif()

set(TWINPAWS_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
foreach(folder nlohmann stb)
    if(NOT EXISTS "/usr/include/${folder}")
        message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps.sh web")
    endif()
    file(MAKE_DIRECTORY "${TWINPAWS_WEB_HEADERS}")
    file(CREATE_LINK "/usr/include/${folder}" "${TWINPAWS_WEB_HEADERS}/${folder}" SYMBOLIC)
endforeach()

# find_package(nlohmann_json) finds this target through a package file of the build's own.
add_library(twinpaws_json INTERFACE)
target_include_directories(twinpaws_json SYSTEM INTERFACE "${TWINPAWS_WEB_HEADERS}")
add_library(nlohmann_json::nlohmann_json ALIAS twinpaws_json)
file(WRITE "${CMAKE_BINARY_DIR}/packages/nlohmann_jsonConfig.cmake" "# nlohmann_json::nlohmann_json is defined by the build\n")
set(nlohmann_json_DIR "${CMAKE_BINARY_DIR}/packages" CACHE PATH "" FORCE)

add_library(twinpaws_stb INTERFACE)
target_include_directories(twinpaws_stb SYSTEM INTERFACE "${TWINPAWS_WEB_HEADERS}/stb")

enable_language(C)
add_library(twinpaws_sqlite3 STATIC "${TWINPAWS_SQLITE_DIR}/sqlite3.c")
target_include_directories(twinpaws_sqlite3 SYSTEM PUBLIC "${TWINPAWS_SQLITE_DIR}")
# One thread, no extensions loaded from files, strict quoting; the amalgamation is not ours to warn about.
target_compile_definitions(twinpaws_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0
                                                    SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED)
target_compile_options(twinpaws_sqlite3 PRIVATE -w -Wno-error)

# The JSON reader and the page effects catch what they parse; the browser build keeps C++ exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The browser compiler's standard library lacks a few C++20 pieces the game uses; this header supplies
# them ahead of every C++ file.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/engine/web/compat/StandardLibrary.h>")
