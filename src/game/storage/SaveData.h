#pragma once
// The save file's own shape: the stored ids and, at the same positions, each record's JSON
// text. Kept as two parallel lists so the file reads the same whatever the records hold.
#include <string>
#include <vector>

#include "engine/storage/RecordFields.h"

namespace Tamber::Zemrold {

struct SaveData {
  std::vector<std::string> Keys;
  std::vector<std::string> Values;

  void Fields(Engine::RecordFields& f) { f("Keys", Keys)("Values", Values); }
};

}  // namespace Tamber::Zemrold
