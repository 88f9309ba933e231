#pragma once
// The song list built from its template in a bare canvas, over a song list
// the test chooses, with helpers that read and drive the recycling rows.
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/Settings.h"
#include "data/DataManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "menus/SongItem.h"
#include "menus/SongListView.h"
#include "net/DownloadMgr.h"
#include "tests/support/GameHost.h"
#include "ui/UIManager.h"

namespace tempodash::test {

// A song list record: the 17 values by position (level id, name, ..., hot, new).
inline Json Song(int levelId, const std::string& name, bool hot = false, bool fresh = false,
                 const std::string& difficulty = "normal") {
  return Json::array({std::to_string(levelId), name, "Artist", difficulty, "star", "0",
                      "http://songs.invalid/" + name + ".mp3", "3", "", "", "120", "0", "40000", "normal",
                      hot ? "1" : "0", fresh ? "1" : "0", "1"});
}

// `count` normal songs with level ids 1101, 1102, ... (song ids 101, 102, ...).
inline Json Songs(int count) {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i) list.push_back(Song(1100 + i, "Song" + std::to_string(100 + i)));
  return list;
}

class SongListTest : public ::testing::Test {
 protected:
  static constexpr float h = SongListView::kRowHeight;

  void SetUp() override { host = std::make_unique<GameHost>(720, 1280); }
  void TearDown() override {
    Settings::Mutable() = savedSettings;
    DownloadMgr::DestroyInstance();
    host.reset();
  }

  static void SetSongs(const Json& records) {
    engine::Resources::AddMemory(GameConfig::songlistLocalPatch,
                                 AESUtils::AESEncrypt(records.dump(), GameConfig::aesKey()));
  }
  // The next launch: the catalogue and the record are read again.
  static void Relaunch() {
    if (DataManager* dm = DataManager::Existing()) engine::GameObject::DestroyImmediate(dm->gameObject());
    engine::PlayerPrefs::Close();
  }

  // The list template in an area of 680 x `height` canvas units (one unit per pixel).
  SongListView* Build(float height) {
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>()->SetReferenceResolution({720, 1280});
    auto* area = engine::GameObject::Create("Area", canvasObject);
    area->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {680, height}, {0, 0});
    engine::GameObject* root = engine::Templates::Instantiate(SongListView::kTemplate, area);
    host->Step();
    list = root ? root->GetComponentInChildren<SongListView>() : nullptr;
    return list;
  }
  // Until the slide-in has landed.
  void Settle() { host->StepSeconds(1.6f); }

  std::vector<SongItem*> Rows() const {
    std::vector<SongItem*> rows;
    for (engine::GameObject* o : list->LiveRows()) rows.push_back(o->GetComponent<SongItem>());
    return rows;
  }
  SongItem* RowOf(int index) const {
    for (SongItem* row : Rows())
      if (row->idx == index) return row;
    return nullptr;
  }
  static glm::vec2 Centre(engine::GameObject* o) { return engine::RectTransform::Of(o)->ScreenRect().center(); }
  void Tap(engine::GameObject* o) { host->TapAt(Centre(o)); }
  void Tap(SongItem* row, const std::string& child) { Tap(row->gameObject()->FindChild("songItemNode/" + child)); }
  float ScrollY() const { return list->content()->anchoredPosition().y; }
  // Wheel steps towards the user (down the list) over the rows.
  void Wheel(float steps) {
    engine::EventSystem::Get().Scroll(Centre(list->scrollView.Get()), {0.0f, -steps});
    host->Step();
  }

  // Every live row sits at its entry's place and shows that entry, and every
  // entry in view has a live row.
  void ExpectRowsCoverView() const {
    std::set<int> bound;
    for (SongItem* row : Rows()) {
      bound.insert(row->idx);
      EXPECT_NEAR(engine::RectTransform::Of(row->gameObject())->anchoredPosition().y, -h * 0.5f - h * row->idx, 0.01f);
      ASSERT_LT(row->idx, static_cast<int>(list->songList.size()));
      EXPECT_EQ(row->curSong, list->songList[static_cast<size_t>(row->idx)]);
    }
    const float view = engine::RectTransform::Of(list->scrollView.Get())->size().y;
    const int first = static_cast<int>(std::floor(ScrollY() / h));
    const int last = std::min(list->listCount - 1, static_cast<int>(std::floor((ScrollY() + view) / h)));
    for (int k = std::max(first, 0); k <= last; ++k) EXPECT_TRUE(bound.count(k)) << "entry " << k << " has no row";
  }

  std::unique_ptr<GameHost> host;
  Settings savedSettings = Settings::Get();
  SongListView* list = nullptr;
};

}  // namespace tempodash::test
