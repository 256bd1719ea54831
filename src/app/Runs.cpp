#include "app/Runs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "app/Machine.h"
#include "app/ResidentMemory.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/notifications/NotificationSchedule.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/storage/AssetSource.h"
#include "engine/storage/DataFolderCheck.h"
#include "engine/storage/ExecutableDirectory.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/text/FontAtlasFile.h"
#include "engine/ui/text/UiFont.h"
#include "game/assets/AssetRoot.h"
#include "game/autoplay/Autoplayer.h"
#include "game/composition/GameScene.h"
#include "game/composition/SavedProgress.h"
#include "game/launch_gate/LaunchGateController.h"
#include "game/level/BoardFraming.h"
#include "game/look/Palette.h"
#include "game/storage/JsonStorage.h"
#include "platform/FontBaker.h"
#include "platform/GlRenderer.h"
#include "platform/PixelBuffer.h"
#include "platform/QuitSignals.h"
#include "platform/SdlPaths.h"
#include "platform/SdlVideoDriver.h"
#include "platform/SdlWindow.h"

namespace Tamber::App {

namespace {

constexpr std::string_view MsaaPreference = "msaa";

std::filesystem::path CreatedDataDirectory(const CommandLine& line) {
  if (line.DataDirectory.empty()) return Platform::PreferencePath();
  std::error_code error;
  std::filesystem::create_directories(line.DataDirectory, error);
  if (error)
    throw std::runtime_error("cannot create data directory " + line.DataDirectory.string() + ": " + error.message());
  return line.DataDirectory;
}

/// The data folder, once it is known to hold files and the player's files in it can be
/// opened: otherwise the run stops with one line before anything there is changed.
std::filesystem::path DataDirectory(const CommandLine& line) {
  const std::filesystem::path directory = CreatedDataDirectory(line);
  Engine::RequireUsableDataFolder(directory);
  Engine::KeptFile::RequirePermission(directory / Zemrold::JsonStorage::SaveFileName, "Save file");
  Engine::KeptFile::RequirePermission(directory / Engine::Preferences::FileName, "Preferences file");
  return directory;
}

constexpr const char* SystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The interface's font for a run that draws or lays out text: the atlas the build baked
// among the assets; baked here from the assets' font file, else the system's copy, where
// there is no atlas (a folder of assets of one's own).
std::shared_ptr<const Engine::UiFont> LoadFont(const Engine::AssetSource& assets) {
  if (const auto atlas = assets.Read(Platform::FontBaker::DefaultAtlasPath))
    return Engine::UiFont::From(
        Engine::FontAtlasFile::Read(*atlas, assets.Locate(Platform::FontBaker::DefaultAtlasPath)));
  if (assets.Read(Platform::FontBaker::DefaultFontPath))
    return Engine::UiFont::From(Platform::FontBaker::Bake(assets, Platform::FontBaker::DefaultFontPath));
  const Engine::LooseFile system(SystemFont);
  return Engine::UiFont::From(Platform::FontBaker::Bake(system.Source, system.Path));
}

void PrintUiDump(const CommandLine& line, Zemrold::GameScene& game) {
  if (!line.UiDump) return;
  for (const std::string& entry : Engine::DumpCanvases(game.Scene())) std::printf("%s\n", entry.c_str());
  // Where the board's walls and the safe area lie, in the lines' own terms.
  const auto& framing = *game.Camera().Owner().GetComponent<Zemrold::BoardFraming>();
  const float height = game.Input().ScreenSize().y;
  std::printf("{\"board\":%s}\n", Engine::DumpBox(framing.Board(), height).c_str());
  std::printf("{\"safe\":%s}\n", Engine::DumpBox(framing.Safe(), height).c_str());
}

std::filesystem::path AssetFolder(const CommandLine& line) {
  return line.AssetsDirectory.empty() ? Zemrold::FindAssetRoot(Engine::ExecutableDirectory()) : line.AssetsDirectory;
}

std::shared_ptr<const Engine::AssetSource> Assets(const CommandLine& line) {
  return std::make_shared<Engine::FolderAssetSource>(AssetFolder(line));
}

std::filesystem::path IconFolder(const CommandLine& line) { return AssetFolder(line) / "icons"; }

/// `font`: the interface's, for runs that draw or read what the screens lay out.
Zemrold::GameScene::Options SceneOptions(const CommandLine& line, bool keyboard, Machine& machine,
                                         std::shared_ptr<const Engine::AssetSource> assets,
                                         std::shared_ptr<const Engine::UiFont> font) {
  Zemrold::GameScene::Options options{DataDirectory(line), keyboard, std::move(assets)};
  options.Platform = machine.Services();
  // Lets a studio (or a test) point one run at a collector without editing the settings.
  if (const char* endpoint = std::getenv("ZEMROLD_ANALYTICS_ENDPOINT"); endpoint && *endpoint)
    options.AnalyticsEndpoint = endpoint;
  options.ApplicationVersion = ZEMROLD_VERSION;
  options.ShowFps = line.ShowFps;
  options.LaunchGate = true;
  options.Ads = {line.AdsFillDelay, line.AdsNoFill, line.SkipWait, line.DebugUi, std::nullopt};
  options.Font = std::move(font);
  options.Insets = line.SafeArea;
  return options;
}

/// Starts the game; with --reset-consent first forgets the gate's confirmation, which the
/// gate reads when its object first activates, in the first frame.
void StartGame(Zemrold::GameScene& game, const CommandLine& line) {
  game.Start();
  if (!line.ResetConsent) return;
  if (auto* gate = game.SceneContext().TryGet<LaunchGate::LaunchGateController>()) gate->ResetConfirmation();
}

/// The camera sees the window's shape: set before the first frame (the scene lays itself out
/// for the screen's shape when it starts) and before every frame after (the window may have
/// been resized). Renderers only read it.
void FitCameraToWindow(Zemrold::GameScene& game, const Platform::SdlWindow& window) {
  const Engine::Vec2i size = window.DrawableSize();
  if (size.y > 0) game.Camera().SetAspect(static_cast<float>(size.x) / static_cast<float>(size.y));
}

/// The window's multisampling: the command line's, else the data folder's "msaa" preference
/// (a player's or a tester's lasting choice), else the renderer's own choice.
int WindowSamples(const CommandLine& line) {
  if (line.Msaa) return *line.Msaa;
  Engine::Preferences preferences(DataDirectory(line));
  preferences.Initialize();
  if (!preferences.HasKey(MsaaPreference)) return Platform::AutoSamples;
  const int samples = preferences.GetInt(MsaaPreference, Platform::AutoSamples);
  if (IsMsaaSamples(samples)) return samples;
  Engine::Log::Error("Preference msaa is " + std::to_string(samples) + ", not 0, 2 or 4: the renderer chooses");
  return Platform::AutoSamples;
}

Platform::WindowOptions WindowOptionsOf(const CommandLine& line) {
  return {line.WindowWidth, line.WindowHeight, line.Fullscreen, false, false, WindowSamples(line)};
}

/// The run's end: the save and the analytics queue reach the disk. After a quit signal the
/// last upload gets only a moment: whoever sent it expects the game gone within a second.
void EndRun(Zemrold::GameScene& game) {
  if (Platform::QuitSignals::Requested()) {
    if (auto* analytics = game.AppContext().TryGet<Engine::AnalyticsService>()) analytics->LimitQuitUpload(0.3);
  }
  game.Shutdown();
}

bool QuitAsked() { return Platform::QuitSignals::Requested(); }

constexpr float Step = Engine::HeadlessRunner::DefaultStep;
using Engine::WholePictureFrames;
constexpr int FramesPerLevel = 60 * 120;  // two minutes of play: any solvable level is done by then

}  // namespace

int RunInWindow(const CommandLine& line) {
  const bool screenshot = !line.ScreenshotFile.empty();
  if (screenshot) Platform::PreferOffscreenWithoutDisplay();
  const int frames = line.Frames < 0 && screenshot ? 60 : line.Frames;
  if (screenshot && frames < 1) throw std::runtime_error("--screenshot needs at least one frame");
  // The font is read beside the window's opening and the game's building, which waits for it.
  const std::shared_ptr<const Engine::AssetSource> assets = Assets(line);
  std::future<std::shared_ptr<const Engine::UiFont>> font =
      std::async(std::launch::async, [assets] { return LoadFont(*assets); });
  // Opened once the game's building is under way, the window outlives the machine: its end
  // quits SDL, which the sound device must have let go of by then.
  std::optional<Platform::SdlWindow> opened;
  std::optional<Platform::GlRenderer> drawing;
  // A screenshot is a picture, not a play session: it leaves the desktop's reminders alone.
  Machine machine(DataDirectory(line), IconFolder(line), /*deliverReminders=*/!screenshot,
                  /*playSound=*/!screenshot && !line.Mute);
  // Read before the game is built beside: both read the data folder's preferences.
  const Platform::WindowOptions windowOptions = WindowOptionsOf(line);
  // The game is built on a thread of its own (it touches neither the window nor GL) while
  // this one opens the window and has the driver compile the first frame's shader, if a
  // frame is to be drawn.
  std::future<std::unique_ptr<Zemrold::GameScene>> building = std::async(std::launch::async, [&] {
    auto built =
        std::make_unique<Zemrold::GameScene>(SceneOptions(line, /*keyboard=*/true, machine, assets, font.get()));
    StartGame(*built, line);
    return built;
  });
  // The window shows the background at once, before the game is built and its first frame's
  // shaders are compiled (on a software renderer without a shader cache, most of a second):
  // the player sees the game open, not a window waiting to be painted.
  Platform::SdlWindow& window = opened.emplace(windowOptions);
  Platform::GlRenderer& renderer = drawing.emplace(window);
  renderer.ShowBackground(Zemrold::Palette::Background);
  renderer.SetBoardFirst(true);
  if (frames != 0) renderer.PrepareBoardFirst();
  const std::unique_ptr<Zemrold::GameScene> built = building.get();
  built->Loop().SetInputSource(&window);
  built->Loop().SetRenderer(&renderer);
  built->Input().SetDpi(window.ScreenDpi());
  Zemrold::GameScene& game = *built;
  FitCameraToWindow(game, window);
  // A long stall (a dragged window, a breakpoint) must not turn into one giant step;
  // screenshots step at a fixed rate so the same command draws the same picture.
  constexpr float LongestStep = 0.1f;
  float step = Step;
  Platform::PixelBuffer shot;
  for (int frame = 0;
       !window.QuitRequested() && !game.Input().QuitRequested() && !QuitAsked() && (frames < 0 || frame < frames);
       ++frame) {
    if (screenshot && frame == frames - 1) renderer.CaptureNextPresent(&shot);
    // Sound comes up once the whole picture is shown, beside the frames: neither waits for the
    // sound system, nor shares the machine with it.
    if (frame >= WholePictureFrames) machine.StartSound();
    FitCameraToWindow(game, window);
    game.Step(step < LongestStep ? step : LongestStep);
    // The whole picture (the second frame drawn) is shown as soon as it is ready; the frames
    // after it keep the target rate.
    const float paced = window.Pace(screenshot || frame == 0 ? 0 : Engine::Time::TargetFrameRate());
    if (!screenshot) step = paced;
  }
  PrintUiDump(line, game);
  EndRun(game);
  if (screenshot && !QuitAsked() && !shot.WritePng(line.ScreenshotFile))
    throw std::runtime_error("cannot write the screenshot " + line.ScreenshotFile.string());
  return 0;
}

int RunHeadless(const CommandLine& line) {
  Machine machine(DataDirectory(line), IconFolder(line), /*deliverReminders=*/false, /*playSound=*/false);
  Zemrold::GameScene game(SceneOptions(line, false, machine, Assets(line), nullptr));
  StartGame(game, line);
  Engine::HeadlessRunner runner(game.Loop());
  runner.RunUntil(QuitAsked, line.Frames < 0 ? 60 : line.Frames);
  PrintUiDump(line, game);
  EndRun(game);
  return 0;
}

int RunAutoplay(const CommandLine& line) {
  const bool screenshot = !line.ScreenshotFile.empty();
  if (screenshot && line.Headless) throw std::runtime_error("--screenshot draws: it cannot go with --headless");
  if (screenshot) Platform::PreferOffscreenWithoutDisplay();
  Machine machine(DataDirectory(line), IconFolder(line), /*deliverReminders=*/!line.Headless && !screenshot,
                  /*playSound=*/!line.Headless && !screenshot && !line.Mute);
  // Headless too, the text is laid out in the font: autoplay finds the consent text's links
  // where a player would tap them.
  const std::shared_ptr<const Engine::AssetSource> assets = Assets(line);
  Zemrold::GameScene game(SceneOptions(line, false, machine, assets, LoadFont(*assets)));
  std::unique_ptr<Platform::SdlWindow> window;
  std::unique_ptr<Platform::GlRenderer> renderer;
  if (!line.Headless) {
    window = std::make_unique<Platform::SdlWindow>(WindowOptionsOf(line));
    renderer = std::make_unique<Platform::GlRenderer>(*window);
    game.Loop().SetRenderer(renderer.get());
  }
  StartGame(game, line);
  if (window) FitCameraToWindow(game, *window);
  Zemrold::Autoplayer player(Zemrold::Autoplayer::Of(game));
  player.SkipLevels = line.SkipLevels;
  Engine::Input ignored;
  int shown = 0;
  auto afterFrame = [&]() {
    if (QuitAsked()) return false;
    if (!window) return true;
    // Sound once the whole picture is shown, as in a window's start.
    if (++shown > WholePictureFrames) machine.StartSound();
    window->Poll(ignored);  // keeps the window alive and hears a quit
    FitCameraToWindow(game, *window);
    // The autoplayer steps by a fixed time, so an unpaced window plays the same, only sooner.
    if (!screenshot) window->Pace(line.Unpaced ? 0 : Engine::Time::TargetFrameRate());
    return !window->QuitRequested();
  };

  if (const std::string gate = player.PassTheGate(Step, afterFrame); !gate.empty()) std::printf("%s\n", gate.c_str());
  int won = 0, bonus = 0, skipped = 0, diamonds = 0, keys = 0, frames = 0;
  for (int i = 0; i < line.Levels && !QuitAsked(); ++i) {
    const Zemrold::Autoplayer::LevelResult result = player.PlayLevel(Step, FramesPerLevel, afterFrame);
    frames += result.Frames;
    // A level a quit signal cut short is not a level the solver failed.
    if (!result.Won) {
      if (!QuitAsked()) std::printf("%s\n", result.Line().c_str());
      break;
    }
    ++won;
    bonus += result.Bonus ? 1 : 0;
    skipped += result.Skipped ? 1 : 0;
    diamonds += result.Diamonds;
    keys += result.Keys;
    // On through the result screen, as a player taps it.
    const std::string did = player.TakeTheWayOn(Step, afterFrame);
    std::printf("%s%s%s\n", result.Line().c_str(), did.empty() ? "" : ", ", did.c_str());
    if (line.MemoryEvery > 0 && (i + 1) % line.MemoryEvery == 0)
      std::printf("resident memory after level %d: %.1f MB\n", i + 1, ResidentMegabytes());
  }
  const std::string skips = line.SkipLevels ? ", " + std::to_string(skipped) + " skipped" : "";
  std::printf("played %d of %d levels (%d bonus%s): diamonds %d, keys %d, frames %d\n", won, line.Levels, bonus,
              skips.c_str(), diamonds, keys, frames);
  if (screenshot && !QuitAsked()) {
    // The level that comes next, once its caption has faded in.
    Platform::PixelBuffer shot;
    constexpr int SettleFrames = 45;
    for (int frame = 0; frame < SettleFrames; ++frame) {
      if (frame == SettleFrames - 1) renderer->CaptureNextPresent(&shot);
      game.Step(Step);
      afterFrame();
    }
    if (!shot.WritePng(line.ScreenshotFile))
      throw std::runtime_error("cannot write the screenshot " + line.ScreenshotFile.string());
  }
  PrintUiDump(line, game);
  EndRun(game);
  return won == line.Levels ? 0 : 1;
}

int PrintState(const CommandLine& line) {
  Zemrold::JsonStorage storage(DataDirectory(line), Engine::FileAccess::ReadOnly);
  storage.Initialize();
  std::printf("%s\n", Zemrold::SavedProgressJson(storage).c_str());
  // Defaults printed for a save that could not be read are no progress to report.
  return storage.WasUnreadable() ? 1 : 0;
}

int PrintReminders(const CommandLine& line) {
  auto reminders = Engine::NotificationSchedule::Read(DataDirectory(line));
  const auto now = std::chrono::system_clock::now();
  std::erase_if(reminders, [now](const Engine::GameNotification& n) { return n.DeliveryTime <= now; });
  std::stable_sort(reminders.begin(), reminders.end(),
                   [](const auto& a, const auto& b) { return a.DeliveryTime < b.DeliveryTime; });
  for (const Engine::GameNotification& reminder : reminders) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(reminder.DeliveryTime);
    std::tm local{};
    localtime_r(&seconds, &local);
    char time[40];
    std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S %z", &local);
    std::printf("%s\t%s\t%s\n", time, reminder.Title.c_str(), reminder.Body.c_str());
  }
  return 0;
}

}  // namespace Tamber::App
