/*
 * Pushes SDL events at a window and checks what reaches Input, draws a sample stage under
 * different window settings, and runs the program itself to take screenshots. The Window tests
 * share the window and renderer of OffscreenRender; their events wait in SDL's queue until Poll(),
 * which comes after BeginFrame(). The Screenshot tests start the built binary through a shell with
 * its own data folder and judge it by its exit code, its log and the file it writes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "OffscreenRender.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/look/LookLibrary.h"
#include "game/look/Palette.h"
#include "platform/GlProgram.h"
#include "support/SampleStage.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Engine;
using namespace Tamber::Platform;
using namespace Tamber::Platform::Testing;

namespace {
using Window = OffscreenRender;

// SDL gives finger positions as fractions of the window, from 0 to 1, counted from the top left.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  SDL_PushEvent(&event);
}

// Only the key code is filled in. The repeat count stays zero, so the event reads as a fresh
// press.
void PushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

// Width and height from a PNG's header chunk.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  // These 24 bytes are the 8-byte signature, the length and type of the first chunk at 4 bytes
  // each, then width and height at 4 bytes each. That puts the width at 16 and the height at 20.
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return false;
  // PNG stores the highest byte first: the bytes 0, 0, 1, 44 give 1 << 8 | 44, which is 300.
  const auto word = [&](int at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  width = word(16);
  height = word(20);
  return true;
}
}  // namespace

TEST_F(Window, TheFirstFingerSteersThePointerInPixelsFromTheBottomLeft) {
  Input input;
  PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 8, 0.75f, 0.75f);  // a second finger is ignored
  PushFinger(SDL_FINGERMOTION, 8, 0.5f, 0.5f);
  // Starts a new frame before the events are read, so that facts lasting one frame, such as
  // WentDown, belong to this poll.
  input.BeginFrame();
  window->Poll(input);
  EXPECT_TRUE(input.Pointer().IsDown);
  EXPECT_TRUE(input.Pointer().WentDown);
  EXPECT_FLOAT_EQ(input.Pointer().Position.x, 0.25f * Width);
  // SDL counts y from the top and the game from the bottom, so 0.25 becomes 0.75.
  EXPECT_FLOAT_EQ(input.Pointer().Position.y, 0.75f * Height);

  // The ignored finger lifts first, and its position must not end up in the pointer.
  PushFinger(SDL_FINGERUP, 8, 0.5f, 0.5f);
  PushFinger(SDL_FINGERUP, 7, 0.3f, 0.2f);
  input.BeginFrame();
  window->Poll(input);
  EXPECT_FALSE(input.Pointer().IsDown);
  EXPECT_TRUE(input.Pointer().WentUp);
  // Lifting the finger moves the pointer as well: 0.2 from the top is 0.8 from the bottom, not the
  // 0.75 of the touch.
  EXPECT_FLOAT_EQ(input.Pointer().Position.y, 0.8f * Height);
}

TEST_F(Window, ArrowKeysAndEscapeReachTheInput) {
  Input input;
  PushKey(SDL_KEYDOWN, SDLK_LEFT);
  input.BeginFrame();
  window->Poll(input);
  EXPECT_TRUE(input.WasKeyPressed(Key::Left));
  EXPECT_FALSE(window->QuitRequested());
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  input.BeginFrame();
  window->Poll(input);
  EXPECT_TRUE(input.WasKeyPressed(Key::Escape));
  EXPECT_FALSE(window->QuitRequested()) << "the game decides what Escape closes";
}

TEST_F(Window, FocusAndTheBackgroundReachTheInput) {
  auto windowEvent = [](Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
  };
  auto appEvent = [](Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  };
  // The rows run in order on one Input, each building on the state left by the one before. Being
  // in the background lasts until the game returns, while going there is true for a single frame,
  // as the row that pushes nothing shows. Focus changes only with its own two events.
  struct Case {
    const char* What;
    std::function<void()> Push;
    bool Focus, Background, GoingNow;
  } cases[] = {
      {"focus lost", [&] { windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }, false, false, false},
      {"focus gained", [&] { windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }, true, false, false},
      {"to the background", [&] { appEvent(SDL_APP_WILLENTERBACKGROUND); }, true, true, true},
      {"still there a frame later", [] {}, true, true, false},
      {"back in front", [&] { appEvent(SDL_APP_DIDENTERFOREGROUND); }, true, false, false},
  };
  Input input;
  for (const Case& c : cases) {
    c.Push();
    input.BeginFrame();
    window->Poll(input);
    EXPECT_EQ(input.HasFocus(), c.Focus) << c.What;
    EXPECT_EQ(input.InBackground(), c.Background) << c.What;
    EXPECT_EQ(input.GoingToBackground(), c.GoingNow) << c.What;
  }
}

TEST_F(Window, ReportsAUsableDensityWhenTheSystemHasNone) {
  Input input;
  window->Poll(input);
  // The offscreen driver knows no display density; swipes still need a real distance.
  EXPECT_FLOAT_EQ(input.Dpi(), SdlWindow::FallbackDpi);
  EXPECT_EQ(window->DrawableSize(), Vec2i(Width, Height));
}

TEST_F(Window, TheSameShadersDrawTheLevelOnOpenGlEs) {
  Open({Width, Height, false, true, true});
  // Without this check a desktop OpenGL context would let the test pass without trying the ES
  // shaders.
  ASSERT_NE(GlProgram::VersionPrefix().find("300 es"), std::string::npos) << "not an OpenGL ES context";
  Scene scene;
  Zemrold::LookLibrary look;
  const auto stage = Tamber::Testing::SampleStage::Build(scene, look);
  const PixelBuffer pixels = Draw(scene);
  // A point on the donut's icing, off its centre, so that the pixel looked up is not in the hole.
  const Vec3 ring = stage.Donut->GetTransform().Position() + Vec3(1.05f, 0.45f, 0);
  const Rgba8 seen = DominantNear(pixels, Project(*stage.Camera, ring));
  // Lit, so brighter or darker than the raw colour, but clearly the pink icing.
  EXPECT_GT(seen.r, seen.g + 40) << Describe(seen);
  EXPECT_GT(seen.r, seen.b + 20) << Describe(seen);
}

// Only AutoSamples looks at the renderer's name; an explicit number wins even on llvmpipe. An
// empty name is treated like a graphics card.
TEST(Multisampling, TheRendererChoosesNoneOnASoftwareRendererAndFourOnAGraphicsCard) {
  struct Case {
    int requested;
    const char* renderer;
    int samples;
  };
  for (const Case& c :
       {Case{AutoSamples, "llvmpipe (LLVM 15.0.6, 256 bits)", 0}, Case{AutoSamples, "softpipe", 0},
        Case{AutoSamples, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4}, Case{AutoSamples, "", 4},
        Case{4, "llvmpipe (LLVM 15.0.6, 256 bits)", 4}, Case{2, "Adreno (TM) 640", 2}, Case{0, "Mali-G78", 0}})
    EXPECT_EQ(SdlWindow::SamplesFor(c.requested, c.renderer), c.samples) << c.requested << " on " << c.renderer;
}

// Relies on the offscreen window being drawn by Mesa's software renderer; on a graphics card the
// automatic choice would be 4.
TEST_F(Window, LeftToItselfOnMesasSoftwareRendererTheWindowHasNoMultisampling) {
  Open({Width, Height, false, true, false, AutoSamples});
  EXPECT_EQ(window->Samples(), 0);
  Scene scene;
  Zemrold::LookLibrary look;
  const auto stage = Tamber::Testing::SampleStage::Build(scene, look);
  const PixelBuffer pixels = Draw(scene);
  // Drawing must raise no OpenGL error before the colour is worth looking at.
  EXPECT_EQ(renderer->TakeError(), 0u);
  const Rgba8 seen =
      DominantNear(pixels, Project(*stage.Camera, stage.Donut->GetTransform().Position() + Vec3(1.05f, 0.45f, 0)));
  EXPECT_GT(seen.r, seen.g + 40) << Describe(seen);
}

TEST(Screenshot, TheProgramWritesAPngOfTheWindowsSizeWithoutADisplay) {
  Tamber::Testing::TempDir dir;
  const auto file = dir.Path() / "shot.png";
  // Taking the display variables and the SDL driver out of the environment makes the program find
  // its own way to draw without a screen. The quotes keep paths with spaces in one piece.
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") + ZEMROLD_BINARY +
                              "' --screenshot '" + file.string() + "' --window 300x520 --frames 3 --data-dir '" +
                              (dir.Path() / "data").string() + "'";
  // Zero means that the shell ran and the program ended with success, so the file can be read
  // next.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int width = 0, height = 0;
  ASSERT_TRUE(ReadPngSize(file, width, height));
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 520);
}

TEST(Screenshot, AnMsaaPreferenceItCannotUseIsSaidAndTheRendererChooses) {
  Tamber::Testing::TempDir dir;
  // The folder has to exist first, because opening a file for writing does not create it.
  std::filesystem::create_directories(dir.Path() / "data");
  // The stream is a temporary, closed at the end of this statement, so the preference is on disk
  // before the program starts.
  std::ofstream(dir.Path() / "data" / "Preferences.json") << R"({"msaa": 3})";
  const auto log = dir.Path() / "log.txt";
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + ZEMROLD_BINARY + "' --screenshot '" +
                              (dir.Path() / "shot.png").string() + "' --frames 1 --data-dir '" +
                              (dir.Path() / "data").string() + "' 2>'" + log.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(log);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(said.find("Preference msaa is 3, not 0, 2 or 4: the renderer chooses"), std::string::npos) << said;
  // A bad preference is reported but does not stop the run, unlike --msaa 3 on the command line,
  // which ends with exit code 2 in the test below.
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "shot.png"));
}

TEST(Screenshot, RefusesWindowSizesAndFrameCountsItCannotUse) {
  Tamber::Testing::TempDir dir;
  struct Case {
    const char* arguments;
    int exitCode;
  };
  // Arguments that are malformed or out of range give 2; a frame count of 0 is well formed and
  // gives 1.
  for (const Case& c : {Case{"--window 300", 2}, Case{"--window 0x10", 2}, Case{"--window axb", 2},
                        Case{"--window 300x-5", 2}, Case{"--screenshot", 2}, Case{"--msaa 3", 2}, Case{"--msaa x", 2},
                        Case{"--msaa", 2}, Case{"--screenshot shot.png --frames 0", 1}}) {
    // The program runs inside the temporary folder, so a shot.png written by mistake would land
    // where the last check looks for it.
    const std::string command = std::string("cd '") + dir.Path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                ZEMROLD_BINARY + "' " + c.arguments + " --data-dir data >/dev/null 2>&1";
    // This is a wait status and not the exit code itself: on Linux a code of 2 arrives as 512,
    // hence the macros below. A run ended by a signal has no exit code to compare.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << c.arguments;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.arguments;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shot.png"));
}
