// The promoted apps drawn at both screen shapes with the build's generated
// promotion art: the more-games grid and the song list's promoted row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ads/AdItem.h"
#include "ads/AppIcon.h"
#include "ads/MoreGamePanel.h"
#include "ads/PromoManager.h"
#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/Settings.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "menus/SongItem.h"
#include "menus/SongListView.h"
#include "tests/render/PanelRenderFixture.h"
#include "tests/render/SongListStage.h"
#include "ui/GifImage.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

// Fills a promotion cache on disk, lets PromoManager read it, and checks the promoted apps by
// widget state and by counting pixels in captured frames. SetUp redirects the settings but opens
// no screen, so a test first opens one, then calls StageCache, then builds the UI it looks at.
// That order matters: the cache lives in the host's data folder, and the manager is created once
// the files are in place. Expected texts and links come from the app a tile currently holds, so
// the tests do not depend on which app is picked.
class PromoRenderTest : public PanelRenderTest {
 protected:
  void SetUp() override {
    // The whole Settings object is copied, so TearDown undoes every change a test makes, not just
    // the URL.
    saved = Settings::Get();
    Settings::Mutable().promoUrl = "http://127.0.0.1:9/promo/";  // nothing answers: the cache is all there is
  }
  void TearDown() override {
    // The host and renderer are destroyed while the redirected URL is still in force; the real
    // settings return after that.
    PanelRenderTest::TearDown();
    Settings::Mutable() = saved;
  }
  // The generated promotion folder copied into the cache as an earlier launch left it.
  size_t StageCache() {
    // With resourcesDir "build/resources" this gives "build/promotion/V2". A trailing slash would
    // make parent_path() drop just the slash and look inside "resources" instead.
    const fs::path site = fs::path(Settings::Get().resourcesDir).parent_path() / "promotion" / "V2";
    // The two parts are joined as text with no separator added, so one of them has to supply it.
    const fs::path cache = host->dataDir() + PromoManager::kSaveFolder;
    fs::create_directories(cache);
    // copy_file fails if the target exists, so a data folder can be staged once.
    fs::copy_file(site / "GameAndroid.xml", cache / PromoManager::kXmlFile);
    size_t apps = 0;
    // The icon folder decides the set of apps. stem() cuts the last extension alone, so
    // "com.a.b.png" yields the package "com.a.b"; an icon without a matching GIF and banner makes
    // the copy throw and fails the test.
    for (const auto& entry : fs::directory_iterator(site / "icon")) {
      const std::string pkg = entry.path().stem().string();
      fs::copy_file(entry.path(), cache / (pkg + "_icon_.bytes"));
      fs::copy_file(site / "gif" / (pkg + ".gif"), cache / (pkg + "_gif_.bytes"));
      fs::copy_file(site / "banner" / (pkg + ".png"), cache / (pkg + "_banner_.bytes"));
      ++apps;
    }
    auto* services = engine::GameObject::Create("SDKManager");
    PromoManager::CreateOn(services);
    host->Step();
    return apps;
  }
  // True when the tile shows a loaded picture and is visible.
  static bool Loaded(AppIcon* icon) {
    // The image holds a key to its sprite, so the lookup may find nothing; a sprite without a
    // texture also counts as not loaded. The 0.99 limit allows for rounding at the end of the
    // fade-in.
    auto sprite = engine::Sprites::Find(icon->iconImage.Get()->sprite());
    auto* group = icon->gameObject()->GetComponent<engine::CanvasGroup>();
    return sprite && sprite->texture && group && group->alpha() > 0.99f;
  }
  Settings saved;
};

TEST_P(PromoRenderTest, TheMoreGamesGridShowsEveryAppsTile) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  const size_t apps = StageCache();
  // Guards against a nearly empty icon folder, with which the loop below would check little or
  // nothing.
  ASSERT_GE(apps, 4u);
  ASSERT_EQ(PromoManager::Apps().size(), apps);
  auto* panel = UIManager::Instance()->ShowPanel<MoreGamePanel>(UIType::MOREGAME, true);
  ASSERT_TRUE(panel);
  host->StepSeconds(2.0f);
  engine::GameObject* content = panel->content.Get()->gameObject();
  // Must stop the test on a mismatch, as GetChild(i) below runs up to apps.
  ASSERT_EQ(content->childCount(), apps);
  render::CapturedFrame frame = Capture("moregames_" + tag + ".png");
  for (size_t i = 0; i < apps; ++i) {
    auto* icon = content->GetChild(i)->GetComponent<AppIcon>();
    SCOPED_TRACE(icon->GetCurApp() ? icon->GetCurApp()->name : "no app");
    EXPECT_TRUE(Loaded(icon));
    // The icon's art covers its plate: little of the plate's own colour shows inside.
    Box inner = BoxOf(icon->iconImage.Get()->gameObject());
    // Trimming 8 pixels per side keeps the tile's edge out of the count. A 100 x 100 tile leaves
    // 84 x 84, or 7056 pixels, so fewer than 705 may show the plate.
    inner = {inner.x0 + 8, inner.y0 + 8, inner.x1 - 8, inner.y1 - 8};
    EXPECT_LT(Count(frame, inner, glm::vec3(UIStyle::kPanelInner), 6), Area(inner) / 10);
    EXPECT_GT(Count(frame, BoxOf(icon->nameText.Get()->gameObject()), glm::vec3(UIStyle::kText), 40), 40);
    EXPECT_TRUE(icon->newIconImage.Get()->activeSelf()) << "nothing opened yet: every app is new";
  }
  // Later the static icons have faded over to the animated ones.
  host->StepSeconds(2.5f);
  auto* first = content->GetChild(0)->GetComponent<AppIcon>();
  EXPECT_EQ(first->gifImage.Get()->nowState, GifImage::State::Playing);
  // With the static icon faded out, the plate count below measures the GIF and not the icon over
  // it.
  EXPECT_LT(first->iconImage.Get()->alpha(), 0.05f);
  render::CapturedFrame later = Capture("moregames_gif_" + tag + ".png");
  Box inner = BoxOf(first->iconImage.Get()->gameObject());
  inner = {inner.x0 + 8, inner.y0 + 8, inner.x1 - 8, inner.y1 - 8};
  EXPECT_LT(Count(later, inner, glm::vec3(UIStyle::kPanelInner), 6), Area(inner) / 10) << "the GIF fills the tile";
}

