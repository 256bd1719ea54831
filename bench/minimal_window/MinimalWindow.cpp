// The yardstick for the game's start-up: the least an SDL2 program can do to show a frame in
// the same window the game opens (same size, flags and GL context request), then quit. It
// asks for no multisampling, as the game on a software renderer: a 4x window costs such a
// renderer two to three times the start-up and would flatter every ratio against it.
// With `--states N` it also draws a small triangle through each of N shaders of its own
// before it shows the frame: the least a first picture drawn in N driver states costs, for
// a software renderer compiles (or, from its cache, loads) one program for each.
#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
GLuint Shader(GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

// A triangle in a corner, in a colour of its own: each index makes a shader the driver has
// not seen, so nothing is shared between them but the driver itself.
void DrawThroughShader(int index) {
  const GLuint program = glCreateProgram();
  glAttachShader(program, Shader(GL_VERTEX_SHADER, "#version 330 core\n"
                                                   "void main() {\n"
                                                   "  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 0.1 - 1.0;\n"
                                                   "  gl_Position = vec4(corner, 0.0, 1.0);\n"
                                                   "}\n"));
  glAttachShader(program, Shader(GL_FRAGMENT_SHADER, "#version 330 core\n"
                                                     "out vec4 color;\n"
                                                     "void main() { color = vec4(0.5, 0.25, " +
                                                         std::to_string(index) + ".0 / 64.0, 1.0); }\n"));
  glLinkProgram(program);
  glUseProgram(program);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}
}  // namespace

int main(int argc, char** argv) {
  const int states = argc == 3 && std::strcmp(argv[1], "--states") == 0 ? std::atoi(argv[2]) : 0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "minimal window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  SDL_Window* window = SDL_CreateWindow("Zemrold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "minimal window: %s\n", SDL_GetError());
    return 1;
  }
  glClearColor(0.7f, 0.85f, 0.88f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (states > 0) {
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    for (int i = 0; i < states; ++i) DrawThroughShader(i);
  }
  SDL_GL_SwapWindow(window);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
