# The web page: build/web/index.html, chromafield.js, chromafield.wasm and chromafield.data
# (the content and the font, packed into the page's file system).

file(GLOB CF_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(cf_platform_web STATIC ${CF_WEB_SOURCES})
target_link_libraries(cf_platform_web PUBLIC cf_gl)

set(CF_FONT_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS ${CF_FONT_DIR}/${font})
        message(FATAL_ERROR "${CF_FONT_DIR}/${font} is missing: run scripts/setup.sh")
    endif()
endforeach()

add_executable(chromafield src/app/WebMain.cpp)
target_link_libraries(chromafield PRIVATE cf_game cf_platform_web)
file(GLOB_RECURSE CF_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/*)
set_target_properties(chromafield PROPERTIES
    LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js;${CF_CONTENT_FILES}")
target_link_options(chromafield PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -lidbfs.js
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_cf_test_dump,_cf_test_pressable_point,_cf_test_arena_point"
    "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8"
    "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/content@${CF_CONTENT_DIR}"
    # The renderer looks for the font where a desktop system keeps it.
    "SHELL:--preload-file ${CF_FONT_DIR}/DejaVuSans.ttf@${CF_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${CF_FONT_DIR}/DejaVuSans-Bold.ttf@${CF_FONT_DIR}/DejaVuSans-Bold.ttf")

configure_file(web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
