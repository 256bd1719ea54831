/*
 * Creates the one UI canvas and the screen stack, bundles them with the loader's services into a
 * ScreenKit, and passes that kit to each screen installer in turn. The input, tweens, sounds,
 * element factory and screen tables must be in the container before this runs. The order of the
 * installers is also a dependency order: settings and the shop fetch the main menu from the
 * container, and the shop fetches the result panel too.
 */
#include "game/composition/ScreenInstaller.h"

#include <map>

#include "engine/ads/SandboxVideoScreen.h"
#include "engine/input/Input.h"
#include "engine/render/MeshPicture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvases.h"
#include "game/audio/GameSoundSystem.h"
#include "game/composition/ScreenKit.h"
#include "game/look/LookLibrary.h"
#include "game/map/ElementFactory.h"
#include "game/ui/ScreenStack.h"

namespace Tamber::Zemrold {

namespace {

constexpr int IconPixels = 128;

// The counters' icons are drawn from the board's own diamond and key, once each; the chest
// room builds chests from them after start-up, so the loader's services keep them.
Engine::ScreenLoader::Sprites BoardPictures(ElementFactory& elements) {
  // The cache is shared so that every copy of the returned function uses the same pictures, long
  // after this call has ended.
  auto pictures = std::make_shared<std::map<std::string, std::shared_ptr<const Engine::Texture>, std::less<>>>();
  return [&elements, pictures](std::string_view name) -> std::shared_ptr<const Engine::Texture> {
    if (name != "diamond" && name != "key") return nullptr;
    // The first request leaves an empty slot here and fills it below; a second request for "key"
    // finds the same texture.
    auto& picture = (*pictures)[std::string(name)];
    if (!picture)
      picture = Engine::MeshPicture::Of(IconPixels, LookLibrary::BuildMesh(name), elements.MaterialNamed(name));
    return picture;
  };
}

// The sandbox network's video lies over everything; Escape closes it as its button does
// (nothing earned).
void StackVideo(Engine::Context& scene, ScreenStack& stack) {
  // The video screen is optional, so without one the stack simply gets no entry.
  auto* video = scene.TryGet<Ads::SandboxVideoScreen>();
  if (!video) return;
  stack.Add({"video",
             [video] { return video->Owner().ActiveInHierarchy(); },
             {},
             [video] { video->CloseButton().OnClick().Invoke(); },
             {}});
}

}  // namespace

// Walks the tree as it stands now, so nodes built later need a call of their own. A second call on
// the same node would add a second listener.
void ScreenKit::ClickSounds(Engine::GameObject& node) const {
  if (auto* button = node.GetComponent<Engine::Button>())
    button->OnClick().AddPersistentListener([&sounds = Sounds] { sounds.PlayButtonPress(); });
  for (Engine::Transform* child : node.GetTransform().Children()) ClickSounds(child->Owner());
}

void InstallScreens(Engine::Context& scene, const ScreenOptions& options) {
  Engine::Scene& world = scene.Get<Engine::Scene>();
  if (options.Font) Engine::Canvases::Of(world).SetFont(options.Font);
  Engine::GameObject& canvas = world.CreateObject("UiCanvas");
  canvas.AddComponent<Engine::Canvas>().SetFitsInside(true);

  // The reference is taken before ownership moves to the container; moving the pointer leaves the
  // stack at the same address.
  auto ownedStack = std::make_unique<ScreenStack>(scene.Get<Engine::Input>(), options.Keyboard);
  ScreenStack& stack = *ownedStack;
  scene.BindOwned(std::move(ownedStack));
  // The kit is local to this function, so a callback that outlives start-up has to capture it by
  // value.
  const ScreenKit kit{scene,
                      world,
                      canvas.GetTransform(),
                      options,
                      {BoardPictures(scene.Get<ElementFactory>()), &scene.Get<Engine::Tweens>()},
                      stack,
                      scene.Get<GameSoundSystem>(),
                      scene.Get<ScreenTables>()};
  InstallIngame(kit);
  InstallOverlay(kit);
  InstallKeySlots(kit);
  InstallMainMenu(kit);
  InstallModeSelection(kit);
  InstallResult(kit);
  InstallChestRoom(kit);
  InstallShop(kit);
  InstallFps(kit);
  InstallSettings(kit);
  if (options.Keyboard) InstallQuit(kit);
  StackVideo(scene, stack);
}

}  // namespace Tamber::Zemrold
