#pragma once
// The renderer's GLSL, written once for OpenGL 3.3 core and OpenGL ES 3.0: the sources have
// no #version line; GlProgram puts the right one in front.
namespace Tamber::Platform {

struct ShaderSources {
  static const char* const SurfaceVertex;
  static const char* const SurfaceFragment;
  static const char* const MatteFragment;
  static const char* const LitMatteVertex;
  static const char* const LitMatteFragment;
  static const char* const ShadowVertex;
  static const char* const ShadowFragment;
  static const char* const CanvasVertex;
  static const char* const CanvasFragment;
};

}  // namespace Tamber::Platform
