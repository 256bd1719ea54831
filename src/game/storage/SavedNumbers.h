#pragma once
// Checks a number read from the save against what its record means: a level number or a
// count below zero cannot come from play, so it is reset with one error line that names the
// record and the field.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace Tamber::Zemrold {

inline std::int32_t AtLeastZero(std::int32_t value, const char* record, const char* field) {
  if (value >= 0) return value;
  Engine::Log::Error("Save record \"" + std::string(record) + "\": " + field + " is " + std::to_string(value) +
                     ", below 0; reset to 0");
  return 0;
}

}  // namespace Tamber::Zemrold
