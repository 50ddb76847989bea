# The game for the browser: a static folder (site/) of the page, its script, its WebAssembly and its
# packed assets, which any static web host can serve.
# The bot's finger touches the page's canvas, as a player does.
get_target_property(TWINPAWS_AUTOPLAY_SOURCES app_autoplay SOURCES)
list(REMOVE_ITEM TWINPAWS_AUTOPLAY_SOURCES FingerTouch.cpp)
list(APPEND TWINPAWS_AUTOPLAY_SOURCES web/FingerTouch.cpp)
set_target_properties(app_autoplay PROPERTIES SOURCES "${TWINPAWS_AUTOPLAY_SOURCES}")

add_executable(twinpaws web/WebMain.cpp web/WebRun.cpp DesktopBridge.cpp)
target_link_libraries(twinpaws PRIVATE app_autoplay app_options app_support game content services pages engine
                                       engine_platform engine_web)
set(TWINPAWS_SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(twinpaws PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TWINPAWS_SITE})
target_link_options(twinpaws PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    # The page only starts the run once the assets are in and the browser's storage has been read.
    "SHELL:--preload-file ${TWINPAWS_ROOT}/assets@/assets"
    "SHELL:--exclude-file ${TWINPAWS_ROOT}/assets/README.md")
set_property(TARGET twinpaws APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html)
add_custom_command(TARGET twinpaws POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${TWINPAWS_SITE}/index.html)
