#pragma once

// The OpenGL entry points every GL file includes: desktop GL 3.3 core through libepoxy, or in
// the browser build WebGL 2 through Emscripten's OpenGL ES 3.0 headers. Calls the two share are
// written once; what only one of them has is kept behind REDLINE_GLES.
#ifdef __EMSCRIPTEN__
#define REDLINE_GLES 1
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
#else
#define REDLINE_GLES 0
#include <epoxy/gl.h>
#endif
