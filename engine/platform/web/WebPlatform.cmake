# The browser's forms of the platform services: HTTP on the browser's fetch, PNG on stb, and the store's
# files on IndexedDB, in place of the desktop's sources; SQLite from its amalgamation.
get_target_property(TWINPAWS_PLATFORM_SOURCES engine_platform SOURCES)
list(REMOVE_ITEM TWINPAWS_PLATFORM_SOURCES HttpClient.cpp PngCodec.cpp)
list(APPEND TWINPAWS_PLATFORM_SOURCES web/HttpClient.cpp web/PngCodec.cpp web/BrowserStorage.cpp web/SystemRandom.cpp)
set_target_properties(engine_platform PROPERTIES SOURCES "${TWINPAWS_PLATFORM_SOURCES}")
target_link_libraries(engine_platform PRIVATE twinpaws_sqlite3 twinpaws_stb)
target_link_options(engine_platform PUBLIC -lidbfs.js "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/BrowserStorage.js")
set_property(TARGET engine_platform APPEND PROPERTY INTERFACE_LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/BrowserStorage.js)
