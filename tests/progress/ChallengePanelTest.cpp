// The daily challenge panel: the two one-time rewards on today's song at each
// level of progress, the grade row, the cover (a broken cached picture), the
// preview and the background music around it, and the play button that hands
// the song to the download panel in endless mode.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <vector>

#include "core/AESUtils.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "data/ChallengeManager.h"
#include "data/PlayerLocalData.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Image.h"
#include "menus/DownLoadPanel.h"
#include "progress/ChanllengePanel.h"
#include "tests/data/CatalogueFixture.h"
#include "tests/support/GameHost.h"
#include "ui/SongListArt.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

constexpr const char* kBg = "UIManager/ChallengePanel/bg";
constexpr const char* kCard = "UIManager/ChallengePanel/bg/achieve";

// An empty component that serves as the owner of the event subscription.
struct Listener : engine::Component {};

class ChallengePanelTest : public ::testing::Test {
 protected:
  // Runs after the host member has been constructed, so game objects can be created here. The
  // balance of 100 is the base for the coin sums in the tests, and bgm records each music event in
  // order: true for play, false for pause.
  ChallengePanelTest() {
    PlayerLocalData::InitData();
    PlayerLocalData::SetCoin(100);
    auto* o = engine::GameObject::Create("main");
    listener = o->AddComponent<Listener>();
    EventManager<MainSceneEvent, bool>::AddListener(MainSceneEvent::PayBgm, listener,
                                                    [this](engine::Component*, const bool& on) { bgm.push_back(on); });
  }
  // Drops the daily song lists that some tests place in memory, so that the next test does not
  // read them.
  ~ChallengePanelTest() override { engine::Resources::ClearMemory(); }

  // Half a second of steps lets the panel finish opening before a test taps it or reads its texts.
  ChanllengePanel* Open() {
    auto* panel = UIManager::Instance()->ShowPanel<ChanllengePanel>(UIType::CHALLENGE, true);
    host.StepSeconds(0.5f);
    return panel;
  }
  // Tests change the returned song in place with SetLevelStar and then call RefreshUI, which
  // relies on the panel and the manager sharing the same object.
  static std::shared_ptr<SongData> Today() { return ChallengeManager::Instance()->GetTodaySong(); }
  std::string Card(const std::string& part) const { return std::string(kCard) + "/" + part; }

  GameHost host;
  Listener* listener = nullptr;
  std::vector<bool> bgm;
};

// The balance tells the story: 100 at the start, 120 after the stars reward of 20, 170 after the
// crowns reward of 50. Repeated or early clicks must leave it where it was.
TEST_F(ChallengePanelTest, EachRewardIsOfferedAtItsThresholdAndPaidOnce) {
  auto song = Today();
  ASSERT_NE(song, nullptr);
  ChanllengePanel* panel = Open();

  // No stars yet: the first reward, covered; a tap pays nothing.
  EXPECT_EQ(host.Text(Card("achieveText")), "Achievement(1/2)");
  EXPECT_EQ(host.Text(Card("getCoinText")), "20");
  EXPECT_TRUE(host.IsVisible(Card("getAchiBtn/getAchiImage")));
  // The tap itself succeeds, so the button still receives input while covered; the refusal has to
  // come from the click handler.
  ASSERT_TRUE(host.Tap(Card("getAchiBtn")));
  EXPECT_EQ(PlayerLocalData::Coin(), 100);
  EXPECT_FALSE(ChallengeManager::AcieveHaveGet(ChallengeManager::kThreeStars));

  // Three stars: uncovered; collecting pays 20 and offers the crowns, covered.
  song->SetLevelStar(3);
  panel->RefreshUI();
  EXPECT_FALSE(host.IsVisible(Card("getAchiBtn/getAchiImage")));
  ASSERT_TRUE(host.Tap(Card("getAchiBtn")));
  EXPECT_EQ(PlayerLocalData::Coin(), 120);
  EXPECT_EQ(host.Text("UIManager/TipPanel/bg/Text"), "Got 20 cash.");
  EXPECT_EQ(host.Text(Card("achieveText")), "Achievement(2/2)");
  EXPECT_EQ(host.Text(Card("achieveDecText")), "Got 3 crowns");
  EXPECT_EQ(host.Text(Card("getCoinText")), "50");
  EXPECT_TRUE(host.IsVisible(Card("getAchiBtn/getAchiImage")));
  // The level is still 3 and the offer has already moved on to the crowns, so this click must
  // neither pay the stars reward again nor pay the crowns early.
  panel->AchieveBtnClick();
  EXPECT_EQ(PlayerLocalData::Coin(), 120);

  // Three crowns: 50 once; then everything is done, however often it is tapped or reopened.
  song->SetLevelStar(6);
  panel->RefreshUI();
  panel->AchieveBtnClick();
  // The first click pays the 50 and this second one finds nothing left to collect.
  panel->AchieveBtnClick();
  EXPECT_EQ(PlayerLocalData::Coin(), 170);
  // Hiding and reopening shows that collected rewards are remembered beyond one showing. The
  // earlier panel pointer is used again afterwards, which relies on HidePanel keeping the object
  // alive.
  UIManager::Instance()->HidePanel(UIType::CHALLENGE, false);
  Open();
  panel->AchieveBtnClick();
  EXPECT_EQ(PlayerLocalData::Coin(), 170);
  EXPECT_EQ(host.Text(Card("achieveText")), "Achievement(2/2)");
  EXPECT_EQ(host.Text(Card("achieveDecText")), "");
  EXPECT_TRUE(host.IsVisible(Card("compeletIcon")));
  EXPECT_FALSE(host.IsVisible(Card("getCoinText")));
  EXPECT_FALSE(host.IsVisible(Card("rewardIcon")));
}

