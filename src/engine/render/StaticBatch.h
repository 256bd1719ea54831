#pragma once
// Draws a set of renderers that stand still (a level's floors, walls and frame) as a few
// merged meshes: one per shared material, override colours and shade, their triangles moved
// into world space. On a software renderer each draw costs more than its pixels, so a board
// of a hundred small pieces drawn one by one is far slower than the same board in three.
//
// The batch watches its sources every time a draw list is built: as soon as one moves, is
// recoloured, shown, hidden or given another mesh or material, the sources are drawn on
// their own again in that very list, and once they have stood still for a few lists they are
// merged anew. So the picture is always the one the sources show. Nothing is merged in a run
// that builds no draw lists (headless play).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace Tamber::Engine {

class Material;
class Mesh;
class MeshRenderer;
struct DrawList;

class StaticBatch : public Component {
 public:
  /// Lists in a row the sources must stand still for before they are merged.
  static constexpr int SettleLists = 2;

  /// The renderers to draw merged from now on, in place of the ones before. A renderer with
  /// a blob shadow is left to draw on its own (the merged meshes cast none).
  void SetSources(const std::vector<MeshRenderer*>& sources);
  /// Adds the merged meshes to `list` when the sources stand as they were merged (merging
  /// them first once they have settled) and tells whether it did; the draw list builder
  /// calls it once per list, before it adds the renderers that are not merged.
  bool AddMergedDraws(DrawList& list);
  /// Whether the last list built drew this batch's sources merged.
  bool DrawsMerged() const { return _drawsMerged; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// What of a source the merged meshes depend on, as it was last seen.
  struct Seen {
    bool Drawn = false;
    std::uint64_t Pose = 0;
    const Mesh* MeshUsed = nullptr;
    const Material* MaterialUsed = nullptr;
    PropertyBlock Overrides;
  };
  struct Source {
    ObjectRef<MeshRenderer> Renderer;
    Seen Last;
  };
  /// One merged mesh and what it is drawn with.
  struct Piece {
    std::shared_ptr<const Mesh> Merged;
    std::shared_ptr<Material> SharedMaterial;
    PropertyBlock Overrides;
    float Shade = 0.0f;
    glm::mat4 Model{1.0f};
  };

  /// Notes what changed since the last list; true when nothing did.
  bool StoodStill();
  void Merge();
  void Release();

  std::size_t _registrySlot = static_cast<std::size_t>(-1);
  std::vector<Source> _sources;
  std::vector<Piece> _pieces;
  int _stillLists = 0;
  bool _merged = false;
  bool _drawsMerged = false;
};

}  // namespace Tamber::Engine
