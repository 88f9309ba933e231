// Generated pictures: painted only when a screen first asks for them, and
// kept on disk so the next launch reads them instead of painting again.
#include <gtest/gtest.h>

#include "engine/io/FileUtil.h"
#include "engine/io/PictureCache.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TestEnvironment.h"

using namespace engine;

namespace {

class PictureCacheTest : public tempodash::test::EngineTest {
 protected:
  void TearDown() override {
    Sprites::Unregister(kName);
    EngineTest::TearDown();
  }
  static constexpr const char* kName = "Test/badge";
  // A launch registering the badge, drawn in `shade`; counts its paintings.
  void Register(int version, uint8_t shade = 200) {
    PictureCache::RegisterSprite(kName, {30, 20}, version, [this, shade] {
      ++painted;
      auto t = std::make_shared<Texture>();
      t->width = 3;
      t->height = 2;
      t->pixels.assign(3 * 2 * 4, shade);
      return t;
    });
  }
  int painted = 0;
};

TEST_F(PictureCacheTest, APictureIsPaintedOnFirstUseOnlyAndKeptForTheNextLaunch) {
  Register(1);
  EXPECT_TRUE(Sprites::Exists(kName));
  EXPECT_EQ(painted, 0) << "registering and asking whether it exists draws nothing";
  std::optional<Sprite> s = Sprites::Find(kName);
  ASSERT_TRUE(s && s->texture);
  EXPECT_EQ(s->size, glm::vec2(30, 20));
  EXPECT_EQ(s->texture->pixels.front(), 200);
  Sprites::Find(kName);
  EXPECT_EQ(painted, 1);

  Register(1, 50);  // the next launch: the stored picture comes back as painted then
  s = Sprites::Find(kName);
  EXPECT_EQ(painted, 1);
  ASSERT_TRUE(s && s->texture);
  EXPECT_EQ(s->texture->width, 3);
  EXPECT_EQ(s->texture->pixels, std::vector<uint8_t>(24, 200));
}

TEST_F(PictureCacheTest, ANewDrawingOrADamagedFileIsPaintedAgain) {
  Register(1);
  Sprites::Find(kName);
  Register(2, 90);  // the drawing changed
  EXPECT_EQ(Sprites::Find(kName)->texture->pixels.front(), 90);
  EXPECT_EQ(painted, 2);

  const std::string file = PictureCache::FileOf(std::string(kName) + "@2");
  for (const std::string& damage : {std::string("TDPX\x03"), std::string(), std::string(40, 'x')}) {
    ASSERT_TRUE(FileUtil::WriteAtomic(file, damage));
    Register(2, 90);
    const int before = painted;
    std::optional<Sprite> s = Sprites::Find(kName);
    ASSERT_TRUE(s && s->texture);
    EXPECT_EQ(s->texture->pixels, std::vector<uint8_t>(24, 90));
    EXPECT_EQ(painted, before + 1);
    EXPECT_GT(FileUtil::ReadAll(file)->size(), 24u) << "rewritten whole";
  }
}

}  // namespace
