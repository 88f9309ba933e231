/*
 * Folds what a camera's picture depends on into one 64-bit hash, so that equal keys can stand for
 * equal pictures. Of feeds in the target, the camera, the scene-wide settings and then both item
 * lists, in a fixed order that affects the result. Anything new that changes the picture has to be
 * added there, or a stale picture would be kept.
 */
#include "render/PictureKey.h"

#include <cstring>

#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/RenderTexture.h"

namespace render {

namespace {

// FNV-1a over the bytes of each value.
class Hash {
 public:
  // Hashes the raw bytes, so T must be trivially copyable and free of padding, whose contents
  // could differ between equal values.
  template <typename T>
  Hash& Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
    return *this;
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

void AddCameraTexture(Hash& h, const engine::TexturePtr& texture) {
  // A picture that shows another camera's picture changes when that one is drawn.
  if (texture && texture->renderTarget)
    h.Add(texture.get()).Add(static_cast<const engine::RenderTexture&>(*texture).drawnFrames);
}

void AddItems(Hash& h, const std::vector<DrawItem>& items) {
  const engine::Material* last = nullptr;
  // The count marks where a list ends, so an item moving from the opaque to the blended list
  // changes the key.
  h.Add(items.size());
  for (const DrawItem& item : items) {
    h.Add(item.mesh).Add(item.mesh->revision).Add(item.mesh->positions.size()).Add(item.mesh->indices.size());
    h.Add(item.material).Add(item.material->revision()).Add(item.model);
    // Neighbouring items with the same material need their textures looked at only once.
    if (item.material != last) {
      AddCameraTexture(h, item.material->GetTexture("_BaseMap"));
      AddCameraTexture(h, item.material->GetTexture("_EmissionMap"));
      last = item.material;
    }
  }
}

}  // namespace

uint64_t PictureKey::Of(const DrawList& list, const engine::Camera& camera, GLuint framebuffer, int width, int height) {
  using RS = engine::RenderSettings;
  Hash h;
  h.Add(framebuffer).Add(width).Add(height).Add(&camera);
  h.Add(list.view).Add(list.projection).Add(list.cameraPosition);
  h.Add(camera.clearFlags()).Add(camera.backgroundColor());
  const engine::MaterialPtr& sky = RS::skybox();
  h.Add(sky.get()).Add(sky ? sky->revision() : 0);
  h.Add(RS::fog()).Add(RS::fogColor()).Add(RS::fogStartDistance()).Add(RS::fogEndDistance());
  h.Add(RS::ambientLight()).Add(RS::sunDirection()).Add(RS::sunColor());
  AddItems(h, list.opaque);
  AddItems(h, list.blended);
  return h.value();
}

}  // namespace render
