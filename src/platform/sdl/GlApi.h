#pragma once

// The desktop reaches OpenGL through libepoxy; the browser's WebGL 2 is OpenGL ES 3.0, whose
// functions the toolchain links directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
