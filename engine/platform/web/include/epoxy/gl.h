#pragma once
// In the browser the GL entry points are Emscripten's WebGL 2 bindings, declared by its OpenGL ES 3.0
// headers; this stands in for libepoxy's header so the renderer's sources stay the same.
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
