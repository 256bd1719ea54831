#pragma once
// OpenGL declarations for the renderer's sources (never for headers outside platform/).
// Desktop builds speak OpenGL 3.3 core through the vendor-neutral libOpenGL; phone builds
// define ZEMROLD_GLES and speak OpenGL ES 3.0. The shaders are written for both.
#ifdef ZEMROLD_GLES
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
