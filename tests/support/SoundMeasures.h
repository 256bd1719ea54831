#pragma once
// What a listener would notice about a sound, measured: its loudest sample, its average
// loudness, and how its energy spreads over the audible range (for telling sounds apart).
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/Sound.h"

namespace Tamber::Testing {

inline float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

inline float Rms(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

/// The power spectrum of Hann-windowed 2048-sample frames with half overlap, summed: one
/// value per bin of SampleRate / 2048 Hz, from 0 to half the sample rate.
inline std::vector<double> PowerSpectrum(std::span<const float> samples) {
  constexpr std::size_t N = 2048;
  std::vector<double> power(N / 2, 0.0);
  std::vector<std::complex<double>> frame(N);
  for (std::size_t start = 0; start < samples.size(); start += N / 2) {
    for (std::size_t i = 0; i < N; ++i) {
      const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / N);
      frame[i] = start + i < samples.size() ? samples[start + i] * window : 0.0;
    }
    // Iterative radix-2 transform.
    for (std::size_t i = 1, j = 0; i < N; ++i) {
      std::size_t bit = N >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(frame[i], frame[j]);
    }
    for (std::size_t len = 2; len <= N; len <<= 1) {
      const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
      for (std::size_t i = 0; i < N; i += len) {
        std::complex<double> w = 1.0;
        for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
          const auto a = frame[i + k], b = frame[i + k + len / 2] * w;
          frame[i + k] = a + b;
          frame[i + k + len / 2] = a - b;
        }
      }
    }
    for (std::size_t bin = 0; bin < N / 2; ++bin) power[bin] += std::norm(frame[bin]);
  }
  return power;
}

inline double BinHz(std::size_t bin) { return static_cast<double>(bin) * Engine::SampleRate / 2048.0; }

/// Energy share of each of 16 bands, about half an octave wide each, from 50 Hz to 16 kHz,
/// normalised so the bands add up to 1.
inline std::array<double, 16> BandProfile(std::span<const float> samples) {
  const std::vector<double> power = PowerSpectrum(samples);
  std::array<double, 16> bands{};
  for (std::size_t bin = 1; bin < power.size(); ++bin) {
    const double position = std::log2(BinHz(bin) / 50.0) * 16.0 / std::log2(16000.0 / 50.0);
    bands[std::clamp(static_cast<int>(position), 0, 15)] += power[bin];
  }
  double total = 0.0;
  for (double b : bands) total += b;
  if (total > 0.0)
    for (double& b : bands) b /= total;
  return bands;
}

/// 0 for the same spread of energy, 2 for none in common.
inline double ProfileDistance(const std::array<double, 16>& a, const std::array<double, 16>& b) {
  double distance = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) distance += std::fabs(a[i] - b[i]);
  return distance;
}

/// The frequency at the centre of the sound's energy, in Hz: higher for a higher sound.
inline double SpectralCentre(std::span<const float> samples) {
  const std::vector<double> power = PowerSpectrum(samples);
  double weighted = 0.0, total = 0.0;
  for (std::size_t bin = 1; bin < power.size(); ++bin) {
    weighted += power[bin] * BinHz(bin);
    total += power[bin];
  }
  return total > 0.0 ? weighted / total : 0.0;
}

}  // namespace Tamber::Testing