// One number holds both scales. Below 3 it counts stars; from 3 on, level - 3 counts crowns, so 5
// gives two crowns and 6 gives three. Level 3 is the turning point: the grade becomes Endless and
// the row starts empty again, although three stars have been earned.
TEST_F(ChallengePanelTest, TheGradeRowShowsStarsThenCrowns) {
  struct Case {
    int level;
    const char* grade;
    // Expected sprites from left to right, matched by index with the panel's gradeObj.
    std::vector<std::string> icons;
  };
  const std::vector<Case> cases = {
      {0, "Normal", {SongListArt::kStarEmpty, SongListArt::kStarEmpty, SongListArt::kStarEmpty}},
      {2, "Normal", {SongListArt::kStar, SongListArt::kStar, SongListArt::kStarEmpty}},
      {3, "Endless", {SongListArt::kStarEmpty, SongListArt::kStarEmpty, SongListArt::kStarEmpty}},
      {5, "Endless", {SongListArt::kStarSecond, SongListArt::kStarSecond, SongListArt::kStarEmpty}},
      {6, "Endless", {SongListArt::kStarSecond, SongListArt::kStarSecond, SongListArt::kStarSecond}},
  };
  auto song = Today();
  ASSERT_NE(song, nullptr);
  ChanllengePanel* panel = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    song->SetLevelStar(c.level);
    panel->RefreshUI();
    EXPECT_EQ(host.Text(std::string(kBg) + "/gradeText"), c.grade);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(panel->gradeObj[i].Get()->GetComponent<engine::Image>()->sprite(), c.icons[i]) << i;
    // The two skeletons exclude each other and switch at the same level as the grade text.
    EXPECT_EQ(host.IsVisible(std::string(kBg) + "/endlessSkeleton"), c.level >= 3);
    EXPECT_EQ(host.IsVisible(std::string(kBg) + "/normalSkeleton"), c.level < 3);
  }
}

TEST_F(ChallengePanelTest, ABrokenCachedCoverShowsTheDefaultAndIsDeleted) {
  // The list has to be in memory before the song is first looked up. It is a JSON array encrypted
  // with the game's own key, and its single record is named "Daily", which the last check uses to
  // show that this list was the one read.
  engine::Resources::AddMemory(
      GameConfig::dailySongLocalPatch,
      AESUtils::AESEncrypt(Json::array({SongRecord(2901, "Daily")}).dump(), GameConfig::aesKey()));
  auto song = Today();
  ASSERT_NE(song, nullptr);
  const std::string file = SongListArt::CoverFile(song->SongID());
  // Four bytes per pixel for a picture 8 wide and 16 high, 512 bytes in all. The result is a
  // well-formed PNG rather than random bytes, and the panel must still reject it.
  std::vector<uint8_t> rgba(8 * 16 * 4, 200);
  std::string png;
  // The encoder hands its output to a callback, which appends it to the string; the last argument
  // is the row stride, 8 * 4 = 32 bytes.
  stbi_write_png_to_func(
      [](void* c, void* d, int n) { static_cast<std::string*>(c)->append(static_cast<char*>(d), n); }, &png, 8, 16, 4,
      rgba.data(), 8 * 4);
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(file, png));

  // Opened only once the file is in place, because the panel looks at the cached cover as it
  // opens. Deleting the file keeps the rejected picture from being found again next time.
  ChanllengePanel* panel = Open();
  EXPECT_EQ(panel->curSongPic.Get()->GetComponent<engine::Image>()->sprite(), SongListArt::kDefaultCover);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(host.Text(std::string(kBg) + "/curSongNameText"), "Daily");
}

