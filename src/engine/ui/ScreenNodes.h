#pragma once
// What a screen's code needs from its file, declared once beside the screen's class: each
// node by its path and the widget it must carry, typed, so that the code asks for a `Label`
// where the file must hold a label. A screen's table lists them all; loading checks the file
// against the table and stops start-up with one line naming the file and the first node it
// lacks. The widget's name in messages and in assets/ui/README.md is its C++ type's.
#include <span>
#include <string_view>

#include "engine/core/TypeName.h"

namespace Tamber::Engine {

class GameObject;

/// A node of a screen file that carries a `T` (a `GameObject`: the node itself). "" is the
/// screen's root.
template <class T>
struct ScreenPart {
  std::string_view Path;
};

/// One row of a screen's table: a part with its widget's type erased.
struct ScreenNode {
  std::string_view Path;
  std::string_view Widget;
  /// Whether a node carries the widget; none for a bare node.
  bool (*Carries)(const GameObject&) = nullptr;

  /// The row of a part; defined in ScreenFile.h, where the table is made (the screen's
  /// source file, with `T` complete).
  template <class T>
  static constexpr ScreenNode Of(ScreenPart<T> part);
};

/// A screen's table: its file under the assets and the nodes its code needs there.
struct ScreenTable {
  std::string_view File;
  std::span<const ScreenNode> Nodes;
};

}  // namespace Tamber::Engine
