// zemrold in the browser: the page's module. The page has read the data folder from
// IndexedDB before this runs (shell/pre.js); here the canvas, the renderer and the game are
// made on the page's one thread, and the browser's animation frame runs one game frame each.
// Nothing blocks: the font is baked and the game built before the first frame, the sounds
// rendered on the second. The page reads `window.zemrold.state()` and `uiDump()` through the
// exported functions at the end.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SystemClock.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebResponse.h"
#include "engine/render/Camera.h"
#include "engine/storage/AssetSource.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/text/UiFont.h"
#include "game/composition/GameScene.h"
#include "game/composition/SavedProgress.h"
#include "game/donut/DonutMoveService.h"
#include "game/map/MapController.h"
#include "game/look/Palette.h"
#include "game/storage/JsonStorage.h"
#include "platform/FontBaker.h"
#include "platform/GlRenderer.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebNetworkStatus.h"
#include "platform/web/WebReminders.h"
#include "platform/web/WebSaves.h"
#include "platform/web/WebWebClient.h"

using namespace Tamber;

namespace {

constexpr const char* AssetFolder = "/assets";  // packed into zemrold.data by the build
constexpr const char* DataFolder = "/save";     // IndexedDB, mounted by the page
constexpr double LongestStep = 0.1;             // a stall (a hidden tab) is not one giant step

// Everything one page runs, in the order it is made.
struct Page {
  Platform::WebCanvas Canvas;
  Platform::GlRenderer Renderer{Canvas};
  Platform::WebSaves Saves{DataFolder};
  Platform::WebWebClient WebClient;
  Platform::WebNetworkStatus Network;
  Engine::SystemClock Clock;
  Platform::WebReminders Reminders{DataFolder};
  Platform::WebAudioDevice Audio;
  std::unique_ptr<Zemrold::GameScene> Game;
  double LastFrame = 0.0;
  // The frame's own work (the game's step and the draw), in milliseconds: the tests read it.
  double WorkTotal = 0.0;
  int Frames = 0;
  // Moves the donut began, seen frame by frame: the tests count them.
  int Moves = 0;
  bool WasMoving = false;
};
Page* page = nullptr;
std::string webResult;  // the tests' last request through the web client

Zemrold::GameScene::Options SceneOptions(std::shared_ptr<const Engine::AssetSource> assets) {
  Zemrold::GameScene::Options options{DataFolder, /*keyboard=*/true, assets};
  options.Platform = {&page->WebClient, &page->Network, &page->Clock, &page->Reminders, &page->Audio};
  options.ApplicationVersion = ZEMROLD_VERSION;
  options.LaunchGate = true;
  options.Font = Engine::UiFont::From(Platform::FontBaker::Bake(*assets, Platform::FontBaker::DefaultFontPath));
  return options;
}

void FitCamera() {
  const Engine::Vec2i size = page->Canvas.DrawableSize();
  if (size.y > 0) page->Game->Camera().SetAspect(static_cast<float>(size.x) / static_cast<float>(size.y));
}

bool DonutMoving() {
  const auto* moves = page->Game->SceneContext().TryGet<Zemrold::DonutMoveService>();
  return moves && moves->IsMoving();
}

EM_BOOL Frame(double now, void*) {
  const double step = page->LastFrame > 0.0 ? (now - page->LastFrame) / 1000.0 : 1.0 / 60.0;
  page->LastFrame = now;
  const double begun = emscripten_get_now();
  FitCamera();
  page->Game->Step(static_cast<float>(step < LongestStep ? step : LongestStep));
  page->Saves.Tick();
  page->WorkTotal += emscripten_get_now() - begun;
  const bool moving = DonutMoving();
  if (moving && !page->WasMoving) ++page->Moves;
  page->WasMoving = moving;
  ++page->Frames;
  return EM_TRUE;
}

// The browser runs no frames for a hidden page: the game hears of it in a frame of its own,
// now, so that what it keeps on the way to the background is written, then synced.
void OnVisibility(bool hidden) {
  if (!page || !page->Game) return;
  if (hidden) {
    page->Game->Step(0.0f);
    page->Saves.SyncNow();
  }
  page->Audio.SetPageHidden(hidden);
  page->LastFrame = 0.0;
}

// Information to the console's log, errors to its error stream.
void RouteLogToConsole() {
  Engine::Log::SetSink([](Engine::LogLevel level, std::string_view line) {
    std::fprintf(level == Engine::LogLevel::Error ? stderr : stdout, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(level == Engine::LogLevel::Error ? stderr : stdout);
  });
}

}  // namespace

int main() {
  RouteLogToConsole();
  try {
    page = new Page;
    page->Renderer.ShowBackground(Zemrold::Palette::Background);
    auto assets = std::make_shared<Engine::FolderAssetSource>(AssetFolder);
    page->Game = std::make_unique<Zemrold::GameScene>(SceneOptions(assets));
    page->Game->Loop().SetInputSource(&page->Canvas);
    page->Game->Loop().SetRenderer(&page->Renderer);
    page->Canvas.OnVisibility(OnVisibility);
    page->Game->Start();
    FitCamera();
    emscripten_request_animation_frame_loop(Frame, nullptr);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("zemrold: ") + e.what());
    return 1;
  }
  return 0;
}

