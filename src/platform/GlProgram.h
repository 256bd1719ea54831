#pragma once
// One linked shader program. The same GLSL serves desktop OpenGL 3.3 core and OpenGL ES 3.0:
// only the version line in front differs, chosen from the running context.
#include <memory>
#include <string>

namespace Tamber::Platform {

class GlProgram {
 public:
  /// Compiles and links; throws std::runtime_error with the driver's log on failure.
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned Id() const { return _id; }
  int Uniform(const char* name) const;
  /// "#version 330 core" on desktop, "#version 300 es" and precisions on ES.
  static std::string VersionPrefix();

 private:
  unsigned _id = 0;
};

/// A program compiled the first time it is used, so that start-up compiles only what the
/// first frame draws.
class GlDeferredProgram {
 public:
  GlDeferredProgram(const char* vertexSource, const char* fragmentSource)
      : _vertex(vertexSource), _fragment(fragmentSource) {}

  /// Compiles and links on the first call (throws as GlProgram does).
  const GlProgram& Get();
  bool IsBuilt() const { return _program != nullptr; }

 private:
  const char* _vertex;
  const char* _fragment;
  std::unique_ptr<GlProgram> _program;
};

}  // namespace Tamber::Platform
