// The game's composition root: every panel id the game opens has a template
// that makes a panel, and every scene the game loads by name builds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameComposition.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Templates.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/MainScene.h"
#include "menus/MainView.h"
#include "startup/StartScene.h"
#include "tests/support/GameHost.h"
#include "tests/support/TestEnvironment.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// Ids the game never opens (no screen of this game stands behind them).
const std::set<UIType> kNeverOpened = {UIType::GRADE, UIType::TRIAL, UIType::WARNING, UIType::GUIDER};

TEST(GameCompositionTest, EveryPanelIdTheGameOpensHasATemplateThatMakesItsPanel) {
  GameHost host;
  for (size_t i = 0; i < UIManager::UInames.size(); ++i) {
    const std::string name = UIManager::UInames[i];
    if (name.empty() || kNeverOpened.count(static_cast<UIType>(i))) continue;
    SCOPED_TRACE(name);
    const std::string path = std::string(UIManager::uiPath) + name;
    ASSERT_TRUE(engine::Templates::Exists(path));
    engine::GameObject* object = engine::Templates::Instantiate(path, UIManager::Instance()->gameObject());
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<UIBase>(), nullptr) << "the template's root carries the panel";
    engine::GameObject::Destroy(object);
    host.Step();
  }
  EXPECT_TRUE(engine::Templates::Exists(MainView::kSongListTemplate)) << "the main view's song list";
}

TEST(GameCompositionTest, EverySceneTheGameLoadsBuildsAndARegistrationAgainKeepsAStandIn) {
  GameHost host;
  struct Case {
    const char* scene;
    const char* root;  // an object only that scene's builder makes
  } cases[] = {
      {StartScene::kName, StartScene::kControllerName},
      {MainScene::kName, MainScene::kCamera},
      {GameScene::kName, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(engine::SceneManager::IsRegistered(c.scene));
    host.engine().Scenes().LoadScene(c.scene);
    host.Step();
    EXPECT_EQ(host.engine().Scenes().ActiveScene().name(), c.scene);
    if (c.root) {
      EXPECT_NE(host.Find(c.root), nullptr);
    }
  }
  EXPECT_NE(GameManager::Instance(), nullptr) << "the game scene holds the run controller";

  StandInScene standIn(MainScene::kName);
  GameComposition::RegisterGame();
  host.engine().Scenes().LoadScene(MainScene::kName);
  host.Step();
  EXPECT_EQ(host.Find(MainScene::kCamera), nullptr) << "the stand-in stays";
}

}  // namespace
}  // namespace tempodash::test
