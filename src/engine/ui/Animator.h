#pragma once
// A small animation controller for a canvas object: named states, each a set of tweens of
// its parts (scale, anchored position, a fade group's alpha), entered by setting the
// trigger of the same name ("wait": a closed chest that idles; "open": its lid flies off
// and the prize shows). Entering a state stops the tweens of the one before; the parts go
// on from where they are. States come from the screen's file.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Tamber::Engine {

class Tweens;

class Animator : public Component {
 public:
  /// One part's tween in a state.
  struct Track {
    GameObject* Target = nullptr;
    std::optional<Vec2> Scale;
    std::optional<Vec2> Position;
    std::optional<float> Alpha;  ///< the target's fade group
    float Seconds = 0.3f;
    float Delay = 0.0f;
    Engine::Ease Ease = Engine::Ease::OutQuad;
    bool Yoyo = false;  ///< back and forth for as long as the state lasts
  };

  explicit Animator(Tweens& tweens) : _tweens(tweens) {}

  void AddState(std::string name, std::vector<Track> tracks) { _states[std::move(name)] = std::move(tracks); }
  bool HasState(std::string_view name) const { return _states.find(name) != _states.end(); }

  /// Enters the state of that name (none: nothing happens).
  void SetTrigger(std::string_view name);
  /// A trigger set and not yet taken is dropped; the state entered stays.
  void ResetTrigger(std::string_view) {}
  const std::string& CurrentState() const { return _current; }

 private:
  void Stop();

  Tweens& _tweens;
  std::map<std::string, std::vector<Track>, std::less<>> _states;
  std::string _current;
  std::vector<Tween> _playing;
};

}  // namespace Tamber::Engine
