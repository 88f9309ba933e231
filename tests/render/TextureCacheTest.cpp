// Textures named by path: a picture whose header claims more than the
// picture limits is drawn white without being decoded.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/PictureLimits.h"
#include "render/CapturedFrame.h"
#include "render/GlTextureCache.h"
#include "tests/render/RenderFixture.h"

namespace tempodash::test {
namespace {

class TextureCacheTest : public RenderTest {};

TEST_F(TextureCacheTest, PictureBeyondTheLimitsIsDrawnWhite) {
  auto png = [&](int width, int height) {
    render::CapturedFrame image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0x80);
    const std::string path = dataDir->str() + "/picture-" + std::to_string(width) + ".png";
    EXPECT_TRUE(image.SavePng(path, nullptr));
    return path;
  };
  render::GlTextureCache cache;
  const std::string fits = png(engine::PictureLimits::kMaxSide, 2);
  const std::string beyond = png(engine::PictureLimits::kMaxSide + 1, 2);
  EXPECT_NE(cache.GetPath(fits), cache.White());
  LogCapture log;
  EXPECT_EQ(cache.GetPath(beyond), cache.White());
  EXPECT_TRUE(log.Contains("drawn white"));
}

}  // namespace
}  // namespace tempodash::test
