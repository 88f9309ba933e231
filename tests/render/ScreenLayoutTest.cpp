// Every screen of the game staged as a player meets it, at the wide and the
// tall window, and its laid-out texts measured: no two texts over each other,
// none cut by the box it sits on or by the screen, none too small to read.
// With TEMPODASH_SCREENS_DIR set, each screen is also kept there as a
// half-size PNG (the README's gallery is made this way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ads/PromoManager.h"
#include "core/DateTime.h"
#include "core/Settings.h"
#include "data/BattleManager.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "data/RankManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/util/Random.h"
#include "level/GameManager.h"
#include "level/NoteData.h"
#include "level/NoteType.h"
#include "menus/DownLoadPanel.h"
#include "menus/MainScene.h"
#include "menus/PracticePanel.h"
#include "menus/SettingPanel.h"
#include "progress/RankPanel.h"
#include "progress/RatePanel.h"
#include "tests/render/PanelRenderFixture.h"
#include "tests/render/SongListStage.h"
#include "tests/render/TextLayoutAudit.h"
#include "tests/support/StraightRun.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

// The promotion server's art as an earlier launch left it in the cache, so
// the promoted tiles show their apps.
void StagePromotion(GameHost& host) {
  // The art is read from promotion/V2, a sibling of the resources folder, so the stage depends on
  // that folder being laid out beside it.
  const fs::path site = fs::path(Settings::Get().resourcesDir).parent_path() / "promotion" / "V2";
  const fs::path cache = host.dataDir() + PromoManager::kSaveFolder;
  fs::create_directories(cache);
  fs::copy_file(site / "GameAndroid.xml", cache / PromoManager::kXmlFile, fs::copy_options::overwrite_existing);
  // The icon folder drives the loop: each file's stem is taken as the package name, and stem()
  // drops the last extension only, so "a.b.png" gives "a.b" and is cached as "a.b_icon_.bytes".
  // Every icon needs a gif and a banner of the same stem, since copy_file throws when its source
  // is missing.
  for (const auto& entry : fs::directory_iterator(site / "icon")) {
    const std::string pkg = entry.path().stem().string();
    fs::copy_file(entry.path(), cache / (pkg + "_icon_.bytes"), fs::copy_options::overwrite_existing);
    fs::copy_file(site / "gif" / (pkg + ".gif"), cache / (pkg + "_gif_.bytes"), fs::copy_options::overwrite_existing);
    fs::copy_file(site / "banner" / (pkg + ".png"), cache / (pkg + "_banner_.bytes"),
                  fs::copy_options::overwrite_existing);
  }
  // Created only once the cache is filled, so the manager finds the files from its first step on.
  PromoManager::CreateOn(engine::GameObject::Create("SDKManager"));
  host.Step();
}

// `seconds` is game time stepped after the panel opens, so that the audit measures the panel where
// it comes to rest and not in the middle of its entrance.
void Show(GameHost& host, UIType type, float seconds) {
  UIManager::Instance()->ShowPanel(type, true);
  host.StepSeconds(seconds);
}

// A song's leaderboard with its generated rivals.
void ShowLeaderboard(GameHost& host) {
  // The rivals are generated before the panel opens and the song is handed over before any time is
  // stepped, so the rows are there when the layout is measured.
  auto song = std::make_shared<SongData>();
  song->SetSongID(7);
  song->SetLevelID(1007);
  song->SetSongName("Coral Drift");
  RankManager::Instance()->RandomListData(20000, 40000, 7);
  if (auto* panel = UIManager::Instance()->ShowPanel<RankPanel>(UIType::RANK, true)) panel->InitData(song);
  host.StepSeconds(1.0f);
}

// `name` ends up both in the test's name and in the PNG's file name, so it must be unique and hold
// only letters, digits and underscores. `stage` returns void because the ASSERT macros used inside
// the stages need a void function; a failed one leaves the stage at that point.
struct Screen {
  const char* name;
  std::function<void(GameHost&)> stage;
};

