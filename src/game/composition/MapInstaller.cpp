#include "engine/context/Context.h"
#include "engine/scene/Scene.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/composition/Installers.h"
#include "game/donut/DonutSignals.h"
#include "game/level/LevelSignals.h"
#include "game/map/ElementFactory.h"
#include "game/map/Map.h"
#include "game/map/MapController.h"
#include "game/map/MapElementsCatalog.h"
#include "game/map/MapGenerator.h"
#include "game/map/MapSignals.h"
#include "game/progression/SkinSignals.h"
#include "game/progression/SkinsService.h"
#include "game/progression/WalletSignals.h"

namespace Tamber::Zemrold {

using Engine::Context;
using Engine::MissingSubscriber;
using Engine::SignalBus;

namespace {
/// A pool whose new members are made from the catalogue's template of that name.
template <class Pool, class Element>
void BindPool(Context& scene, const char* templateName) {
  scene.Bind<Pool>([templateName](Context& c) {
    return std::make_unique<Pool>([&c, templateName]() -> Element& {
      const ElementTemplate& element = *c.Get<const MapElementsCatalog>().GetElementByName(templateName);
      return dynamic_cast<Element&>(c.Get<ElementFactory>().Create(element, templateName));
    });
  });
}
}  // namespace

// The maps, the grid, the generator and what makes elements' scene objects.
void InstallMap(Context& scene, const GameAssets& assets) {
  scene.BindInstance(*assets.Maps);
  scene.BindInstance(*assets.BonusMaps);
  scene.BindInstance(*assets.MapElements);
  // Makes the scene objects of map elements: what the container does for templates.
  scene.Bind<ElementFactory>([file = assets.MapElementsFile](Context& c) {
    return std::make_unique<ElementFactory>(
        c.Get<Engine::Scene>(),
        ElementServices{c.Get<SignalBus>(), c.Get<SkinsService>(), c.Get<Engine::Tweens>(),
                        c.Get<Engine::Transform>("diamond_target"), c.Get<Engine::Transform>("key_target")},
        c.Get<const MapElementsCatalog>(), file, &c.Get<Engine::Transform>("level_root"));
  });
  scene.Bind<MapGenerator>([](Context& c) {
    return std::make_unique<MapGenerator>(c.Get<ElementFactory>(), c.Get<const MapElementsCatalog>(),
                                          c.Get<MapController>(), c.Get<Wall::Pool>(), c.Get<Floor::Pool>(),
                                          c.Get<Diamond::Pool>(), c.Get<Key::Pool>());
  });
  scene.Bind<MapController>([](Context&) { return std::make_unique<MapController>(); });
}

// The pools of walls, floors, diamonds and keys, each member made from its template.
void InstallPools(Context& scene) {
  BindPool<Wall::Pool, Wall>(scene, "Wall");
  BindPool<Floor::Pool, Floor>(scene, "Floor");
  BindPool<Diamond::Pool, Diamond>(scene, "Diamond");
  BindPool<Key::Pool, Key>(scene, "Key");
}

}  // namespace Tamber::Zemrold
