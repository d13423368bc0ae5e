#pragma once

// OpenGL's entry points: on the desktop through libepoxy, in the browser WebGL2 as OpenGL ES 3.0,
// which the renderer keeps to.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