// The test parameter is an index into this table, so a new entry is picked up at both window sizes
// without further registration. Each stage starts from the player data that SetUp stores and has
// to advance the host itself, as the test body measures straight after it.
const Screen kScreens[] = {
    {"main",
     [](GameHost& host) {
       // The cached art has to be in place before the scene loads, or the promoted tiles would
       // have nothing to show.
       StagePromotion(host);
       host.engine().Scenes().LoadScene(MainScene::kName);
       host.StepSeconds(1.5f);
     }},
    {"songlist_promoted",
     [](GameHost& host) {
       StagePromotion(host);
       const char* names[] = {"NeonSkyline", "CoralDrift", "EmberRush", "GlacierPulse", "SolarTide", "VelvetOrbit"};
       Json songs = Json::array();
       // Level ids run from 1001 to 1006, in step with the names, because the built-in covers
       // belong to these songs.
       for (int i = 0; i < 6; ++i) songs.push_back(ListSong(1001 + i, names[i]));
       StageSongList(host, {engine::Screen::width, engine::Screen::height}, songs);
       host.StepSeconds(1.6f);
     }},
    {"settings", [](GameHost& host) { Show(host, UIType::SETTING, 0.6f); }},
    {"settings_run",
     [](GameHost& host) {
       // The run form is chosen before time is stepped, so only that form is laid out.
       if (auto* panel = UIManager::Instance()->ShowPanel<SettingPanel>(UIType::SETTING, true))
         panel->SetIsGameing(true);
       host.StepSeconds(0.6f);
     }},
    {"settings_controls",
     [](GameHost& host) {
       Show(host, UIType::SETTING, 0.6f);
       ASSERT_TRUE(host.Tap("UIManager/SetPanel/bg/controlsBtn"));
       host.StepSeconds(0.3f);
     }},
    {"settings_display",
     [](GameHost& host) {
       Show(host, UIType::SETTING, 0.6f);
       ASSERT_TRUE(host.Tap("UIManager/SetPanel/bg/controlsBtn"));
       // The display button is a child of the controls page, so that page has to be opened by the
       // tap before this one.
       ASSERT_TRUE(host.Tap("UIManager/SetPanel/bg/controls/displayBtn"));
       host.StepSeconds(0.3f);
     }},
    {"settings_cloud_save",
     [](GameHost& host) {
       Show(host, UIType::SETTING, 0.6f);
       ASSERT_TRUE(host.Tap("UIManager/SetPanel/bg/menuNote/cloudBtn"));
       host.StepSeconds(0.3f);
     }},
    {"timing", [](GameHost& host) { Show(host, UIType::CALIBRATION, 1.0f); }},
    {"practice",
     [](GameHost& host) {
       ASSERT_TRUE(PracticePanel::Open("NeonSkyline", 132400, [] {}));
       host.StepSeconds(0.6f);
     }},
    {"garage", [](GameHost& host) { Show(host, UIType::THEME_MAIN, 1.0f); }},
    {"garage_tip",
     [](GameHost& host) {
       Show(host, UIType::THEME_MAIN, 1.0f);
       UIManager::Instance()->ShowTip("Not enough coins: play songs or watch a video to earn more", 3.0f, false);
       host.StepSeconds(0.5f);
     }},
    {"tasks", [](GameHost& host) { Show(host, UIType::TASK, 1.0f); }},
    {"challenge", [](GameHost& host) { Show(host, UIType::CHALLENGE, 1.0f); }},
    {"daily_gift", [](GameHost& host) { Show(host, UIType::DAILY, 1.0f); }},
    {"coin_shop", [](GameHost& host) { Show(host, UIType::COINSHOP, 1.0f); }},
    {"energy_shop", [](GameHost& host) { Show(host, UIType::LIFESHOP, 1.0f); }},
    {"chest", [](GameHost& host) { Show(host, UIType::CHESTREWARDS, 1.0f); }},
    {"more_games",
     [](GameHost& host) {
       StagePromotion(host);
       Show(host, UIType::MOREGAME, 1.0f);
     }},
    {"leaderboard", ShowLeaderboard},
    {"leaderboard_world",
     [](GameHost& host) {
       ShowLeaderboard(host);
       ASSERT_TRUE(host.Tap("UIManager/RankPanel/bg/worldTab"));
       host.StepSeconds(0.5f);
     }},
    {"rate",
     [](GameHost& host) {
       if (auto* rate = UIManager::Instance()->ShowPanel<RatePanel>(UIType::RATE, true)) rate->SetIsExit(false);
       // Longer than the three seconds after which the decline text appears, so that text is
       // measured too.
       host.StepSeconds(3.5f);
     }},
    {"exit",
     [](GameHost& host) {
       // Marks the player as having rated, which gives the exit dialog its form without stars.
       PlayerLocalData::SetRate(1);
       if (auto* rate = UIManager::Instance()->ShowPanel<RatePanel>(UIType::RATE, true)) rate->SetIsExit(true);
       host.StepSeconds(0.6f);
     }},
    {"terms", [](GameHost& host) { Show(host, UIType::PROTOCOl, 1.0f); }},
    {"loading",
     [](GameHost& host) {
       if (auto* panel = UIManager::Instance()->ShowPanel<DownLoadPanel>(UIType::DOWNLOAD, true))
         panel->InitData(*DataManager::Instance()->GetAllSongList("normal").front(), "endless");
       // Half a second catches the panel while it is still up. The song is the first of the
       // "normal" list, which must therefore not be empty.
       host.StepSeconds(0.5f);
     }},
    {"run",
     [](GameHost& host) {
       StraightRun::Showcase("normal").Start();
       host.StepSeconds(4.0f);
     }},
    {"revive",
     [](GameHost& host) {
       StraightRun::Showcase("normal").Start();
       // One step lets the started run take hold before the revive panel is laid over it.
       host.Step();
       Show(host, UIType::REVIVE, 1.0f);
     }},
    {"results",
     [](GameHost& host) {
       StagePromotion(host);
       PlayerLocalData::SetRate(1);  // rated already: no rating prompt over the results
       GameManager* game = StraightRun::Showcase("normal").Start();
       // These figures are written after Start and before the panel opens, so the panel reads them
       // and not those of a run just begun.
       game->Star = 3;
       game->Score = 12450;
       game->ExtraCoinNum = 24;
       // A new best over an earlier one, and the figures of a run that missed three of 120 notes.
       game->CurrentSong.SetLevelScore(11200);
       // The counts have to agree with each other: 3 missed and 117 caught make the 120 notes
       // assigned below, and the best combo of 96 fits within the 117 caught.
       game->missCount = 3;
       game->maxCombo = 96;
       game->caughtCount = 117;
       NoteData note;
       note.Type = static_cast<int32_t>(NoteType::Normal);
       note.Time = 600000;  // far past the stage's seconds: counted, never judged
       game->NoteDataList.assign(120, note);
       Show(host, UIType::GAMEOVER, 4.0f);
     }},
    {"match",
     [](GameHost& host) {
       BattleManager::Instance()->Match(false);
       Show(host, UIType::MATCH, 4.0f);
     }},
    {"battle_run",
     [](GameHost& host) {
       // The match is made before the run starts, so the rivals are already seated when the
       // battle's HUD is built.
       BattleManager::Instance()->Match(false);
       StraightRun::Showcase("online").Start();
       host.StepSeconds(4.0f);
     }},
    {"battle_results",
     [](GameHost& host) {
       BattleManager::Instance()->Match(false);
       GameManager* game = StraightRun::Showcase("online").Start();
       // Taken by reference, so the scores land in the manager's own seats and not in a copy.
       auto& seats = BattleManager::Instance()->UserList();
       const int scores[] = {18450, 21300, 9600, 15200};
       // Bounded by both the seats and the four scores. Seat 0 gets 18450, the same as the run's
       // own Score below; against 21300, 9600 and 15200 that is second place.
       for (size_t k = 0; k < seats.size() && k < 4; ++k) seats[k].SetScore(scores[k]);
       game->Score = 18450;
       Show(host, UIType::BATTLEEND, 6.0f);
     }},
};

