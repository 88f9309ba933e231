// The comfort options in a run: reduced motion drops the camera's shakes and
// the fever's radial blur and softens the car's blinks, yet the run itself
// comes out the same; the high-contrast road repaints the theme's road; larger
// text scales every text from the launch on.
#include <gtest/gtest.h>

#include "app/RunSession.h"
#include "core/DisplayOptions.h"
#include "data/PlayerLocalData.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ScreenEffects.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "level/CameraControler.h"
#include "level/CarControler.h"
#include "level/GameManager.h"
#include "level/GameSceneContent.h"
#include "tests/support/GameHost.h"

namespace tempodash::test {
namespace {

// What one run leaves to compare. WatchRun fills it once with motion full and once with it
// reduced, and the test sets the two results side by side field by field.
struct Watched {
  GameManager::GameState state{};
  int score = 0, misses = 0, stars = 0;
  float nextRandom = 0.0f;  // the run's random stream, drawn once after it
  float mostBlur = 0.0f;
  bool cameraShook = false;
};

// Plays the song through with the bot under one setting of the option. The option is set once the
// host exists and before the session starts, so the whole run plays under it. Each call has its
// own host and session, and both runs advance in equal steps of 1/60 s, so any difference between
// the results comes from the option.
Watched WatchRun(bool reduceMotion) {
  GameHost host;
  DisplayOptions::SetReduceMotion(reduceMotion);
  RunSession session;
  RunSession::Options options;
  options.song = "SolarTide";
  options.driver = RunSession::Driver::Autoplay;
  options.drawn = false;
  std::string error;
  Watched out;
  if (!session.Start(options, nullptr, error)) {
    ADD_FAILURE() << error;
    return out;
  }
  // The 300 s bound, 18000 frames, ends a run that never finishes; the comparison of end states
  // would then show it.
  for (double t = 0.0; t < 300.0 && !session.Finished(); t += 1.0 / 60.0) {
    session.BeforeFrame();
    host.engine().Frame(1.0f / 60.0f);
    out.mostBlur = std::max(out.mostBlur, engine::ScreenEffects::radialBlur());
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign is dropped because q and -q are the same rotation. Below 0.99999 means turned by
    // more than about half a degree from cameraRota, so rounding doesn't count as a shake. One
    // such frame is enough.
    if (CameraControler* camera = session.game().cameraControler; camera && camera->cameraTransform)
      out.cameraShook = out.cameraShook ||
                        glm::abs(glm::dot(camera->cameraTransform->localRotation(), camera->cameraRota)) < 0.99999f;
  }
  session.ReleaseFinger();
  const GameManager& game = session.game();
  out.state = game.gameState;
  out.score = game.Score;
  out.misses = game.missCount;
  out.stars = game.Star;
  // Runs that had drawn a different count of random numbers would be at different places in the
  // stream here, and this draw would almost surely differ.
  out.nextRandom = engine::Random::Range(0.0f, 1.0f);
  return out;
}

TEST(Comfort, ReducedMotionDropsShakesAndBlurButPlaysTheSameRun) {
  const Watched full = WatchRun(false);
  const Watched calm = WatchRun(true);
  // The full run is the control: without its blur and shakes, finding none in the calm run would
  // prove nothing.
  EXPECT_GT(full.mostBlur, 0.9f) << "the song's fevers blur the screen";
  EXPECT_TRUE(full.cameraShook) << "its jumps shake the camera";
  EXPECT_EQ(calm.mostBlur, 0.0f);
  EXPECT_FALSE(calm.cameraShook);
  EXPECT_EQ(calm.state, full.state);
  EXPECT_EQ(calm.score, full.score);
  EXPECT_EQ(calm.misses, full.misses);
  EXPECT_EQ(calm.stars, full.stars);
  EXPECT_EQ(calm.nextRandom, full.nextRandom) << "the same random numbers were drawn";
}

TEST(Comfort, ReducedMotionSoftensTheCarsBlink) {
  GameHost host;
  auto* car = engine::GameObject::Create("car")->AddComponent<CarControler>();
  auto material = std::make_shared<engine::Material>("HitFlash", glm::vec4(0.0f));
  const glm::vec4 bright{1.0f, 0.8f, 0.4f, 1.0f};
  for (bool reduce : {false, true}) {
    DisplayOptions::SetReduceMotion(reduce);
    // The colour is read straight after the call with no frame between, so it is the blink's
    // starting colour. The second pass reuses the material and must overwrite what the first left.
    car->PlayBln(material, bright);
    const glm::vec4 shown = material->GetColor(CarControler::EmissionColor);
    const float share = reduce ? CarControler::kGentleFlash : 1.0f;
    EXPECT_NEAR(shown.r, bright.r * share, 1e-5f) << reduce;
    EXPECT_NEAR(shown.b, bright.b * share, 1e-5f) << reduce;
  }
}

TEST(Comfort, TheHighContrastRoadRepaintsTheThemesRoadAndBack) {
  GameHost host;
  const SceneSetting& theme = GameSceneContent::Themes()[0];
  engine::GameObject* piece = engine::Templates::Instantiate(theme.lineRoadCreator);
  auto* render = piece->GetComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(render, nullptr);
  ASSERT_FALSE(render->materials.empty());
  // Looks the texture up anew at each call, so it follows a repaint of a piece that was made
  // before the switch.
  auto surface = [&] { return render->materials.front()->GetTexture("_BaseMap")->path; };
  const std::string own = surface();
  ASSERT_TRUE(theme.highContrastRoad);
  theme.highContrastRoad(true);
  EXPECT_NE(surface().find("/contrast/"), std::string::npos) << surface();
  theme.highContrastRoad(false);
  EXPECT_EQ(surface(), own);

  // A run's theme takes the player's choice.
  auto* game = engine::GameObject::Create("game")->AddComponent<GameManager>();
  // These are the same themes the piece above came from, so SetTheme(0) has to repaint that piece
  // too. Each change of the option is followed by SetTheme, which is the step under test.
  game->sceneSettings = GameSceneContent::Themes();
  DisplayOptions::SetHighContrastRoad(true);
  game->SetTheme(0);
  EXPECT_NE(surface().find("/contrast/"), std::string::npos);
  DisplayOptions::SetHighContrastRoad(false);
  game->SetTheme(0);
  EXPECT_EQ(surface(), own);
}

TEST(Comfort, LargerTextScalesEveryTextFromTheLaunchOn) {
  GameHost host;
  auto* text = engine::GameObject::Create("label")->AddComponent<engine::Text>();
  text->SetText("Steer left");
  text->SetFontSize(40);
  text->rectTransform()->SetSizeDelta({1000.0f, 100.0f});  // room enough: no fitting shrinks it
  const float width = text->preferredWidth();
  DisplayOptions::SetLargerText(true);
  // 50 from 40 is a factor of 1.25. The width below is asked only to grow by more than 1.15, which
  // leaves room for glyph widths that don't scale exactly.
  EXPECT_EQ(text->drawnSize(), 50);
  EXPECT_EQ(text->requestedFontSize(), 40) << "the size a screen set stays its own";
  EXPECT_GT(text->preferredWidth(), width * 1.15f);
  // The next launch: a new engine starts at the plain size, the record's launch step scales it.
  engine::Text::SetSizeScale(1.0f);
  // The scale was just put back to 1 by hand, so only the stored option can bring the larger one
  // back.
  PlayerLocalData::InitData();
  EXPECT_EQ(engine::Text::sizeScale(), DisplayOptions::kLargerTextScale);
  // The scale is static and outlives this label, so the test ends with it back at 1.
  DisplayOptions::SetLargerText(false);
  EXPECT_EQ(engine::Text::sizeScale(), 1.0f);
}

}  // namespace
}  // namespace tempodash::test
