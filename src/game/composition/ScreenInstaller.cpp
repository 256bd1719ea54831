#include "game/composition/ScreenInstaller.h"
#include "game/composition/ScreenFile.h"

#include <map>
#include <vector>

#include "engine/ads/SandboxVideoScreen.h"
#include "engine/input/Input.h"
#include "engine/context/Context.h"
#include "engine/render/MeshPicture.h"
#include "engine/scene/Scene.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/AssetSource.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/Slider.h"
#include "game/audio/AudioService.h"
#include "game/audio/GameSoundSystem.h"
#include "game/level/LevelController.h"
#include "game/look/LookLibrary.h"
#include "game/map/ElementFactory.h"
#include "game/progression/ChestRewards.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/progression/SkinsCatalog.h"
#include "game/progression/SkinsService.h"
#include "game/ui/FpsDisplay.h"
#include "game/ui/UiChestRoom.h"
#include "game/ui/UiResult.h"
#include "game/ui/UiScreens.h"
#include "game/ui/UiSettings.h"
#include "game/ui/UiShop.h"

namespace Tamber::Zemrold {

namespace {

using Engine::GameObject;

// Gives every button at or below `node` its click, as data-set listeners screens keep.
void ClickSounds(GameObject& node, GameSoundSystem& sounds) {
  if (auto* button = node.GetComponent<Engine::Button>())
    button->OnClick().AddPersistentListener([&sounds] { sounds.PlayButtonPress(); });
  for (Engine::Transform* child : node.GetTransform().Children()) ClickSounds(child->Owner(), sounds);
}
using Engine::ScreenLoader;

constexpr int IconPixels = 128;
constexpr int KeySlots = 3;  // as many as the chest room takes

}  // namespace

void InstallScreens(Engine::Context& scene, const ScreenOptions& options) {
  Engine::Scene& world = scene.Get<Engine::Scene>();
  auto& bus = scene.Get<Engine::SignalBus>();
  auto& tweens = scene.Get<Engine::Tweens>();
  auto& sounds = scene.Get<GameSoundSystem>();
  if (options.Font) Engine::Canvases::Of(world).SetFont(options.Font);

  GameObject& canvasObject = world.CreateObject("UiCanvas");
  canvasObject.AddComponent<Engine::Canvas>();
  Engine::Transform& canvas = canvasObject.GetTransform();

  // The counters' icons are drawn from the board's own diamond and key.
  auto& elements = scene.Get<ElementFactory>();
  // Kept by the loader's services: the chest room builds chests from them after start-up.
  auto pictures = std::make_shared<std::map<std::string, std::shared_ptr<const Engine::Texture>, std::less<>>>();
  const ScreenLoader::Sprites sprites = [&elements,
                                         pictures](std::string_view name) -> std::shared_ptr<const Engine::Texture> {
    if (name != "diamond" && name != "key") return nullptr;
    auto& picture = (*pictures)[std::string(name)];
    if (!picture)
      picture = Engine::MeshPicture::Of(IconPixels, LookLibrary::BuildMesh(name), elements.MaterialNamed(name));
    return picture;
  };
  const ScreenLoader::Services services{sprites, &tweens};
  const auto load = [&](const char* path) { return ScreenFile(world, options.Assets, path, &canvas, services); };

  auto& levels = scene.Get<LevelController>();
  const ScreenFile ingameFile = load("ui/ingame.json");
  auto& ingame = ingameFile.Root().AddComponent<UiIngameScreen>(bus, tweens, levels,
                                                                ingameFile.Part<Engine::Label>("LevelText", "label"),
                                                                ingameFile.Part<Engine::Button>("Restart", "button"));

  const ScreenFile overlayFile = load("ui/overlay.json");
  auto& overlay = overlayFile.Root().AddComponent<UiOverlayScreen>(
      bus, tweens, scene.Get<DiamondsService>(), overlayFile.Node("DiamondIcon"),
      overlayFile.Part<Engine::Label>("DiamondsText", "label"));

  const ScreenFile keysFile = load("ui/keys.json");
  std::vector<GameObject*> keyImages;
  for (int i = 0; i < KeySlots; ++i) keyImages.push_back(&keysFile.Node("Slot" + std::to_string(i) + "/Key"));
  auto& keys = keysFile.Root().AddComponent<UiKeysCounter>(bus, scene.Get<KeysService>(), std::move(keyImages));

  const ScreenFile menuFile = load("ui/main_menu.json");
  auto& menu = menuFile.Root().AddComponent<UiMainMenuScreen>(bus, tweens);
  const ScreenFile modesFile = load("ui/mode_selection.json");
  auto& modes = modesFile.Root().AddComponent<UiModeSelectionScreen>(
      bus, tweens, modesFile.Part<Engine::Button>("Panel/Close", "button"));
  auto& modesButton =
      menuFile.Node("ModesButton")
          .AddComponent<UiModeSelectionButton>(modes, menuFile.Part<Engine::Button>("ModesButton", "button"));

  // The result panel lies under the chest room and the shop it opens.
  const ScreenFile resultFile = load("ui/result.json");

  // The chest room builds its chests and key slots from their own files when it starts.
  const ScreenFile roomFile = load("ui/chest_room.json");
  const auto build = [&world, &assets = options.Assets, services](const char* path, Engine::Transform& parent) {
    return ScreenFile(world, assets, path, &parent, services);
  };
  UiChestRoomScreen::Parts roomParts{
      roomFile.Node("Chests").GetTransform(),
      roomFile.Node("Title"),
      roomFile.Node("BestReward"),
      roomFile.Part<Engine::Image>("BestReward/Icon", "image"),
      roomFile.Node("Keys"),
      roomFile.Part<Engine::Button>("Confirm", "button"),
      [build, &tweens, &sounds](Engine::Transform& parent) -> UiChestView& {
        const ScreenFile chest = build("ui/chest.json", parent);
        ClickSounds(chest.Root(), sounds);
        return chest.Root().AddComponent<UiChestView>(
            tweens, chest.Part<Engine::Animator>("", "animator"), chest.Part<Engine::Button>("", "button"),
            UiChestView::DiamondsRewardView{chest.Node("Diamonds"),
                                            chest.Part<Engine::Label>("Diamonds/Amount", "label")},
            UiChestView::SkinRewardView{chest.Node("Skin"), chest.Part<Engine::Image>("Skin/Icon", "image")});
      },
      [build](Engine::Transform& parent) -> UiKeyView& {
        const ScreenFile slot = build("ui/key_slot.json", parent);
        return slot.Root().AddComponent<UiKeyView>(slot.Node("Key"));
      },
      [&chests = roomFile.Part<Engine::GridLayout>("Chests", "grid")] { chests.Arrange(); },
      [&keys = roomFile.Part<Engine::GridLayout>("Keys", "grid")] { keys.Arrange(); }};
  auto& chestRoom =
      roomFile.Root().AddComponent<UiChestRoomScreen>(bus, tweens, scene.Get<ChestRoomService>(), std::move(roomParts));

  // The shop builds its pages, tiles and markers from their own files when it starts.
  auto& skins = scene.Get<SkinsService>();
  const ScreenFile shopFile = load("ui/shop.json");
  auto& paged = shopFile.Node("Pages").AddComponent<Engine::PagedView>(
      scene.Get<Engine::Input>(), scene.Get<Engine::EventSystem>(),
      Engine::RectTransform::Of(shopFile.Node("Pages/Content")));
  const auto makeTile = [build, &tweens, &sounds](Engine::Transform& parent) -> UiShopSkinView& {
    const ScreenFile tile = build("ui/shop_tile.json", parent);
    ClickSounds(tile.Root(), sounds);
    return tile.Root().AddComponent<UiShopSkinView>(
        tweens,
        UiShopSkinView::Parts{tile.Part<Engine::Button>("", "button"), tile.Part<Engine::Image>("Icon", "image"),
                              tile.Part<Engine::Image>("Locked/LockedIcon", "image"), tile.Node("Locked"),
                              tile.Node("Selected")});
  };
  UiShopScreen::Parts shopParts{
      shopFile.Part<Engine::Button>("Close", "button"),
      shopFile.Node("Pages/Content").GetTransform(),
      paged,
      [build, makeTile, &skins, &bus, &tweens](Engine::Transform& parent) -> UiShopSkinsPage& {
        const ScreenFile page = build("ui/shop_page.json", parent);
        auto& grid = page.Part<Engine::GridLayout>("Skins", "grid");
        return page.Root().AddComponent<UiShopSkinsPage>(skins, bus, tweens, page.Node("Skins").GetTransform(),
                                                         makeTile, [&grid] { grid.Arrange(); });
      },
      [shopFile, &skins, &bus, &sounds](UiShopScreen& shop) -> UiShopBottomPart& {
        auto& bottom = shopFile.Node("Bottom").AddComponent<UiShopBottomPart>(
            shop, skins, bus,
            UiShopBottomPart::Parts{shopFile.Node("Bottom/BuyPart"), shopFile.Node("Bottom/InfoPart"),
                                    shopFile.Part<Engine::Button>("Bottom/BuyPart/Unlock", "button"),
                                    shopFile.Node("Bottom/BuyPart/NotAvailable"),
                                    shopFile.Part<Engine::Label>("Bottom/BuyPart/Price/Text", "label")});
        bottom.Purchased = [&sounds] { sounds.PlayPurchase(); };
        return bottom;
      },
      [shopFile, build](UiShopScreen& shop) -> UiShopPagesCounter& {
        auto& grid = shopFile.Part<Engine::GridLayout>("PagesCounter", "grid");
        return shopFile.Node("PagesCounter")
            .AddComponent<UiShopPagesCounter>(
                shop,
                [build](Engine::Transform& parent) -> UiShopPageCounter& {
                  const ScreenFile marker = build("ui/shop_marker.json", parent);
                  return marker.Root().AddComponent<UiShopPageCounter>(marker.Node("Selected"));
                },
                [&grid] { grid.Arrange(); });
      }};
  auto& shop = shopFile.Root().AddComponent<UiShopScreen>(bus, tweens, skins, std::move(shopParts));
  // Every skin's icon is drawn in the frames after start-up, one a frame, before the shop or
  // a chest shows it.
  for (const auto& group : skins.Catalog().Groups())
    for (const SkinData& skin : group->Skins()) Engine::Canvases::Of(world).DrawAhead(skin.Icon());
  auto& shopButton =
      menuFile.Node("ShopButton")
          .AddComponent<UiShopButton>(shop, bus, skins, menuFile.Part<Engine::Button>("ShopButton", "button"),
                                      menuFile.Node("ShopButton/Badge"));

  std::vector<UiConfettiPiece*> pieces;
  for (Engine::Transform* piece : resultFile.Node("Confetti").GetTransform().Children())
    pieces.push_back(&piece->Owner().AddComponent<UiConfettiPiece>());
  auto& confetti = resultFile.Node("Confetti").AddComponent<UiResultConfetti>(tweens, std::move(pieces));
  auto& result = resultFile.Root().AddComponent<UiResultScreen>(
      bus, tweens, levels, scene.Get<ChestRoomService>(), skins, shop, chestRoom,
      UiResultScreen::Parts{resultFile.Node("Buttons"), resultFile.Part<Engine::Button>("Buttons/Next", "button"),
                            resultFile.Part<Engine::Button>("Buttons/ChestRoom", "button"),
                            resultFile.Part<Engine::Button>("Buttons/UnlockSkin", "button"),
                            resultFile.Part<Engine::Button>("Buttons/NoThanks", "button"),
                            resultFile.Part<Engine::Label>("CompleteText", "label"), confetti});

  const ScreenFile settingsFile = load("ui/settings.json");
  const ScreenFile fpsFile = load("ui/fps.json");
  fpsFile.Root().AddComponent<FpsDisplay>(fpsFile.Part<Engine::Label>("Text", "label"), options.Version);
  auto& volume =
      settingsFile.Node("Panel/Volume")
          .AddComponent<Engine::Slider>(scene.Get<Engine::Input>(), scene.Get<Engine::EventSystem>(),
                                        Engine::RectTransform::Of(settingsFile.Node("Panel/Volume/Bar/Fill")),
                                        Engine::RectTransform::Of(settingsFile.Node("Panel/Volume/Knob")));
  const auto button = [&settingsFile](const char* path) -> Engine::Button& {
    return settingsFile.Part<Engine::Button>(std::string("Panel/") + path, "button");
  };
  auto& settings = settingsFile.Root().AddComponent<UiSettingsScreen>(
      bus, tweens, scene.Get<AudioService>(), scene.Get<Engine::Preferences>(), options.ShowFps,
      UiSettingsScreen::Parts{button("Close"), button("Sound"),
                              settingsFile.Part<Engine::Label>("Panel/Sound/Caption", "label"), volume, button("Fps"),
                              settingsFile.Part<Engine::Label>("Panel/Fps/Caption", "label"), button("Privacy"),
                              button("Terms"), fpsFile.Root()});
  auto& settingsButton =
      menuFile.Node("SettingsButton")
          .AddComponent<UiSettingsButton>(settings, menuFile.Part<Engine::Button>("SettingsButton", "button"));

  if (options.Keyboard)
    scene
        .Bind<ScreenKeys>([&result, &shop, &chestRoom, &settings](Engine::Context& c) {
          return std::make_unique<ScreenKeys>(c.Get<Engine::Input>(), result, shop, chestRoom, settings,
                                              c.TryGet<Ads::SandboxVideoScreen>());
        })
        .Eager();

  // Every button of the screens clicks; the screens' own moments have their sounds.
  result.ConfettiStarts = [&sounds] { sounds.PlayConfetti(); };
  chestRoom.ChestOpening = [&sounds] { sounds.PlayChestOpening(); };
  for (GameObject* root : {&ingameFile.Root(), &menuFile.Root(), &modesFile.Root(), &roomFile.Root(), &shopFile.Root(),
                           &resultFile.Root(), &settingsFile.Root()})
    ClickSounds(*root, sounds);

  scene.BindInstance(ingame);
  scene.BindInstance(overlay);
  scene.BindInstance(keys);
  scene.BindInstance(menu);
  scene.BindInstance(modes);
  scene.BindInstance(modesButton);
  scene.BindInstance(chestRoom);
  scene.BindInstance(shop);
  scene.BindInstance(shopButton);
  scene.BindInstance(result);
  scene.BindInstance(settings);
  scene.BindInstance(settingsButton);
}

}  // namespace Tamber::Zemrold
