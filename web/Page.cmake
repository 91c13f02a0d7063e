# The web page: build/web/index.html, chromafield.js, chromafield.wasm and chromafield.data
# (the content and the font, packed into the page's file system), the service worker, the
# manifest and its icons, each with a brotli and a gzip copy (web/publish.mjs).

file(GLOB CF_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(cf_platform_web STATIC ${CF_WEB_SOURCES})
target_link_libraries(cf_platform_web PUBLIC cf_gl)

set(CF_FONT_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS ${CF_FONT_DIR}/${font})
        message(FATAL_ERROR "${CF_FONT_DIR}/${font} is missing: run scripts/setup.sh")
    endif()
endforeach()

# The fonts keep only what the atlas bakes (printable ASCII and Latin-1) and drop the hinting
# that it never reads: a few per cent of the whole faces.
find_program(CF_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${CF_DEBIAN_PYTHON} -c "import fontTools.subset"
                RESULT_VARIABLE CF_FONTTOOLS_MISSING OUTPUT_QUIET ERROR_QUIET)
if(CF_FONTTOOLS_MISSING)
    message(FATAL_ERROR "fontTools is missing (python3-fonttools): run scripts/setup.sh")
endif()
set(CF_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
set(CF_SUBSET_FONTS "")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    add_custom_command(
        OUTPUT ${CF_WEB_FONTS}/${font}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CF_WEB_FONTS}
        COMMAND ${CF_DEBIAN_PYTHON} -m fontTools.subset ${CF_FONT_DIR}/${font}
                --unicodes=U+0020-007E,U+00A0-00FF --layout-features=kern --no-hinting
                --desubroutinize --drop-tables+=MATH,FFTM --output-file=${CF_WEB_FONTS}/${font}
        DEPENDS ${CF_FONT_DIR}/${font}
        VERBATIM)
    list(APPEND CF_SUBSET_FONTS ${CF_WEB_FONTS}/${font})
endforeach()
add_custom_target(cf_web_fonts DEPENDS ${CF_SUBSET_FONTS})

add_executable(chromafield src/app/WebMain.cpp)
target_link_libraries(chromafield PRIVATE cf_game cf_platform_web)
file(GLOB_RECURSE CF_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/*)
add_dependencies(chromafield cf_web_fonts)
set_target_properties(chromafield PROPERTIES
    LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js;${CF_CONTENT_FILES};${CF_SUBSET_FONTS}")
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
    "SHELL:--preload-file ${CF_WEB_FONTS}/DejaVuSans.ttf@${CF_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${CF_WEB_FONTS}/DejaVuSans-Bold.ttf@${CF_FONT_DIR}/DejaVuSans-Bold.ttf")

find_program(CF_NODE node REQUIRED)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/sw.js
    COMMAND ${CF_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/publish.mjs ${CMAKE_BINARY_DIR}
    DEPENDS chromafield ${CMAKE_CURRENT_SOURCE_DIR}/web/publish.mjs
            ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js
    VERBATIM)
add_custom_target(cf_web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)
