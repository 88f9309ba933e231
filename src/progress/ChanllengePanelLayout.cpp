// The daily challenge's template: a dialog with the song's round cover (a tap
// plays the preview), its name, artist and grade, the achievement card with
// its reward and collect control, and the leaderboard and play buttons.
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/ChanllengePanel.h"
#include "ui/SongListArt.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using Kind = UIStyle::ButtonKind;

namespace {}  // namespace

// Registers the shared sprites, then a builder that makes the whole dialog under the given root.
// The builder captures nothing: it adds the panel component itself and fills the Refs and sprite
// names that the panel's methods work with, so a widget dropped here leaves its Ref unset there.
void ChanllengePanel::RegisterTemplate() {
  SongListArt::RegisterSprites();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<ChanllengePanel>();
    // Every button is wired through this Ref to the panel, not through the bare pointer.
    auto ref = panel->SelfRef<ChanllengePanel>();
    panel->audioSoure = root.AddComponent<engine::AudioSource>()->SelfRef<engine::AudioSource>();
    UIStyle::Dim(&root, "Dim");
    GameObject* b = UIStyle::Dialog(&root, "bg", {640, 1060})->gameObject();
    UIStyle::Heading(b, "Title", "Daily Challenge", {460, 70}, {-24, 460});
    UIStyle::Wire(UIStyle::CloseButton(b, "closeBtn", {262, 470}), ref, &ChanllengePanel::CloseClick);

    // The cover in a frame of its grade's colour, the preview control over it.
    const glm::vec2 coverAt{0, 230};
    // Both grades' glows and frames are built at the same spot; GradeBlock shows the cyan pair
    // below a level of 3 and the yellow pair from 3 on. The glow is 340 across and the frame 300,
    // which leaves a halo of 20 all round.
    panel->normalSkeleton = UIStyle::Picture(b, "normalSkeleton", UIStyle::kCircleSprite, {340, 340}, coverAt,
                                             glm::vec4(glm::vec3(UIStyle::kCyan), 0.12f))
                                ->gameObject()
                                ->SelfRef();
    panel->endlessSkeleton = UIStyle::Picture(b, "endlessSkeleton", UIStyle::kCircleSprite, {340, 340}, coverAt,
                                              glm::vec4(glm::vec3(UIStyle::kYellow), 0.14f))
                                 ->gameObject()
                                 ->SelfRef();
    panel->normalKuang = UIStyle::Picture(b, "normalKuang", UIStyle::kCircleSprite, {300, 300}, coverAt, UIStyle::kCyan)
                             ->gameObject()
                             ->SelfRef();
    panel->endlessKuang =
        UIStyle::Picture(b, "endlessKuang", UIStyle::kCircleSprite, {300, 300}, coverAt, UIStyle::kYellow)
            ->gameObject()
            ->SelfRef();
    // At 284 across, the cover leaves (300 - 284) / 2 = 8 units of the frame visible as a ring. It
    // starts with the default cover until SongBlock chooses one.
    auto* cover = UIStyle::Picture(b, "curSongPic", SongListArt::kDefaultCover, {284, 284}, coverAt);
    panel->curSongPic = cover->gameObject()->SelfRef();
    // Fully transparent at rest and the same size as the cover, so a tap on the picture starts the
    // preview. PlayListenMusic darkens it to an alpha of 130/255 and StopMusic clears it again.
    auto* listen = UIStyle::Picture(b, "btnListenPlay", UIStyle::kCircleSprite, {284, 284}, coverAt, {0, 0, 0, 0});
    listen->SetRaycastTarget(true);
    UIStyle::Wire(listen->gameObject()->AddComponent<engine::Button>(), ref, &ChanllengePanel::PlayListenMusic);
    panel->btnListenPlay = listen->gameObject()->SelfRef();
    auto* knob = UIStyle::Picture(b, "listenIcon", UIStyle::kCircleSprite, {84, 84}, coverAt + glm::vec2(0, 0),
                                  glm::vec4(0.05f, 0.07f, 0.14f, 0.72f));
    panel->listenIcon = knob->gameObject()->SelfRef();
    // The 44 by 44 size holds only until the first refresh: StopMusic and PlayListenMusic both set
    // the sprite's native size after changing it.
    panel->pauseIcon = UIStyle::Picture(knob->gameObject(), "pauseIcon", SongListArt::kListen, {44, 44}, {0, 0})
                           ->gameObject()
                           ->SelfRef();
    panel->musicSkeleton = UIStyle::Picture(b, "musicSkeleton", SongListArt::kListen, {36, 36}, {120, 360},
                                            glm::vec4(glm::vec3(UIStyle::kTeal), 0.8f))
                               ->gameObject()
                               ->SelfRef();
    // The order matters: StopMusic takes entry 0 for the idle look and PlayListenMusic entry 1
    // while the preview plays.
    panel->listenBtnSp = {SongListArt::kListen, SongListArt::kPause};
    panel->deSongPic = SongListArt::kDefaultCover;

    panel->curSongNameText =
        UIStyle::Label(b, "curSongNameText", "", {560, 56}, {0, 40}, UIStyle::kTitleSize, FontStyle::Bold)
            ->SelfRef<engine::Text>();
    panel->curSongArtistText = UIStyle::Label(b, "curSongArtistText", "", {560, 40}, {0, -6}, UIStyle::kSmallSize,
                                              FontStyle::Regular, UIStyle::kTextMuted)
                                   ->SelfRef<engine::Text>();
    panel->gradeText = UIStyle::Label(b, "gradeText", "Normal", {300, 40}, {0, -60}, UIStyle::kSmallSize,
                                      FontStyle::Bold, UIStyle::kCyan)
                           ->SelfRef<engine::Text>();
    // The three icons sit at x = -70, 0 and 70; being 52 wide, they have gaps of 18. GradeBlock
    // lights them by index, so they must be built from left to right.
    for (int i = 0; i < 3; ++i)
      panel->gradeObj[static_cast<size_t>(i)] =
          UIStyle::Picture(b, "grade" + std::to_string(i), SongListArt::kStarEmpty, {52, 52},
                           {-70.0f + 70.0f * i, -112})
              ->gameObject()
              ->SelfRef();
    // Entry 0 serves the star grade and entry 1 the crown grade. The unlit sprite is the same for
    // both, so at a level of exactly 3 the icons look like three empty stars, and only the frame,
    // glow and grade text show the change.
    panel->gradeSp = {SongListArt::kStar, SongListArt::kStarSecond};
    panel->gradeSpGray = {SongListArt::kStarEmpty, SongListArt::kStarEmpty};

    // The achievement card.
    GameObject* card = UIStyle::Panel(b, "achieve", {560, 170}, {0, -250}, UIStyle::kPanelInner)->gameObject();
    // The text column is 330 wide around x = -95 and so runs from -260 to 70, which leaves it
    // clear of the collect button starting at 170 - 85 = 85.
    panel->achieveText = UIStyle::Label(card, "achieveText", "", {330, 40}, {-95, 42}, UIStyle::kSmallSize,
                                        FontStyle::Bold, UIStyle::kTextMuted, engine::TextAnchor::MiddleLeft)
                             ->SelfRef<engine::Text>();
    panel->achieveDecText = UIStyle::Label(card, "achieveDecText", "", {330, 48}, {-95, 0}, UIStyle::kBodySize,
                                           FontStyle::Bold, UIStyle::kText, engine::TextAnchor::MiddleLeft)
                                ->SelfRef<engine::Text>();
    panel->rewardIcon =
        UIStyle::Picture(card, "rewardIcon", SongListArt::kCoin, {34, 34}, {-242, -46})->gameObject()->SelfRef();
    panel->getCoinText = UIStyle::Label(card, "getCoinText", "", {200, 40}, {-120, -46}, UIStyle::kSmallSize,
                                        FontStyle::Bold, UIStyle::kGold, engine::TextAnchor::MiddleLeft)
                             ->SelfRef<engine::Text>();
    // The button and the "All done" label below share one place and size. AchieveBlock hides the
    // button when it shows the label, and RefreshUI hides the label before the blocks are filled.
    auto* collect = UIStyle::MakeButton(card, "getAchiBtn", "Collect", Kind::Gold, {170, 80}, {170, 0});
    UIStyle::Wire(collect, ref, &ChanllengePanel::AchieveBtnClick);
    panel->getAchiBtn = collect->gameObject()->SelfRef();
    // Both states use the same pill, so AchieveBlock's sprite change is not visible; the finished
    // state shows by the button being hidden.
    panel->getAchiBtnSp = {UIStyle::kPillSprite, UIStyle::kPillSprite};
    // Not reached yet: a dark cover over the control that still takes the tap (and pays nothing).
    auto* cover2 =
        UIStyle::Panel(collect->gameObject(), "getAchiImage", {170, 80}, {0, 0}, glm::vec4(0.19f, 0.21f, 0.32f, 1.0f));
    cover2->SetSprite(UIStyle::kPillSprite);
    cover2->SetRaycastTarget(false);
    UIStyle::Label(cover2->gameObject(), "Text", "Not yet", {160, 60}, {0, 0}, UIStyle::kSmallSize, FontStyle::Bold,
                   UIStyle::kTextMuted);
    // AchieveBlock shows this cover while the level is below the threshold. It is as large as the
    // button it sits on, 170 by 80, so "Collect" is hidden behind "Not yet".
    panel->getAchiImage = cover2->gameObject()->SelfRef();
    auto* done = UIStyle::Label(card, "compeletIcon", "All done", {170, 80}, {170, 0}, UIStyle::kBodySize,
                                FontStyle::Bold, UIStyle::kTeal);
    panel->compeletIcon = done->gameObject()->SelfRef();

    auto* rank =
        UIStyle::MakeButton(b, "btnRank", "Leaderboard", Kind::Secondary, {250, UIStyle::kButtonHeight}, {-148, -420});
    // Relies on MakeButton naming its label child "Text". Neither lookup is tested for null, so a
    // change of that name has to be made here as well.
    rank->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->SetFontSize(UIStyle::kBodySize);
    UIStyle::Wire(rank, ref, &ChanllengePanel::BtnRankClick);
    // The two buttons fill one row: the leaderboard spans -273 to -23 and Play -17 to 273, which
    // leaves 6 between them. Widening either one means moving the other.
    auto* play = UIStyle::MakeButton(b, "btnPlay", "Play", Kind::Primary, {290, UIStyle::kButtonHeight}, {128, -420});
    UIStyle::Wire(play, ref, &ChanllengePanel::PlayBtnClick);
    // Kept because SongBlock hides Play on a day without a song; the leaderboard button needs no
    // Ref, as it stays visible.
    panel->btnPlay = play->gameObject()->SelfRef();

    // The inherited panel code is given the dialog body here, not the root that also holds the dim
    // layer, while the canvas group is the root's.
    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
