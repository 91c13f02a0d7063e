# A link probe: a program made of every object of one library and nothing above it. A static
# library proves nothing by itself, and the game's executable holds every layer, so a call
# into a layer above (a function declared by hand) would link there. Here it cannot: the probe
# links only what the library itself links, the layers below it, and the link fails naming
# the object and the symbol it lacks.
function(cf_layer_probe library)
    set(main ${CMAKE_BINARY_DIR}/layer_probe_main.cpp)
    if(NOT EXISTS ${main})
        file(WRITE ${main} "int main() { return 0; }\n")
    endif()
    add_executable(probe_${library} ${main})
    target_link_libraries(probe_${library} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    # Only the link is the check: no debug info to write.
    target_link_options(probe_${library} PRIVATE -Wl,--strip-debug)
endfunction()
