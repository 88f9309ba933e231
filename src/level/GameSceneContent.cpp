/*
 * Themes and Cars register their templates on the first call and return the same cached object
 * from then on. CreateGameManager draws on both, so building the run controller also triggers any
 * registration still outstanding.
 */
#include "level/GameSceneContent.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/spline/VolumeFollower.h"
#include "engine/util/Random.h"
#include "level/CarTemplates.h"
#include "level/GameManager.h"
#include "level/ThemePalette.h"
#include "level/TrackTemplates.h"

namespace tempodash {

const std::vector<SceneSetting>& GameSceneContent::Themes() {
  // The local static runs the lambda once, and each theme's position in the list equals the number
  // it was registered with.
  static const std::vector<SceneSetting> themes = [] {
    std::vector<SceneSetting> out;
    for (int t = 0; t < ThemePalette::kCount; ++t) out.push_back(TrackTemplates::Register(t));
    return out;
  }();
  return themes;
}

const CarScriptable& GameSceneContent::Cars() {
  static const CarScriptable cars = CarTemplates::Register();
  return cars;
}

GameManager* GameSceneContent::CreateGameManager(engine::GameObject* parent) {
  // All wiring sits between this call and EndDeferredAwake, so keep new field assignments inside
  // the pair.
  engine::Engine::Instance()->BeginDeferredAwake();
  engine::GameObject* root = engine::GameObject::Create("GameManager", parent);
  auto* game = root->AddComponent<GameManager>();
  game->sceneSettings = Themes();
  game->carScriptable = Cars();
  game->roadVector = engine::GameObject::Create("roadVector", root);
  game->noteVector = engine::GameObject::Create("noteVector", root);
  game->objVector = engine::GameObject::Create("objVector", root);
  game->robotVector = engine::GameObject::Create("robotVector", root);
  game->volumeController = engine::GameObject::Create("volumeController", root)->AddComponent<engine::VolumeFollower>();
  // Comes after sceneSettings is filled.
  game->SetTheme(engine::Random::Range(0, ThemePalette::kCount));
  engine::Engine::Instance()->EndDeferredAwake();
  return game;
}

}  // namespace tempodash
