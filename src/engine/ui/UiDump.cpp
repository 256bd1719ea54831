/*
 * Writes the state of the scene's canvases as JSON text. DumpCanvases has the canvases refreshed,
 * walks their nodes canvas by canvas and builds a line from each shown node and the components of
 * its owner. DumpBox goes through the same Box helper, so a rectangle reads alike in both.
 */
#include "engine/ui/UiDump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"

namespace Tamber::Engine {

namespace {
std::string PathOf(const GameObject& object) {
  std::string path = object.Name();
  // Climbs to the root and puts each parent's name in front, giving "Root/Panel/Button".
  for (const Transform* parent = object.GetTransform().Parent(); parent; parent = parent->Parent())
    path = parent->Owner().Name() + "/" + path;
  return path;
}

// Screen y grows upwards and the dump's downwards: in a window 1000 high, a box from y 700 to 900
// gets y 100 and height 200.
nlohmann::json Box(const ScreenRect& rect, float windowHeight) {
  return {std::round(rect.Min.x), std::round(windowHeight - rect.Max.y), std::round(rect.Max.x - rect.Min.x),
          std::round(rect.Max.y - rect.Min.y)};
}
}  // namespace

std::string DumpBox(const ScreenRect& rect, float windowHeight) { return Box(rect, windowHeight).dump(); }

std::vector<std::string> DumpCanvases(Scene& scene) {
  Canvases& canvases = Canvases::Of(scene);
  // Must come before the walk, which only reads what the trees hold.
  canvases.Refresh(scene, /*everyNode=*/true);
  std::vector<std::string> lines;
  for (const Canvas* canvas : canvases.InOrder()) {
    for (const CanvasNode& node : canvas->Tree().Nodes()) {
      if (!node.Shown) continue;
      const GameObject& object = node.Rect->Owner();
      nlohmann::ordered_json line{{"path", PathOf(object)},
                                  {"alpha", std::round(node.Alpha * 1000.0f) / 1000.0f},
                                  {"blocksPointer", node.Blocks},
                                  {"interactable", node.Interactable}};
      ScreenRect rect = node.Rect->Screen();
      if (const auto* label = object.GetComponent<Label>()) {
        line["text"] = label->PlainText();
        // A label without a text extent keeps its node's rectangle.
        if (const auto extent = label->TextExtent()) rect = *extent;
      }
      line["rect"] = Box(rect, canvas->ScreenSize().y);
      lines.push_back(line.dump());
    }
  }
  return lines;
}

}  // namespace Tamber::Engine
