#pragma once
// The song list of the main view: five tabs (new, all, hot and favourite
// songs from the catalogue, and the player's own songs) over a recycling list of SongItem rows. The full
// list mixes in cross-promotion rows when promoted apps are known, and the
// rows slide in from the side whenever a tab is opened.
//
// The template "UIPanel/SongListView" fills its parent's rectangle: the tab
// bar along the top, the scrolling rows below it. The list behaviour itself
// sits on the scroll area's content object ("Scroll/Viewport/Content").
#include <functional>
#include <memory>
#include <vector>

#include "data/SongData.h"
#include "engine/object/Ref.h"
#include "ui/LoopScrollContent.h"

namespace engine {
class GameObject;
}

namespace tempodash {

class SongListView : public LoopScrollContent {
 public:
  static constexpr const char* kTemplate = "UIPanel/SongListView";
  static constexpr float kRowHeight = 170.0f;
  static constexpr float kTabBarHeight = 100.0f;
  static constexpr int kTabCount = 5;  // 0 new, 1 all, 2 hot, 3 favourites, 4 mine
  // Where the first cross-promotion row goes, and the spacing of the others.
  static constexpr int kFirstAdRow = 2;
  static constexpr int kAdRowEvery = 16;

  engine::Ref<engine::GameObject> lastListBtn;  // not used
  std::vector<std::shared_ptr<SongData>> songList;
  bool isAddAd = false;  // not used
  int curSongType = -1;  // the tab shown; -1 before the first
  std::vector<engine::Ref<engine::GameObject>> tabs;
  engine::Ref<engine::GameObject> underline;
  engine::Ref<engine::GameObject> emptyHint;

  // The main view's music, paused while a row plays its preview (the main view wires them).
  std::function<void()> mainMusicStop;
  std::function<void()> mainMusicPlay;

  static void RegisterTemplate();

  // Opens tab `index` with the underline's pop; nothing when it is already open.
  void ShowSongList(int index);
  void ReloadData(int indexType) override;
  void RefreshItems();
  void StopAllItemListen();
  void OnDrag() override;
  void SetItemData(engine::GameObject* obj, int index) override;

  void Start() override;
  void LateUpdate() override;

 private:
  void MarkTabs();
  void SlideIn();
};

}  // namespace tempodash
