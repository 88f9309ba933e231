// The shine that sweeps over buttons, the frame counter, and the fever's
// blur switch, stepped frame by frame on a fixed clock.
#include <gtest/gtest.h>

#include <string>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/graphics/ScreenEffects.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/FeverBlur.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ShowFPS.h"
#include "ui/UIShiny.h"

namespace tempodash::test {
namespace {

class ScreenEffectsTest : public EngineTest {
 protected:
  void TearDown() override {
    engine::Application::SetTargetFrameRate(-1);
    engine::ScreenEffects::Reset();
    EngineTest::TearDown();
  }

  // An image of `size` on a canvas, with a shine put on it.
  UIShiny* ShineOn(glm::vec2 size, UIShiny::MoveMethod method) {
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* button = engine::GameObject::Create("button", canvasObject);
    button->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, size);
    button->AddComponent<engine::Image>();
    return UIShiny::AddTo(button, method);
  }
  static float Along(const UIShiny& shiny) {
    glm::vec2 p = engine::RectTransform::Of(shiny.rightImage.Get()->gameObject())->anchoredPosition();
    return shiny.moveMethod == UIShiny::MoveMethod::Horizontal ? p.x : p.y;
  }
};

// A 100-wide image: the highlight waits a second at -200, crosses to 200 at
// 500 a second, jumps back and waits again. Frames of 1/8 s keep the sums exact.
TEST_F(ScreenEffectsTest, ShineWaitsThenCrossesAndStartsOver) {
  for (auto method : {UIShiny::MoveMethod::Horizontal, UIShiny::MoveMethod::Vertical}) {
    SCOPED_TRACE(method == UIShiny::MoveMethod::Horizontal ? "horizontal" : "vertical");
    glm::vec2 size = method == UIShiny::MoveMethod::Horizontal ? glm::vec2(100, 40) : glm::vec2(40, 100);
    UIShiny* shiny = ShineOn(size, method);
    ASSERT_NE(shiny, nullptr);
    EXPECT_TRUE(shiny->gameObject()->GetComponent<engine::RectMask2D>()) << "the highlight is clipped to the image";
    Step(1, 0.0f);
    EXPECT_FLOAT_EQ(Along(*shiny), -200.0f);
    struct Case {
      int frames;  // frames of 1/8 s from the previous row
      float at;
    } cases[] = {
        {7, -200.0f},  // 0.875 s: still waiting
        {1, -137.5f},  // 1 s: the wait is over and the first step of 62.5 is taken
        {3, 50.0f},  // three more steps
        {3, -200.0f},  // the step past 200 sends it back to the start
        {7, -200.0f},  // and the wait begins again
        {1, -137.5f},
    };
    for (const Case& c : cases) {
      Step(c.frames, 0.125f);
      EXPECT_FLOAT_EQ(Along(*shiny), c.at) << "after " << c.frames << " more frames";
    }
    engine::GameObject::Destroy(shiny->gameObject()->parent());
    Step(1, 0.0f);
  }
}

TEST_F(ScreenEffectsTest, ShineNeedsAnImage) {
  auto* bare = engine::GameObject::Create("bare");
  EXPECT_EQ(UIShiny::AddTo(bare), nullptr);
  EXPECT_EQ(UIShiny::AddTo(nullptr), nullptr);
}

TEST_F(ScreenEffectsTest, FrameCounterCapsTheRateAndMeasuresEveryTwoSeconds) {
  auto* o = engine::GameObject::Create("ShowFPS");
  auto* fps = o->AddComponent<ShowFPS>();
  // Frames of 1/16 s keep the sums exact.
  Step(1, 0.0625f);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  ASSERT_NE(fps->label(), nullptr);
  EXPECT_EQ(fps->label()->text(), "FPS: 0");
  EXPECT_EQ(fps->label()->fontSize(), 40);
  EXPECT_EQ(fps->label()->color(), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));

  // 2 s are not more than 2 s: the rate is measured on the frame after.
  Step(31, 0.0625f);
  EXPECT_EQ(fps->m_FPS, 0.0f);
  Step(1, 0.0625f);
  EXPECT_FLOAT_EQ(fps->m_FPS, 16.0f);
  EXPECT_EQ(fps->m_FrameCount, 0);
  EXPECT_EQ(fps->label()->text(), "FPS: 16");

  // A slower stretch shows in the next measurement: 17 frames in 2.125 s.
  Step(17, 0.125f);
  EXPECT_FLOAT_EQ(fps->m_FPS, 8.0f);
}

// The window splits a slow turn into several engine frames but shows one
// picture: the counter counts the pictures the front end reports.
TEST_F(ScreenEffectsTest, FrameCounterCountsPicturesNotTheWindowsSplitFrames) {
  engine::Time::presentedFrames = 1;  // the window has shown its first picture
  auto* o = engine::GameObject::Create("ShowFPS");
  auto* fps = o->AddComponent<ShowFPS>();
  // 8 pictures a second, each turn given to the engine as two frames of 1/16 s.
  for (int turn = 0; turn < 17 && fps->m_FPS == 0.0f; ++turn) {
    Step(2, 0.0625f);
    ++engine::Time::presentedFrames;
  }
  EXPECT_NEAR(fps->m_FPS, 8.0f, 0.5f) << "the pictures, not the 16 engine frames a second";
}

TEST_F(ScreenEffectsTest, FeverBlurFadesWithTheFeverAndEndsWithTheRun) {
  auto* o = engine::GameObject::Create("GameManager");
  o->AddComponent<FeverBlur>();
  Step(1, 0.05f);
  EXPECT_EQ(engine::ScreenEffects::radialBlur(), 0.0f);
  using Bus = EventManager<GameSceneEvent, bool>;
  Bus::PostNotification(GameSceneEvent::Fever, nullptr, true);
  Step(2, 0.0625f);
  EXPECT_FLOAT_EQ(engine::ScreenEffects::radialBlur(), 0.5f);
  Step(4, 0.0625f);
  EXPECT_FLOAT_EQ(engine::ScreenEffects::radialBlur(), 1.0f);
  Bus::PostNotification(GameSceneEvent::Fever, nullptr, false);
  Step(1, 0.0625f);
  EXPECT_FLOAT_EQ(engine::ScreenEffects::radialBlur(), 0.75f);
  Bus::PostNotification(GameSceneEvent::Fever, nullptr, true);
  Step(1, 0.0625f);
  engine::GameObject::Destroy(o);
  Step(1, 0.0625f);
  EXPECT_EQ(engine::ScreenEffects::radialBlur(), 0.0f) << "the blur never outlives the run";
}

}  // namespace
}  // namespace tempodash::test
