#pragma once
// What the interface shows, for tests and anyone debugging a screen: one JSON line per
// canvas object that is active, in drawing order, with its node path, its effective alpha,
// whether it blocks the pointer and is interactable, a label's plain text, and its "rect"
// [x, y, w, h] in window pixels from the top-left corner (for a label, its laid-out text's).
#include <string>
#include <vector>

namespace Tamber::Engine {

class Scene;
struct ScreenRect;

std::vector<std::string> DumpCanvases(Scene& scene);
/// A screen rectangle as the dump writes it: [x, y, w, h] from the window's top-left corner.
std::string DumpBox(const ScreenRect& rect, float windowHeight);

}  // namespace Tamber::Engine
