#pragma once
// The composition root: each installer binds its services into a context in a fixed order,
// which is also the order of their initialise, tick and dispose hooks, and declares the
// signals it owns. Services are created after all installers of a context have run.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/analytics/AnalyticsSettings.h"
#include "game/ads/AdsSettings.h"
#include "game/composition/PlatformServices.h"

namespace Tamber::Engine {
class AssetSource;
class Context;
class IAudioDevice;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

struct MapsCatalog;
struct BonusMapsCatalog;
class MapElementsCatalog;
class SkinsCatalog;
struct FinishEffectSettings;
struct LevelColorizeSettings;
struct ChestRoomSettings;
class DonutView;
namespace SkipLevel {
struct SkipLevelSettings;
}  // namespace SkipLevel

/// The authored data the game scene hands to its installer.
struct GameAssets {
  SkinsCatalog* Skins = nullptr;
  const MapsCatalog* Maps = nullptr;
  const BonusMapsCatalog* BonusMaps = nullptr;
  const MapElementsCatalog* MapElements = nullptr;
  std::string MapElementsFile;  ///< for messages about the templates
  const FinishEffectSettings* FinishEffect = nullptr;
  const LevelColorizeSettings* LevelColorize = nullptr;
  const ChestRoomSettings* ChestRoom = nullptr;
  const SkipLevel::SkipLevelSettings* SkipLevel = nullptr;
};

/// The advertising the project installs last: its settings, the video screen's file, the
/// sandbox network's seed.
struct ProjectAds {
  const Ads::AdsSettings& Settings;
  const Engine::AssetSource& Assets;
  std::uint32_t Seed = 0;
};

/// What the engine's own services read: where the data folder is, analytics, the version.
struct EngineSettings {
  std::filesystem::path DataDirectory;
  Engine::AnalyticsSettings Analytics;
  std::string ApplicationVersion;
};

/// Application-wide, before the project: the machine's services and the engine's analytics.
void InstallPlatform(Engine::Context& app, const PlatformServices& services, const EngineSettings& settings);
/// Application-wide: frame rate, signal bus, input, storage, advertising.
void InstallProject(Engine::Context& app, const std::filesystem::path& dataDirectory, const ProjectAds& ads);
void InstallInput(Engine::Context& app);
/// The save file and the preferences.
void InstallStorage(Engine::Context& app, const std::filesystem::path& dataDirectory);
/// Application-wide, after the project: the game's sound on the machine's device.
void InstallAudio(Engine::Context& app, Engine::IAudioDevice& device);

/// The game scene, a child of the application-wide context.
void InstallGame(Engine::Context& scene, const GameAssets& assets);
// Its parts by folder, in the order `InstallGame` runs them: level/, map/, progression/.
void InstallLevelFlow(Engine::Context& scene);
void InstallMap(Engine::Context& scene, const GameAssets& assets);
void InstallWallets(Engine::Context& scene, const GameAssets& assets);
void InstallFinishEffect(Engine::Context& scene, const GameAssets& assets);
void InstallKeys(Engine::Context& scene);
void InstallChestRoomRewards(Engine::Context& scene, const GameAssets& assets);
void InstallLevelColors(Engine::Context& scene, const GameAssets& assets);
void InstallPools(Engine::Context& scene);
void InstallDonut(Engine::Context& scene, DonutView& view);
/// The scene's sounds: effects played on the game's signals.
void InstallSounds(Engine::Context& scene);

}  // namespace Tamber::Zemrold
