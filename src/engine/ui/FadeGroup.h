#pragma once
// Fades and gates a UI object together with everything beneath it: one alpha for the whole
// panel, and switches for whether it catches pointer input and whether its controls respond.
#include "engine/scene/Component.h"

namespace Tamber::Engine {

class FadeGroup : public Component {
 public:
  float Alpha() const { return _alpha; }
  /// Clamped to [0, 1]; an overshooting ease must not push a panel past opaque.
  void SetAlpha(float alpha);
  bool BlocksPointer() const { return _blocksPointer; }
  void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }

 private:
  float _alpha = 1.0f;
  bool _blocksPointer = true;
  bool _interactable = true;
};

}  // namespace Tamber::Engine
