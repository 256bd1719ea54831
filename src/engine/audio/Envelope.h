#pragma once
// The loudness of a layer over its life: a straight rise, a level hold, then a fall that
// bends to exactly zero, so a layer neither starts nor ends with a click.
namespace Tamber::Engine {

struct Envelope {
  float Attack = 0.005f;  ///< seconds from silence to full level
  float Hold = 0.0f;      ///< seconds at full level
  float Decay = 0.2f;     ///< seconds from full level to silence
  float Curve = 2.0f;     ///< 1 falls in a straight line; larger falls faster at first

  float Length() const { return Attack + Hold + Decay; }
  /// Level from 0 to 1 at `seconds` after the layer starts; 0 before and after.
  float At(float seconds) const;
};

}  // namespace Tamber::Engine