// The page's test hook (shell/index.html makes window.zemrold of these).
extern "C" {

/// The saved progress, the line `zemrold --state` prints.
EMSCRIPTEN_KEEPALIVE const char* zemrold_state() {
  static std::string line;
  Zemrold::JsonStorage storage(DataFolder, Engine::FileAccess::ReadOnly);
  storage.Initialize();
  line = Zemrold::SavedProgressJson(storage);
  return line.c_str();
}

/// The active canvas objects, one JSON line each, as `zemrold --ui-dump` prints them.
EMSCRIPTEN_KEEPALIVE const char* zemrold_ui_dump() {
  static std::string lines;
  lines.clear();
  if (page && page->Game)
    for (const std::string& entry : Engine::DumpCanvases(page->Game->Scene())) lines += entry + "\n";
  return lines.c_str();
}

/// Whether the donut is on its way (a swipe made now would wait for it).
EMSCRIPTEN_KEEPALIVE int zemrold_donut_moving() { return page && page->Game && DonutMoving() ? 1 : 0; }
/// How many moves the donut began so far.
EMSCRIPTEN_KEEPALIVE int zemrold_moves() { return page ? page->Moves : 0; }

/// Whether the whole board (the floor of every cell, walls included) lies inside the picture.
EMSCRIPTEN_KEEPALIVE int zemrold_board_visible() {
  if (!page || !page->Game) return 0;
  const auto* map = page->Game->SceneContext().TryGet<Zemrold::MapController>();
  if (!map) return 0;
  const Engine::Vec2i size = map->MapSize();
  const Engine::Camera& camera = page->Game->Camera();
  const glm::mat4 toScreen = camera.ProjectionMatrix() * camera.ViewMatrix();
  for (float x : {-0.5f, size.x - 0.5f})
    for (float z : {-0.5f, size.y - 0.5f}) {
      const glm::vec4 clip = toScreen * glm::vec4(x, 0.0f, z, 1.0f);
      if (clip.w <= 0.0f || std::abs(clip.x) > clip.w || std::abs(clip.y) > clip.w) return 0;
    }
  return 1;
}

/// A GET through the page's web client with the given bounds (no answer within
/// `connectSeconds`, nothing whole within twice that), for the tests of its bounds;
/// zemrold_web_result() then reads "status error" once it ended, or "" until then.
EMSCRIPTEN_KEEPALIVE void zemrold_web_get(const char* url, int maxBytes, double connectSeconds) {
  webResult.clear();
  Engine::WebRequest request = Engine::WebRequest::Get(url);
  request.MaxResponseBytes = static_cast<std::size_t>(maxBytes);
  request.ConnectTimeoutSeconds = connectSeconds;
  request.TimeoutSeconds = 2 * connectSeconds;
  page->WebClient.Send(std::move(request), [](const Engine::WebResponse& response) {
    webResult = std::to_string(response.Status) + " " + std::to_string(response.Body.size()) + " " + response.Error;
  });
}
EMSCRIPTEN_KEEPALIVE const char* zemrold_web_result() { return webResult.c_str(); }

/// Frames run so far and their average work in milliseconds.
EMSCRIPTEN_KEEPALIVE int zemrold_frames() { return page ? page->Frames : 0; }
EMSCRIPTEN_KEEPALIVE double zemrold_frame_ms() {
  return page && page->Frames > 0 ? page->WorkTotal / page->Frames : 0.0;
}
EMSCRIPTEN_KEEPALIVE int zemrold_save_syncs() { return page ? page->Saves.Syncs() : 0; }
}
