/*
 * Gathers what a camera sees into a draw list by walking object trees depth first. Collect picks
 * the roots and hands them to CollectRoots, which runs Begin, one Visit per root and Finish. Visit
 * carries the world matrix down, culls each mesh by its cached bounds and adds one item per
 * material. The bounds cache outlives the frame, while the last-mesh shortcut is reset by Begin.
 */
#include "render/SceneCollector.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/Scene.h"

namespace render {

struct SceneCollector::Walk {
  Frustum frustum;
  glm::mat4 view;
  DrawList* out;
};

const Bounds& SceneCollector::MeshBounds(const engine::MeshPtr& mesh) {
  // A new mesh gets an empty entry here, whose weak handle fails the test below and so has it
  // filled. References into an unordered_map survive rehashing, so lastBounds_ stays valid while
  // more meshes are added.
  CachedBounds& entry = bounds_[mesh.get()];
  // A freed mesh's address may come back for a new one: the weak handle tells them apart.
  if (entry.mesh.lock() != mesh || entry.revision != mesh->revision || entry.vertices != mesh->positions.size()) {
    entry.mesh = mesh;
    entry.revision = mesh->revision;
    entry.vertices = mesh->positions.size();
    entry.bounds = Bounds{};
    for (const glm::vec3& p : mesh->positions) entry.bounds.Add(p);
  }
  return entry.bounds;
}

void SceneCollector::Begin(const engine::Camera& camera, float aspect, DrawList& out) {
  out.Clear();
  // Clearing the list may free meshes it kept alive, so a remembered address could now belong to
  // another mesh.
  lastMesh_ = nullptr;
  lastBounds_ = nullptr;
  out.view = camera.worldToCameraMatrix();
  out.projection = camera.projectionMatrix(aspect);
  out.cameraPosition = camera.transform().position();
}

void SceneCollector::Finish(DrawList& out) {
  out.Sort();
  // Forget bounds of meshes that are gone, now and then.
  if (++framesSinceSweep_ >= 300) {
    framesSinceSweep_ = 0;
    // Runs after the walk, when lastBounds_ is no longer read; Begin resets it before the next
    // one.
    std::erase_if(bounds_, [](const auto& kv) { return kv.second.mesh.expired(); });
  }
}

void SceneCollector::Collect(const engine::Camera& camera, float aspect, DrawList& out,
                             const std::vector<const engine::GameObject*>& skipped) {
  std::vector<const engine::GameObject*> roots;
  if (const engine::GameObject* own = camera.root()) {
    roots.push_back(own);
  } else if (engine::Engine* engine = engine::Engine::Instance()) {
    for (engine::Scene* scene : {&engine->Scenes().ActiveScene(), &engine->Scenes().PersistentScene()})
      for (const auto& root : scene->roots())
        if (std::find(skipped.begin(), skipped.end(), root.get()) == skipped.end()) roots.push_back(root.get());
  }
  CollectRoots(roots, camera, aspect, out);
}

void SceneCollector::CollectRoots(const std::vector<const engine::GameObject*>& roots, const engine::Camera& camera,
                                  float aspect, DrawList& out) {
  Begin(camera, aspect, out);
  // Begin must have filled in the matrices by now. Their product gives the frustum in world space,
  // so bounds are tested with the model matrix alone.
  Walk walk{Frustum(out.projection * out.view), out.view, &out};
  for (const engine::GameObject* root : roots) Visit(*root, glm::mat4(1.0f), walk);
  Finish(out);
}

void SceneCollector::Visit(const engine::GameObject& object, const glm::mat4& parent, Walk& walk) {
  // Returning here drops the whole subtree, so children of an inactive object are not drawn
  // either.
  if (!object.activeSelf() || object.destroyed()) return;
  glm::mat4 model = parent * object.transform().localMatrix();
  for (const auto& component : object.components()) {
    auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get());
    if (!renderer || !renderer->enabled() || !renderer->IsAlive()) continue;
    // Counted before the checks below, so renderers without a mesh or materials are included.
    ++walk.out->visited;
    engine::MeshPtr mesh = renderer->mesh();
    if (!mesh || mesh->indices.empty() || renderer->materials.empty()) continue;
    if (mesh.get() != lastMesh_) {
      lastBounds_ = &MeshBounds(mesh);
      lastMesh_ = mesh.get();
    }
    const Bounds& bounds = *lastBounds_;
    if (!walk.frustum.Intersects(bounds, model)) {
      ++walk.out->culled;
      continue;
    }
    glm::vec3 centre = glm::vec3(walk.view * model * glm::vec4(bounds.center(), 1.0f));
    // Each material draws the whole mesh, as in the usual engines when an
    // object lists more materials than its mesh has parts.
    auto meshIndex = static_cast<uint32_t>(walk.out->meshes.size());
    for (const engine::MaterialPtr& material : renderer->materials) {
      if (!material) continue;
      // The depth is the distance in front of the camera of the bounds' centre: a view-space z of
      // -12 gives 12.
      DrawItem item{mesh.get(), meshIndex, material.get(), model, -centre.z};
      if (material->blendMode() == engine::Material::BlendMode::Opaque) walk.out->opaque.push_back(item);
      else walk.out->blended.push_back(item);
    }
    // Items hold a bare mesh pointer; this shared one keeps it valid for as long as the list does.
    // The move comes last because the loop still reads the mesh.
    walk.out->meshes.push_back(std::move(mesh));
  }
  for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.GetChild(i), model, walk);
}

}  // namespace render
