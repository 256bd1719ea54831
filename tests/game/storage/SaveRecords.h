/*
 * Small records for the storage tests, each naming its own members to the storage through Fields.
 * The name passed there is the key in the stored text, and the order of the calls is the order of
 * the keys, so changing either breaks the tests' exact file comparisons.
 */
#pragma once
// Stand-ins with the shapes of the records the game will keep in its save, until their
// owners exist.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/RecordFields.h"

namespace Tamber::Testing {

struct LevelRecord {
  std::int32_t LevelNumber = 0;
  std::int32_t Session = 0;
  void Fields(Engine::RecordFields& f) { f("LevelNumber", LevelNumber)("Session", Session); }
  // Compares member by member, so a member added later counts in the tests at once.
  bool operator==(const LevelRecord&) const = default;
};

struct BonusLevelRecord {
  std::int32_t BonusLevelNumber = 0;
  void Fields(Engine::RecordFields& f) { f("BonusLevelNumber", BonusLevelNumber); }
  bool operator==(const BonusLevelRecord&) const = default;
};

struct DiamondsRecord {
  std::int32_t Diamonds = 0;
  void Fields(Engine::RecordFields& f) { f("Diamonds", Diamonds); }
  bool operator==(const DiamondsRecord&) const = default;
};

struct KeysRecord {
  std::int32_t Keys = 0;
  void Fields(Engine::RecordFields& f) { f("Keys", Keys); }
  bool operator==(const KeysRecord&) const = default;
};

struct SkinsRecord {
  std::string SelectedId;
  std::vector<std::string> UnlockedIds;
  void Fields(Engine::RecordFields& f) { f("SelectedId", SelectedId)("UnlockedIds", UnlockedIds); }
  bool operator==(const SkinsRecord&) const = default;
};

}  // namespace Tamber::Testing
