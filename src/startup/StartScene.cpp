#include "startup/StartScene.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "menus/MainScene.h"
#include "startup/LoadScene.h"
#include "startup/LoginPanel.h"
#include "ui/UIManager.h"

namespace tempodash {

void StartScene::Build() {
  // The panel sits on the persistent panel canvas, under every panel the manager opens (terms, tips).
  engine::GameObject* canvas = UIManager::Instance()->canvas()->gameObject();
  LoginPanel* panel = LoginPanel::Create(canvas);
  panel->gameObject()->SetAsFirstSibling();
  engine::GameObject* controllerObject = engine::GameObject::Create(kControllerName);
  auto* controller = controllerObject->AddComponent<LoadScene>();
  controller->nextScene = MainScene::kName;
  controller->loginPanel = panel->gameObject()->SelfRef();
  controller->activatesScene = false;
  panel->startUp = controller->SelfRef<LoadScene>();
}

}  // namespace tempodash
