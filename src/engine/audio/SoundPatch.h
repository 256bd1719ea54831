#pragma once
// The recipe of one sound: layers of tones and noise, each with its own start, pitch glide,
// envelope and filter, summed and then scaled so the loudest sample reaches `Peak`.
#include <cstdint>
#include <vector>

#include "engine/audio/Envelope.h"

namespace Tamber::Engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

struct SynthLayer {
  Waveform Wave = Waveform::Sine;
  float Start = 0.0f;         ///< seconds into the sound
  float StartHz = 440.0f;     ///< pitch at the layer's start (tones only)
  float EndHz = 0.0f;         ///< pitch at its end, glided exponentially; 0 keeps StartHz
  float VibratoHz = 0.0f;     ///< pitch wobble rate; 0 for none
  float VibratoDepth = 0.0f;  ///< wobble as a share of the pitch
  Envelope Shape;
  float Gain = 1.0f;
  float LowpassHz = 0.0f;   ///< one-pole low pass; 0 for none
  float HighpassHz = 0.0f;  ///< one-pole high pass; 0 for none
  std::uint32_t Seed = 1;   ///< noise layers: the same seed gives the same noise
};

struct SoundPatch {
  std::vector<SynthLayer> Layers;
  float Peak = 0.7f;  ///< the loudest sample after scaling; below 1 so voices can add up
};

}  // namespace Tamber::Engine
