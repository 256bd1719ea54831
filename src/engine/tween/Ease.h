#pragma once
// How a tween's progress is shaped over time. Every curve starts at 0 and ends at exactly 1,
// so a tween always lands on its end value whatever ease it uses.
#include <cstdint>

namespace Tamber::Engine {

enum class Ease : std::uint8_t {
  Linear,
  OutQuad,  ///< the default: quick start, soft landing
  InSine,
  OutSine,
  OutBack,  ///< overshoots the end a little and settles back
};

/// The eased value of linear progress `t`; `t` outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

}  // namespace Tamber::Engine
