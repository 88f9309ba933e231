// A launch with no connection at all: no network, no content server. The
// splash says so and goes on, the menus' no-connection notice only informs
// and closes for the session, and every built-in song plays from the song
// list, with the player never kept from the menus.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Settings.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/web/NetworkReachability.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/MainScene.h"
#include "menus/SongItem.h"
#include "startup/LoadScene.h"
#include "startup/StartScene.h"
#include "tests/journeys/JourneyHost.h"
#include "ui/CheckNetPanel.h"

namespace tempodash::test {
namespace {

using State = GameManager::GameState;

// No network, and nothing at the content server's address.
class Offline {
 public:
  Offline() : savedContent_(Settings::Get().contentUrl), savedProbe_(Settings::Get().connectivityProbeUrl) {
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    Settings::Mutable().contentUrl = "http://127.0.0.1:9";
    Settings::Mutable().connectivityProbeUrl = "";  // the default: the content server
  }
  ~Offline() {
    engine::Network::SetOverride(std::nullopt);
    Settings::Mutable().contentUrl = savedContent_;
    Settings::Mutable().connectivityProbeUrl = savedProbe_;
  }

 private:
  std::string savedContent_, savedProbe_;
};

// The first object below `root` (or `root` itself) for which `match` holds.
const engine::GameObject* FindBelow(const engine::GameObject* root,
                                    const std::function<bool(const engine::GameObject&)>& match) {
  if (!root) return nullptr;
  if (match(*root)) return root;
  for (size_t i = 0; i < root->childCount(); ++i)
    if (const engine::GameObject* found = FindBelow(root->GetChild(i), match)) return found;
  return nullptr;
}

// The play button of the song list row that shows `song`, if a row does.
const engine::GameObject* PlayButtonOf(const engine::GameObject* list, const std::string& song) {
  const engine::GameObject* row = FindBelow(list, [&](const engine::GameObject& o) {
    auto* item = o.GetComponent<SongItem>();
    return item && o.activeInHierarchy() && item->curSong && !item->curSong->isAd && item->curSong->SongName() == song;
  });
  const engine::GameObject* play = FindBelow(row, [](const engine::GameObject& o) { return o.name() == "btnPlay"; });
  return play;
}

std::vector<std::string> BuiltInSongs() {
  std::vector<std::string> names;
  for (const auto& song : DataManager::Instance()->SongDataList()) {
    const std::string& n = song->SongName();
    if (engine::Resources::Exists("Level/" + n + "-hard") && engine::Resources::Exists("Musics/" + n))
      names.push_back(n);
  }
  return names;
}

TEST(OfflineJourney, EveryBuiltInSongPlaysAndTheNoticeNeverLocksThePlayerOut) {
  Offline offline;
  JourneyHost j;
  PlayerLocalData::InitData();
  PlayerLocalData::SetAcceptProctol(1);
  PlayerLocalData::SetIsFirstPlay(false);
  PlayerLocalData::SetDailyTime(DateTime::Now());  // today's gift is taken: nothing covers the home view
  j.Launch();

  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::TIP); }, 0.5f));
  EXPECT_EQ(j.host().Text("UIManager/TipPanel/bg/Text"), LoadScene::kNoNetworkTip);
  ASSERT_TRUE(j.UntilReal([&] { return j.Shown(UIType::MAIN); }, 15000));
  EXPECT_EQ(j.Scene(), MainScene::kName);

  // The watcher's failed probes bring the notice; OK closes it for the session.
  ASSERT_TRUE(j.UntilReal([&] { return j.Shown(UIType::CHECKNET); }, 20000));
  EXPECT_EQ(j.host().Text("UIManager/CheckNetPanel/bg/Note"), CheckNetPanel::kBuiltInNote);
  ASSERT_TRUE(j.Tap("UIManager/CheckNetPanel/bg/btnOk"));
  EXPECT_FALSE(j.Shown(UIType::CHECKNET));

  // Every built-in song, one after the other, from its row of the song list.
  const std::vector<std::string> songs = BuiltInSongs();
  ASSERT_GE(songs.size(), 6u);
  for (const std::string& song : songs) {
    SCOPED_TRACE(song);
    ASSERT_TRUE(j.Shown(UIType::MAIN));
    EXPECT_FALSE(j.Shown(UIType::CHECKNET)) << "closed for the session";
    const engine::GameObject* play = PlayButtonOf(j.host().Find("UIManager/MainView"), song);
    ASSERT_TRUE(play) << "a row shows the song";
    // The wheel brings a row scrolled out of sight back under the finger.
    for (int i = 0; i < 200 && !j.Reachable(*play); ++i) {
      auto* list = play->GetComponentInParent<engine::ScrollRect>();
      ASSERT_TRUE(list);
      auto* viewport = list->viewport() ? list->viewport() : engine::RectTransform::Of(list->gameObject());
      engine::EventSystem::Get().Scroll(viewport->ScreenRect().center(), {0.0f, -0.5f});
      j.Frames(1);
      play = PlayButtonOf(j.host().Find("UIManager/MainView"), song);
      ASSERT_TRUE(play) << "a row shows the song";
    }
    ASSERT_TRUE(j.Tap(*play));
    ASSERT_TRUE(j.Until([&] { return j.game() && !j.game()->PathList.empty(); }, 6.0f))
        << "the loading screen plays it";
    EXPECT_EQ(j.Scene(), GameScene::kName);
    EXPECT_EQ(j.game()->CurrentSong.SongName(), song);
    j.DragRoad();
    ASSERT_TRUE(j.Until([&] { return j.game()->gameState == State::Play; }, 3.0f));
    j.Frames(60 * 3);
    EXPECT_EQ(j.game()->gameState, State::Play) << "the music and the road run offline";
    // Paused, then home.
    ASSERT_TRUE(j.Tap(*j.game()->btnPause->gameObject()));
    ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::SETTING); }, 1.0f));
    j.Frames(30);
    ASSERT_TRUE(j.Tap("UIManager/SetPanel/bg/homeBtn"));
    ASSERT_TRUE(j.Until([&] { return j.Scene() == MainScene::kName && j.Shown(UIType::MAIN); }, 5.0f));
    j.Frames(60 * 2);
  }
}

}  // namespace
}  // namespace tempodash::test
