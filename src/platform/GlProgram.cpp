/*
 * Builds a shader program from two sources, each compiled behind the version line that suits the
 * current context. The constructor compiles both stages and links them, and deletes what it made
 * before an error leaves it, since no destructor runs for an object whose constructor throws. The
 * deferred form puts all this off until its first Get.
 */
#include "platform/GlProgram.h"

#include <cstring>
#include <stdexcept>

#include "platform/GlHeaders.h"

namespace Tamber::Platform {

namespace {
GLuint Compile(GLenum kind, const char* source) {
  const std::string prefix = GlProgram::VersionPrefix();
  // GL joins the two strings into one source. The version line has to come first in GLSL, so the
  // sources carry none themselves.
  const char* parts[] = {prefix.c_str(), source};
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glDeleteShader(shader);
  throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                           " shader does not compile: " + log);
}
}  // namespace

std::string GlProgram::VersionPrefix() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const bool es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  _id = glCreateProgram();
  glAttachShader(_id, vertex);
  glAttachShader(_id, fragment);
  glLinkProgram(_id);
  // A shader still attached is only marked here; GL frees it when the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(_id, GL_LINK_STATUS, &ok);
  if (ok) return;
  char log[2048] = {};
  glGetProgramInfoLog(_id, sizeof log, nullptr, log);
  glDeleteProgram(_id);
  throw std::runtime_error(std::string("shader program does not link: ") + log);
}

GlProgram::~GlProgram() { glDeleteProgram(_id); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

const GlProgram& GlDeferredProgram::Get() {
  // If the build throws, the pointer stays empty and the next call tries again.
  if (!_program) _program = std::make_unique<GlProgram>(_vertex, _fragment);
  return *_program;
}

}  // namespace Tamber::Platform
