// A song whose level in the data folder cannot make a road: the player who
// presses PLAY goes through the loading screen, is told, and is back on the
// main view, never left in a run with no road.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/AESUtils.h"
#include "core/ContentServer.h"
#include "core/DateTime.h"
#include "core/GameConfig.h"
#include "core/GameStrings.h"
#include "core/JsonText.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/DownLoadPanel.h"
#include "menus/MainScene.h"
#include "tests/journeys/JourneyHost.h"
#include "ui/TipPanel.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

void WriteDataFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << AESUtils::AESEncrypt(text, GameConfig::aesKey());
}

// The song list as downloaded: the first built-in song's record under a name
// nothing is built in for, its audio stored beside the record, and its level
// files stored too, the terrain without a single row.
std::string StoreSongWithAnEmptyTerrain() {
  const std::string name = "Hollow";
  Json list;
  DataManager::LoadConfigDataFromLocal(GameConfig::songlistLocalPatch, [&](const Json& document, bool ok) {
    if (ok) list = document;
  });
  EXPECT_TRUE(list.is_array() && !list.empty());
  if (!list.is_array() || list.empty()) return name;
  Json& first = list[0];
  const std::string builtIn = SongData(first).SongName();
  if (first.is_array()) first[1] = name;
  else std::next(first.begin()).value() = name;
  WriteDataFile(GameConfig::songlistPatch(), list.dump());
  const auto audio = engine::Resources::FilePath("Musics/" + builtIn);
  EXPECT_TRUE(audio);
  if (audio) fs::copy_file(*audio, engine::Application::persistentDataPath() + "/" + name + ".mp3");
  WriteDataFile(ContentServer::NoteFileDevicePath(name), "[]");
  WriteDataFile(ContentServer::TerrainFileDevicePath(name), "[]");
  return name;
}

TEST(RefusedLevelJourney, AnUnusableLevelTellsThePlayerAndLeavesThemOnTheMainView) {
  JourneyHost j;
  const std::string song = StoreSongWithAnEmptyTerrain();
  j.Launch();
  // A returning player: past the first song, today's gift taken.
  PlayerLocalData::SetIsFirstPlay(false);
  PlayerLocalData::SetDailyTime(DateTime::Now());
  // The terms accepted, then the splash's start button, each pressed as soon as it answers.
  int frame = 0;
  ASSERT_TRUE(j.Until(
      [&] {
        if (j.Scene() == MainScene::kName && j.Shown(UIType::MAIN)) return true;
        if (++frame % 30 != 0) return false;
        if (j.Shown(UIType::PROTOCOl)) j.Tap("UIManager/ProtocolPanel/bg/AcceptBtn");
        else j.Tap("UIManager/LoginPanel/startBtn");
        return false;
      },
      20.0f));
  j.Frames(30);

  ASSERT_TRUE(j.Tap("UIManager/MainView/buttom/playBtn"));
  ASSERT_TRUE(j.Shown(UIType::DOWNLOAD)) << "the loading screen";
  EXPECT_EQ(UIManager::Instance()->GetPanel<DownLoadPanel>(UIType::DOWNLOAD)->curSong().SongName(), song);
  bool reachedGameScene = false;
  ASSERT_TRUE(j.Until(
      [&] {
        reachedGameScene = reachedGameScene || j.Scene() == GameScene::kName;
        return reachedGameScene && j.Scene() == MainScene::kName;
      },
      15.0f))
      << "the game scene was left again";
  EXPECT_EQ(GameManager::Instance(), nullptr) << "no run is left behind";
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::TIP); }, 2.0f));
  auto* tip = dynamic_cast<TipPanel*>(UIManager::Instance()->GetPanel(UIType::TIP));
  ASSERT_TRUE(tip && tip->tipText());
  EXPECT_EQ(tip->tipText()->text(), GameStrings::levelUnusable);
  EXPECT_TRUE(j.Shown(UIType::MAIN));
  EXPECT_FALSE(j.Shown(UIType::DOWNLOAD));

  // The main view answers again.
  j.Frames(240);
  EXPECT_FALSE(j.Shown(UIType::TIP)) << "the tip goes by itself";
  ASSERT_TRUE(j.Tap("UIManager/MainView/buttom/playBtn"));
  EXPECT_TRUE(j.Shown(UIType::DOWNLOAD)) << song << " can be tried again";
}

}  // namespace
}  // namespace tempodash::test