TEST_F(ChallengePanelTest, WithoutADailySongThePanelOffersNothingToPlayOrCollect) {
  // An empty array is a valid list with no song in it, which leaves the panel's curSong null.
  engine::Resources::AddMemory(GameConfig::dailySongLocalPatch,
                               AESUtils::AESEncrypt(Json::array().dump(), GameConfig::aesKey()));
  ChanllengePanel* panel = Open();
  EXPECT_EQ(panel->curSong, nullptr);
  EXPECT_EQ(host.Text(std::string(kBg) + "/curSongNameText"), "No daily song today");
  EXPECT_FALSE(host.IsVisible(std::string(kBg) + "/btnPlay"));
  EXPECT_FALSE(host.IsVisible(Card("getAchiBtn")));
  EXPECT_FALSE(host.IsVisible(Card("compeletIcon"))) << "nothing was done";
  // The handlers are called directly because hidden buttons cannot be tapped. Each must cope with
  // a null song: no coins paid, no preview started, and the panel left open.
  panel->AchieveBtnClick();
  panel->PlayListenMusic();
  panel->PlayBtnClick();
  EXPECT_FALSE(panel->isPlay);
  EXPECT_EQ(PlayerLocalData::Coin(), 100);
  EXPECT_TRUE(host.IsVisible("UIManager/ChallengePanel"));
}

TEST_F(ChallengePanelTest, ThePreviewPausesTheMusicAndEndsWithThePanel) {
  ChanllengePanel* panel = Open();
  // Forgets events sent while the panel was opening, so the next check sees just the one caused by
  // the preview.
  bgm.clear();
  ASSERT_TRUE(host.Tap(std::string(kBg) + "/btnListenPlay"));
  EXPECT_TRUE(panel->isPlay);
  EXPECT_TRUE(panel->audioSoure.Get()->isPlaying());
  EXPECT_EQ(bgm, std::vector<bool>{false});
  host.StepSeconds(0.5f);
  EXPECT_NE(panel->curSongPic.Get()->transform().localEulerAngles().z, 0.0f) << "the cover spins while it plays";

  ASSERT_TRUE(host.Tap(std::string(kBg) + "/closeBtn"));
  EXPECT_FALSE(panel->isPlay);
  EXPECT_FALSE(panel->audioSoure.Get()->isPlaying());
  ASSERT_FALSE(bgm.empty());
  // Looks at the last event alone, since what matters is the state the music ends in, not how many
  // events led there.
  EXPECT_TRUE(bgm.back()) << "the main music plays again";

  // Playing the song while the preview runs ends the preview too.
  Open();
  ASSERT_TRUE(host.Tap(std::string(kBg) + "/btnListenPlay"));
  ASSERT_TRUE(panel->isPlay);
  panel->PlayBtnClick();
  EXPECT_FALSE(panel->isPlay);
  // Starting the preview again sent false, so a final true can only come from the play click.
  EXPECT_TRUE(bgm.back());
}

TEST_F(ChallengePanelTest, PlayHandsTodaysSongToTheDownloadPanelInEndlessMode) {
  UIManager* ui = UIManager::Instance();
  // Registers a bare template under the path the UI manager uses for its panels, so the play
  // button has a download panel to open without the full layout. It must be registered before the
  // tap.
  engine::Templates::Register(std::string(UIManager::uiPath) + "DownLoadPanel", [](engine::GameObject& root) {
    UIStyle::PanelRoot(root);
    root.AddComponent<DownLoadPanel>();
  });
  // Both values are chosen to make the outcome visible: with no energy a charge or a refusal would
  // show, and an index of 3 makes the reset to 0 noticeable.
  PlayerLocalData::SetPower(0);
  PlayerLocalData::SetPlayingSongIdx(3);
  auto song = Today();
  ASSERT_NE(song, nullptr);
  Open();
  ASSERT_TRUE(host.Tap(std::string(kBg) + "/btnPlay"));
  auto* download = ui->GetPanel<DownLoadPanel>(UIType::DOWNLOAD);
  ASSERT_NE(download, nullptr);
  EXPECT_EQ(download->curSong().LevelID(), song->LevelID());
  EXPECT_EQ(download->songDifficulty(), "endless");
  EXPECT_EQ(PlayerLocalData::GetPlayingSongIdx(), 0);
  EXPECT_EQ(PlayerLocalData::Power(), 0) << "no energy needed";
  // The challenge panel needs some frames to go away, so its absence is checked after half a
  // second instead of right after the tap.
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible("UIManager/ChallengePanel"));
}

}  // namespace
}  // namespace tempodash::test