TEST_P(PromoRenderTest, TheSongListCarriesAPromotedRow) {
  const glm::ivec2 size = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open(size));
  StageCache();
  const char* names[] = {"NeonSkyline", "CoralDrift", "EmberRush", "GlacierPulse", "SolarTide", "VelvetOrbit"};
  Json songs = Json::array();
  for (int i = 0; i < 6; ++i) songs.push_back(ListSong(1001 + i, names[i]));
  SongListView* list = StageSongList(*host, size, songs);
  ASSERT_TRUE(list);
  // Also keeps the index into songList on the next line in range.
  ASSERT_EQ(list->listCount, 7) << "six songs and one promoted row";
  ASSERT_TRUE(list->songList[SongListView::kFirstAdRow]->isAd);
  host->StepSeconds(1.6f);
  render::CapturedFrame frame = Capture("songlist_promo_" + tag + ".png");

  SongItem* adRow = nullptr;
  // The row is found by the song bound to it, not by its position among the live objects; objects
  // without a SongItem or a bound song are skipped.
  for (engine::GameObject* o : list->LiveRows())
    if (auto* item = o->GetComponent<SongItem>(); item->curSong && item->curSong->isAd) adRow = item;
  ASSERT_TRUE(adRow);
  auto* card = adRow->adItemNode.Get()->FindChild("AdItem")->GetComponent<AdItem>();
  AppIcon* icon = card->appIcon.Get();
  ASSERT_TRUE(icon->GetCurApp());
  EXPECT_TRUE(Loaded(icon));
  EXPECT_EQ(card->nameText.Get()->text(), icon->GetCurApp()->name);
  EXPECT_EQ(card->descripText.Get()->text(), icon->GetCurApp()->description);
  EXPECT_GT(Count(frame, BoxOf(card->nameText.Get()->gameObject()), glm::vec3(UIStyle::kGold), 40), 60);
  EXPECT_GT(Count(frame, BoxOf(card->descripText.Get()->gameObject()), glm::vec3(UIStyle::kTextMuted), 40), 40);
  Box get = BoxOf(adRow->adItemNode.Get()->FindChild("AdItem/installBtn"));
  // A third is enough because the label covers part of the gold: a 120 x 48 button has 5760 pixels
  // and needs more than 1920.
  EXPECT_GT(Count(frame, get, glm::vec3(UIStyle::ButtonColor(UIStyle::ButtonKind::Gold)), 12), Area(get) / 3);
}

TEST_P(PromoRenderTest, TheResultsBannerCardCarriesTheAppsBanner) {
  const glm::ivec2 size = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open(size));
  StageCache();
  auto* canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution(UIStyle::kReferenceResolution);
  // The 720 x 1600 screen gets 0 and the 1280 x 720 screen gets 1, so the scale follows the
  // shorter side on both.
  canvas->SetMatchWidthOrHeight(size.x < size.y ? 0.0f : 1.0f);
  UIStyle::Dim(canvasObject, "Backdrop", {0.02f, 0.03f, 0.08f, 1.0f});
  // The results panel's tile: a 600 x 90 card in the dialog.
  auto* dialog = UIStyle::Dialog(canvasObject, "bg", {660, 300});
  auto* cardImage = UIStyle::Panel(dialog->gameObject(), "adItem", {600, 90}, {0, 0}, UIStyle::kPanelInner);
  AdItem* card = AdItem::Build(cardImage->gameObject(), 90, true);
  host->Step();
  card->RereshData();
  host->StepSeconds(1.0f);
  render::CapturedFrame frame = Capture("results_banner_" + tag + ".png");
  AppIcon* icon = card->appIcon.Get();
  ASSERT_TRUE(icon->GetCurApp());
  EXPECT_TRUE(Loaded(icon));
  // The banner is looked up on the tile handed to Build, which began as a plain panel, so a
  // texture here means the card replaced its sprite.
  auto banner = engine::Sprites::Find(cardImage->sprite());
  ASSERT_TRUE(banner && banner->texture) << "the card shows the app's banner";
  EXPECT_EQ(card->nameText.Get()->text(), icon->GetCurApp()->name);
  EXPECT_GT(Count(frame, BoxOf(card->nameText.Get()->gameObject()), glm::vec3(UIStyle::kGold), 40), 40);
  // The whole card opens the store page.
  host->Tap("Canvas/bg/adItem/touchArea");
  // One tap must open one page; stopping here also protects the [0] below.
  ASSERT_EQ(host->openedUrls().size(), 1u);
  EXPECT_EQ(host->openedUrls()[0], Settings::Get().storeUrl + icon->GetCurApp()->packageName);
}

// The three tests run at both sizes, six runs in all; the size in tag keeps their PNGs from
// overwriting each other.
INSTANTIATE_TEST_SUITE_P(Screens, PromoRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
