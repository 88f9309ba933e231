// A returning player's launch against a content server (a real local web
// server) that is slow with its version file. The splash lasts at least
// 2.5 s and waits up to about 5 s for the answer; an answer that comes later
// still counts: the update tip shows over the main view and the changed song
// list is fetched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AESUtils.h"
#include "core/ContentServer.h"
#include "core/DateTime.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/MD5Utils.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"
#include "menus/MainScene.h"
#include "startup/LoadScene.h"
#include "startup/StartScene.h"
#include "tests/journeys/JourneyHost.h"
#include "tests/support/LocalContentServer.h"

namespace tempodash::test {
namespace {

struct SlowServerCase {
  const char* name;
  int answerMs;  // the version file's answer comes this late
  float mainFrom, mainTo;  // when the main view comes, in seconds after launch
  bool tipOverSplash;  // the update tip shows while the splash is still up
};

class ReturningPlayerJourney : public ::testing::TestWithParam<SlowServerCase> {};

TEST_P(ReturningPlayerJourney, TheSplashWaitsItsTimeAndTheVersionAnswerIsUsed) {
  const SlowServerCase& c = GetParam();
  LocalContentServer server;
  JourneyHost j;

  // What the device holds: the built-in song list, stored by an earlier launch.
  const auto builtIn = engine::Resources::FilePath(GameConfig::songlistLocalPatch);
  ASSERT_TRUE(builtIn);
  const std::string stored = engine::FileUtil::ReadAll(*builtIn).value_or("");
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(GameConfig::songlistPatch(), stored));
  // The server's list has changed since (one song fewer), and it asks for an update.
  Json songs = DataManager::DecryptDocument(stored);
  songs.erase(songs.end() - 1);
  const std::string fresh = AESUtils::AESEncrypt(songs.dump(), GameConfig::aesKey());
  server.Serve(ContentServer::kSongListPath, {fresh});
  server.Serve(ContentServer::kDailySongListPath, {"[]"});
  const std::string version = R"({"version":"9.9.9","md5":")" + MD5Utils::GetMD5HashFromBytes(fresh) +
                              R"(","dailysongmd5":"","update":"true"})";
  ServedFile slow{version};
  slow.stallAfter = 0;
  slow.stallMs = c.answerMs;
  server.Serve(ContentServer::kVersionPath, slow);

  PlayerLocalData::InitData();
  PlayerLocalData::SetAcceptProctol(1);
  PlayerLocalData::SetIsFirstPlay(false);
  PlayerLocalData::SetDailyTime(DateTime::Now());  // today's gift is taken: nothing covers the home view
  j.Launch();
  EXPECT_EQ(j.Scene(), StartScene::kName);
  EXPECT_FALSE(j.Shown(UIType::PROTOCOl));
  EXPECT_TRUE(j.host().IsVisible("UIManager/LoginPanel"));

  // The launch in real time: when the update tip and the main view first show.
  float tipAt = -1.0f, mainAt = -1.0f;
  const std::string tipText = "UIManager/TipPanel/bg/Text";
  j.UntilPaced(
      [&] {
        if (tipAt < 0 && j.Shown(UIType::TIP) && j.host().Text(tipText) == LoadScene::kUpdateTip) tipAt = j.Seconds();
        if (mainAt < 0 && j.Shown(UIType::MAIN) && j.Scene() == MainScene::kName) mainAt = j.Seconds();
        return tipAt >= 0 && mainAt >= 0;
      },
      c.answerMs / 1000.0f + 3.0f);

  EXPECT_GE(mainAt, c.mainFrom) << "the splash shows its time (main view at " << mainAt << " s)";
  EXPECT_LE(mainAt, c.mainTo);
  ASSERT_GE(tipAt, 0.0f) << "the answer is used, however late";
  EXPECT_GE(tipAt, c.answerMs / 1000.0f - 0.1f);
  EXPECT_EQ(tipAt < mainAt, c.tipOverSplash) << "tip at " << tipAt << " s, main view at " << mainAt << " s";
  j.Frames(30);  // the main view's pop-in
  EXPECT_TRUE(j.host().IsVisible("UIManager/MainView"));
  EXPECT_FALSE(j.host().Find("UIManager/LoginPanel")) << "the splash is gone";

  // The answer's refresh: the changed list is fetched and the answer kept.
  ASSERT_TRUE(j.UntilReal([&] { return engine::FileUtil::ReadAll(GameConfig::songlistPatch()).value_or("") == fresh; }))
      << "the changed song list replaces the stored one";
  EXPECT_EQ(server.Gets(ContentServer::kSongListPath), 1);
  EXPECT_EQ(engine::FileUtil::ReadAll(GameConfig::versionPatch()).value_or(""), version);
  EXPECT_EQ(j.Scene(), MainScene::kName);
}

INSTANTIATE_TEST_SUITE_P(SlowServer, ReturningPlayerJourney,
                         ::testing::Values(
                             // Answered within the splash: the main view comes when the 2.5 s are up.
                             SlowServerCase{"AnswerAfter2s", 2000, 2.5f, 3.2f, true},
                             // Too late for the splash: entry gives up at 5 s, the answer still counts after.
                             SlowServerCase{"AnswerAfter6s", 6000, 5.0f, 5.7f, false}),
                         [](const ::testing::TestParamInfo<SlowServerCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace tempodash::test
