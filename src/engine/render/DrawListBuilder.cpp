/*
 * Both Build overloads settle on a camera and pass it to Fill, which empties the list and refills
 * it in a fixed order: camera, light, merged batch draws, then the renderers drawn on their own.
 * The first active camera or light its registry yields is the one used. Materials go into the list
 * as plain pointers, so they have to outlive it.
 */
#include "engine/render/DrawListBuilder.h"

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/Scene.h"

namespace Tamber::Engine {

namespace {
const PropertyId BaseColorId = MaterialProperty::ToId(MaterialProperty::BaseColor);
const PropertyId AccentColorId = MaterialProperty::ToId(MaterialProperty::AccentColor);

bool IsActive(const Component& component) { return component.Owner().ActiveInHierarchy(); }

void Fill(Scene& scene, const Camera* camera, DrawList& list) {
  list.Clear();
  if (camera) {
    list.HasCamera = true;
    list.Camera = {camera->ViewMatrix(), camera->ProjectionMatrix(), camera->GetTransform().Position(),
                   camera->Aspect(), camera->Background()};
  } else {
    // A temporary default Camera lends its background; HasCamera stays false, as Clear left it.
    list.Camera.Background = Camera().Background();
  }
  // With no active light, the default LightView that Clear put back stays in the list.
  if (const Light* light = scene.Registry<Light>().First(IsActive))
    list.Light = {glm::normalize(light->Direction()), light->GetColor(), light->Intensity(), light->Ambient()};
  scene.Registry<StaticBatch>().ForEach([&list](StaticBatch& batch) { batch.AddMergedDraws(list); });
  scene.Registry<MeshRenderer>().ForEach([&list](MeshRenderer& renderer) {
    if (!renderer.Enabled() || !renderer.GetMesh() || !renderer.SharedMaterial() || !IsActive(renderer)) return;
    // A merged renderer is left out only while its batch draws merged, since AddMergedDraws has
    // then covered it; otherwise it is drawn here.
    if (renderer.MergedInto() && renderer.MergedInto()->DrawsMerged()) return;
    list.Meshes.push_back({renderer.GetMesh(), renderer.SharedMaterial().get(), renderer.GetTransform().LocalToWorld(),
                           renderer.ResolveColor(BaseColorId), renderer.ResolveColor(AccentColorId),
                           renderer.ShadowRadius(), renderer.ShadowHole(), renderer.CheckerShade()});
  });
}
}  // namespace

void DrawListBuilder::Build(Scene& scene, DrawList& list) {
  Fill(scene, scene.Registry<Camera>().First(IsActive), list);
}

void DrawListBuilder::Build(Scene& scene, const Camera& camera, DrawList& list) { Fill(scene, &camera, list); }

}  // namespace Tamber::Engine
