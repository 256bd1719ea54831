#pragma once
// The donut's scene parts, set up by the scene: the visible donut (`View`), the hinge or
// carrier a move turns or moves (`Pivot`), the spinning model under the view
// (`ModelHolder`, its axle along local y), the landing dust and the renderer the skin
// goes on.
#include "engine/scene/Component.h"

namespace Tamber::Engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class DonutView : public Engine::Component {
 public:
  Engine::Transform* View = nullptr;
  Engine::Transform* Pivot = nullptr;
  Engine::Transform* ModelHolder = nullptr;
  Engine::GameObject* DustEffect = nullptr;
  Engine::MeshRenderer* MeshRenderer = nullptr;
};

}  // namespace Tamber::Zemrold