using Case = std::tuple<size_t, glm::ivec2>;

// Gives each case a game host and renderer of its own at the case's window size, with a fixed
// player and fixed random numbers, so one screen's state can't leak into the next.
class ScreenLayoutTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // The whole settings object is copied before anything is changed, and the changes are made
    // before the host exists, so the game never starts with the real addresses.
    saved = Settings::Get();
    Settings::Mutable().connectivityProbeUrl = "http://127.0.0.1:1/";
    Settings::Mutable().promoUrl = "http://127.0.0.1:9/promo/";  // nothing answers: the cache is all there is
    const glm::ivec2 size = std::get<1>(GetParam());
    host = std::make_unique<GameHost>(size.x, size.y);
    std::string error;
    offscreen = render::OffscreenRenderer::Create(size.x, size.y, 4, &error);
    // A failure here skips the test body, but TearDown still runs, so it has to cope with a
    // renderer that was never made.
    ASSERT_TRUE(offscreen) << error;
    PlayerLocalData::InitData();
    PlayerLocalData::SetIsFirstPlay(false);
    PlayerLocalData::SetDailyTime(DateTime::Now());  // today's gift is taken: nothing covers the main view
    // A seven-digit balance gives the coin counters a wide text to fit.
    PlayerLocalData::SetCoin(1234567);
    PlayerLocalData::SetPlayerStar(42);
    PlayerLocalData::SetBattleGameNumWin(12);
    // A fixed seed makes whatever is drawn from engine::Random come out the same on each run, so a
    // layout fault can be reproduced.
    engine::Random::InitState(11);
  }
  // The order matters: the battle manager's object is destroyed while the host is still alive, the
  // renderer goes before the host, and the settings come back last, when no game is left to act on
  // them.
  void TearDown() override {
    if (BattleManager* b = BattleManager::Instance()) engine::GameObject::DestroyImmediate(b->gameObject());
    offscreen.reset();
    host.reset();
    Settings::Mutable() = saved;
  }
  // Half the frame's size, each pixel the mean of four: small files that still read.
  static render::CapturedFrame Half(const render::CapturedFrame& full) {
    render::CapturedFrame half;
    // Integer division drops the last column or row of an odd size, so 2 * x + 1 and 2 * y + 1
    // below stay inside the full frame.
    half.width = full.width / 2;
    half.height = full.height / 2;
    half.rgba.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) * 4);
    for (int y = 0; y < half.height; ++y)
      for (int x = 0; x < half.width; ++x) {
        // Summed as ints, since four channels of 255 make 1020, too much for a byte.
        glm::ivec4 sum = full.At(2 * x, 2 * y) + full.At(2 * x + 1, 2 * y) + full.At(2 * x, 2 * y + 1) +
                         full.At(2 * x + 1, 2 * y + 1);
        // Adding 2 before dividing by 4 rounds to the nearest value: a sum of 10 gives 3, and 1020
        // gives 255.
        for (int c = 0; c < 4; ++c)
          half.rgba[(static_cast<size_t>(y) * static_cast<size_t>(half.width) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(c)] = static_cast<uint8_t>((sum[c] + 2) / 4);
      }
    return half;
  }

  Settings saved;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<render::OffscreenRenderer> offscreen;
};

