#pragma once
// The song list drawn on its own, as the main view would hold it: a catalogue
// of the given songs, and the list in the area the main view gives it (680
// wide, most of the height) over a dark backdrop.
#include <string>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "menus/SongListView.h"
#include "tests/support/GameHost.h"
#include "ui/UIStyle.h"

namespace tempodash::test {

// A song list record with nothing to download (the built-in songs' covers are built in).
inline Json ListSong(int levelId, const std::string& name, bool hot = false, bool fresh = false) {
  return Json::array({std::to_string(levelId), name, "Artist", "normal", "star", "0", "", "3", "", "", "120", "0",
                      "40000", "normal", hot ? "1" : "0", fresh ? "1" : "0", "1"});
}

// The list over `songs`, built and stepped once; null when its template is missing.
inline SongListView* StageSongList(GameHost& host, glm::ivec2 size, const Json& songs) {
  engine::Resources::AddMemory(GameConfig::songlistLocalPatch,
                               AESUtils::AESEncrypt(songs.dump(), GameConfig::aesKey()));
  auto* canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution(UIStyle::kReferenceResolution);
  canvas->SetMatchWidthOrHeight(size.x < size.y ? 0.0f : 1.0f);
  UIStyle::Dim(canvasObject, "Backdrop", {0.02f, 0.03f, 0.08f, 1.0f});
  auto* area = engine::GameObject::Create("Area", canvasObject);
  area->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {680, 1000}, {0, -60});
  engine::GameObject* root = engine::Templates::Instantiate(SongListView::kTemplate, area);
  if (!root) return nullptr;
  host.Step();
  return root->GetComponentInChildren<SongListView>();
}

}  // namespace tempodash::test
