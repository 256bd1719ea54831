#pragma once
// Binds the level-completion report; the game installer runs it as its last step.
namespace Tamber::Engine {
class Context;
}

namespace Tamber::Zemrold {

void InstallAnalytics(Engine::Context& scene);

}  // namespace Tamber::Zemrold
