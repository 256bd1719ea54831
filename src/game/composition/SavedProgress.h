#pragma once
// The player's progress as the save file holds it, one record of each service that keeps
// one: what `zemrold --state` prints, read without starting a game.
#include <string>

namespace Tamber::Zemrold {

class IStorage;

/// One JSON object: level, session, bonus level, wallets, selected and unlocked skins.
std::string SavedProgressJson(IStorage& storage);

}  // namespace Tamber::Zemrold
