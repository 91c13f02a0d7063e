# Fails when a folder of src/ includes a header of a folder above it: includes run down the
# layers only. A lower folder offers an event, a hook or a small interface instead, and the
# higher one installs itself into it. Run as: cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake
set(layers platform core feedback economy arena combat screens worldmap content app)

set(problems "")
foreach(layer ${layers})
    list(FIND layers ${layer} rank)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
        foreach(line ${includes})
            string(REGEX MATCH "\"([a-z]+)/[^\"]*\"" header "${line}")
            list(FIND layers "${CMAKE_MATCH_1}" included)
            if(included GREATER rank)
                file(RELATIVE_PATH shown ${SOURCE_DIR}/.. ${file})
                string(APPEND problems
                    "  ${shown} includes ${header}: ${layer}/ sits below ${CMAKE_MATCH_1}/\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    list(JOIN layers " < " order)
    message(FATAL_ERROR "Includes that run up the layers (${order}):\n${problems}")
endif()
message(STATUS "Every include runs down the layers")