TEST_P(ScreenLayoutTest, TextsNeitherOverlapNorRunOutOfTheirBoxes) {
  const Screen& screen = kScreens[std::get<0>(GetParam())];
  screen.stage(*host);
  // ADD_FAILURE doesn't end the test, so every fault of the screen is listed and the picture is
  // still saved for a screen that has some.
  for (const std::string& fault : TextLayoutAudit::Faults()) ADD_FAILURE() << fault;
  if (const char* dir = std::getenv("TEMPODASH_SCREENS_DIR")) {
    const glm::ivec2 size = std::get<1>(GetParam());
    render::CapturedFrame frame =
        offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) { render::UIRenderer::Draw(d, w, h); });
    // For example "main-1280x720.png", so the two shapes of a screen don't overwrite each other.
    const fs::path png = fs::path(dir) / (std::string(screen.name) + "-" + std::to_string(size.x) + "x" +
                                          std::to_string(size.y) + ".png");
    std::string error;
    EXPECT_TRUE(Half(frame).SavePng(png, &error)) << error;
  }
}

// Test names may hold only letters, digits and underscores, hence "main_1280x720" here against the
// hyphen in the PNG's name.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const glm::ivec2 size = std::get<1>(info.param);
  return std::string(kScreens[std::get<0>(info.param)].name) + "_" + std::to_string(size.x) + "x" +
         std::to_string(size.y);
}

// Combine pairs each index with both sizes, so there are twice as many cases as table entries;
// Range leaves out its end, so the last index is still inside the table.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kScreens)),
                                            ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280))),
                         CaseName);

}  // namespace
}  // namespace tempodash::test
