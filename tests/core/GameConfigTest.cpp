/*
 * Points the persistent data folder at a temporary directory, then checks the paths built from it
 * and the material names chosen by car number.
 */
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "engine/io/Application.h"

#include "tests/support/TestEnvironment.h"

using namespace tempodash;

TEST(GameConfig, PathsAndCarMaterials) {
  test::TempDir dir;
  engine::Application::SetPersistentDataPath(dir.path());
  EXPECT_EQ(GameConfig::songLevelPatch(), dir.str() + "/Level/");
  EXPECT_EQ(GameConfig::auditionLocalSongURL().back(), '/');
  EXPECT_EQ(GameConfig::songlistPatch(), dir.str() + "/GameData/SongList_v2.json");
  EXPECT_EQ(GameConfig::CarMaterialName(1), "Free_Car_Texture_Atlas_Lights");
  EXPECT_EQ(GameConfig::CarMaterialName(5), "Car4_1");
  EXPECT_EQ(GameConfig::CarMaterialName(12), "Car12_3");
  // Car 12 still has a material and 13 has none, which shows as an empty name.
  EXPECT_EQ(GameConfig::CarMaterialName(13), "");
  EXPECT_TRUE(GameConfig::versionURL().ends_with("/TempoDash/conf/version_v2.json"));
}
