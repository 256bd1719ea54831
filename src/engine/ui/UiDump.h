#pragma once
// What the interface shows, for tests and anyone debugging a screen: one JSON line per
// canvas object that is active, in drawing order, with its node path, its effective alpha,
// whether it blocks the pointer and is interactable, and a label's plain text.
#include <string>
#include <vector>

namespace Tamber::Engine {

class Scene;

std::vector<std::string> DumpCanvases(Scene& scene);

}  // namespace Tamber::Engine
