/*
 * Swaps a set of renderers for merged meshes while they hold still. SetSources claims the
 * renderers, and each call of AddMergedDraws then compares them with what was last noted. A
 * difference drops the pieces and restarts the count; enough unchanged lists in a row lead to
 * Merge, which groups the drawn sources and bakes one piece per group. While pieces exist they are
 * added to each list, and _drawsMerged tells whether that happened in the latest one.
 */
#include "engine/render/StaticBatch.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace Tamber::Engine {

namespace {
const PropertyId BaseColorId = MaterialProperty::ToId(MaterialProperty::BaseColor);
const PropertyId AccentColorId = MaterialProperty::ToId(MaterialProperty::AccentColor);

// Merge follows the mesh and material pointers without further checks, so it relies on this test.
bool IsDrawn(const MeshRenderer& r) {
  return r.Enabled() && r.GetMesh() && r.SharedMaterial() && r.Owner().ActiveInHierarchy();
}

/// Triangles of one merged mesh, gathered in world space before they are centred.
struct Gathering {
  std::shared_ptr<Material> SharedMaterial;
  // Borrowed from the group's first renderer for the length of Merge; the finished piece takes a
  // copy.
  const PropertyBlock* Overrides = nullptr;
  float Shade = 0.0f;
  std::vector<Vertex> Vertices;
  std::vector<std::uint32_t> Indices;
};

void AppendMoved(Gathering& into, const Mesh& mesh, const glm::mat4& model) {
  // The mesh's indices count from its own first vertex: with 24 vertices gathered already, its
  // index 0 becomes 24.
  const auto first = static_cast<std::uint32_t>(into.Vertices.size());
  // Under an uneven scale the model matrix itself would tilt normals off their faces; the inverse
  // transpose keeps them perpendicular.
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
  for (Vertex v : mesh.Vertices()) {
    v.Position = Vec3(model * glm::vec4(v.Position, 1.0f));
    v.Normal = glm::normalize(normals * v.Normal);
    into.Vertices.push_back(v);
  }
  // A mirroring pose turns the faces' winding round; turn it back.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
  const std::vector<std::uint32_t>& indices = mesh.Indices();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    // Swapping the last two corners reverses a triangle: 0, 1, 2 is stored as 0, 2, 1.
    into.Indices.push_back(first + indices[i]);
    into.Indices.push_back(first + indices[mirrored ? i + 2 : i + 1]);
    into.Indices.push_back(first + indices[mirrored ? i + 1 : i + 2]);
  }
}
}  // namespace

void StaticBatch::Awake() { Owner().GetScene().Registry<StaticBatch>().Add(*this, _registrySlot); }

void StaticBatch::OnDestroy() {
  // Lets go of the sources first, so that none keeps a pointer to a destroyed batch.
  SetSources({});
  Owner().GetScene().Registry<StaticBatch>().Remove(_registrySlot);
}

void StaticBatch::SetSources(const std::vector<MeshRenderer*>& sources) {
  // A renderer that another batch has claimed since keeps that claim.
  for (Source& source : _sources)
    if (MeshRenderer* r = source.Renderer.Get(); r && r->MergedInto() == this) r->SetMergedInto(nullptr);
  _sources.clear();
  for (MeshRenderer* r : sources) {
    if (!r || r->ShadowRadius() > 0.0f) continue;
    r->SetMergedInto(this);
    _sources.push_back({*r, {}});
  }
  Release();
  StoodStill();  // notes how each source stands now
  _stillLists = 0;
}

bool StaticBatch::StoodStill() {
  bool still = true;
  // The loop goes on past the first difference so that every source is noted; one skipped here
  // would count as changed in the next list too.
  for (Source& source : _sources) {
    const MeshRenderer* r = source.Renderer.Get();
    Seen& last = source.Last;
    if (!r) {
      // A vanished source matters only if it was being drawn. Clearing its note makes this count
      // as one change, not one per list.
      still = still && !last.Drawn;
      last = {};
      continue;
    }
    const bool drawn = IsDrawn(*r);
    const std::uint64_t pose = r->GetTransform().WorldPoseStamp();
    // The noted mesh and material pointers are only compared, never followed, so they need not
    // keep their objects alive.
    if (drawn == last.Drawn && pose == last.Pose && r->GetMesh().get() == last.MeshUsed &&
        r->SharedMaterial().get() == last.MaterialUsed && r->Overrides() == last.Overrides)
      continue;
    still = false;
    last.Drawn = drawn;
    last.Pose = pose;
    last.MeshUsed = r->GetMesh().get();
    last.MaterialUsed = r->SharedMaterial().get();
    last.Overrides = r->Overrides();  // reuses the copy's storage: no allocation once grown
  }
  return still;
}

bool StaticBatch::AddMergedDraws(DrawList& list) {
  _drawsMerged = false;
  if (!Owner().ActiveInHierarchy()) return false;
  if (!StoodStill()) {
    Release();
    _stillLists = 0;
    return false;
  }
  if (!_merged) {
    // With SettleLists at 2, the first unchanged list returns false here and the second merges and
    // draws the pieces at once.
    if (++_stillLists < SettleLists) return false;
    Merge();
  }
  for (const Piece& piece : _pieces) {
    const Material& material = *piece.SharedMaterial;
    // Colours are resolved for each list, so a new base or accent colour on the shared material
    // shows without merging again.
    list.Meshes.push_back({piece.Merged, &material, piece.Model, piece.Overrides.Resolve(BaseColorId, material),
                           piece.Overrides.Resolve(AccentColorId, material), 0.0f, 0.0f, piece.Shade});
  }
  _drawsMerged = true;
  return true;
}

void StaticBatch::Merge() {
  std::vector<Gathering> gathered;
  for (const Source& source : _sources) {
    const MeshRenderer* r = source.Renderer.Get();
    if (!r || !IsDrawn(*r)) continue;
    const float shade = r->CheckerShade();
    auto group = std::find_if(gathered.begin(), gathered.end(), [&](const Gathering& g) {
      return g.SharedMaterial == r->SharedMaterial() && *g.Overrides == r->Overrides() && g.Shade == shade;
    });
    if (group == gathered.end()) {
      gathered.push_back({r->SharedMaterial(), &r->Overrides(), shade, {}, {}});
      group = std::prev(gathered.end());
    }
    AppendMoved(*group, *r->GetMesh(), r->GetTransform().LocalToWorld());
  }
  _pieces.clear();
  for (Gathering& g : gathered) {
    // A group whose meshes hold no vertices has no first position to start the bounds from.
    if (g.Vertices.empty()) continue;
    // Each piece stands at the middle of what it covers, so that ordering draws by their
    // distance from the eye still means something.
    Vec3 low = g.Vertices.front().Position, high = low;
    for (const Vertex& v : g.Vertices) low = glm::min(low, v.Position), high = glm::max(high, v.Position);
    const Vec3 centre = 0.5f * (low + high);
    // Model adds the centre back: with x from -3 to 5 the centre is 1, so a vertex at 5 is stored
    // as 4 and drawn at 5.
    for (Vertex& v : g.Vertices) v.Position -= centre;
    auto merged =
        std::make_shared<const Mesh>("merged " + g.SharedMaterial->Name(), std::move(g.Vertices), std::move(g.Indices));
    _pieces.push_back(
        {std::move(merged), g.SharedMaterial, *g.Overrides, g.Shade, glm::translate(glm::mat4(1.0f), centre)});
  }
  _merged = true;
}

void StaticBatch::Release() {
  _pieces.clear();
  _merged = false;
  _drawsMerged = false;
}

}  // namespace Tamber::Engine
