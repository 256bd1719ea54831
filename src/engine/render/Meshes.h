#pragma once
// The meshes the game draws, generated in code: one cell is one unit, the floor is y = 0,
// a mesh's origin is where its object stands.
#include <memory>

#include "engine/render/Mesh.h"

namespace Tamber::Engine {

/// A donut's ring: skins differ in these numbers. The ring lies flat in the xz plane, its
/// hole on the y axis, resting on y = -MinorRadius (the object sits at the tube's centre).
struct TorusShape {
  float MajorRadius = 1.05f;  ///< ring centre to tube centre
  float MinorRadius = 0.45f;  ///< tube radius
  int MajorSegments = 48;
  int MinorSegments = 20;
  /// How far the icing runs down the tube's sides: -1 covers the whole tube, 0 the upper half.
  float IcingReach = -0.25f;
  /// Icing edge's waviness (drips), as a fraction of the tube's radius.
  float IcingWave = 0.12f;

  bool operator==(const TorusShape&) const = default;
};

class Meshes {
 public:
  /// Unit cube centred on its origin (walls, frame slabs).
  static std::shared_ptr<const Mesh> Cube();
  /// A floor tile a shade smaller than its cell, its edges bevelled, top face at y = 0.
  static std::shared_ptr<const Mesh> FloorTile();
  /// The donut's ring; tone 1 marks the icing.
  static std::shared_ptr<const Mesh> Torus(const TorusShape& shape);
  /// A cut gem, flat-shaded so its facets catch the light as it turns; girdle at y = 0.
  static std::shared_ptr<const Mesh> Diamond();
  /// A key standing upright in the xy plane, its bow up.
  static std::shared_ptr<const Mesh> Key();
  /// The finish tile's plate: a rounded slab, top at y = 0.02, with a raised disc (tone 1) in
  /// the middle.
  static std::shared_ptr<const Mesh> FinishMarker();
  /// A unit cube with softened edges, stretched around the grid as its frame.
  static std::shared_ptr<const Mesh> FrameSlab();
  /// A small lumpy ball for the dust the donut raises when it lands.
  static std::shared_ptr<const Mesh> DustPuff();
  /// A unit square in the xz plane centred on its origin, facing up (blob shadows, decals).
  static std::shared_ptr<const Mesh> Quad();
};

}  // namespace Tamber::Engine
