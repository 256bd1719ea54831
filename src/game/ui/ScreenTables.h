#pragma once
// The game's screen files as loaded, each with the table of nodes its code checked it
// against: what assets/ui/README.md lists, and what its test holds the README against.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/ScreenNodes.h"

namespace Tamber::Zemrold {

class ScreenTables {
 public:
  /// A table is kept once, however often its file is loaded (a chest, a tile).
  void Add(const Engine::ScreenTable& table) {
    for (const Engine::ScreenTable* known : _tables)
      if (known->Nodes.data() == table.Nodes.data()) return;
    _tables.push_back(&table);
  }
  const std::vector<const Engine::ScreenTable*>& All() const { return _tables; }
  /// What a screen file calls with the table it was checked against.
  std::function<void(const Engine::ScreenTable&)> Recorder() {
    return [this](const Engine::ScreenTable& table) { Add(table); };
  }

 private:
  std::vector<const Engine::ScreenTable*> _tables;
};

}  // namespace Tamber::Zemrold
