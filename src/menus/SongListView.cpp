/*
 * Shows the song list under a bar of tabs and feeds its recycled rows. A tab press goes to
 * ShowSongList, which moves the underline and calls ReloadData; that fetches the tab's songs,
 * mixes in promotion rows, rebuilds the view and slides the rows in. The base class supplies the
 * scrolling, and SetItemData binds a row object to an entry of songList. The open tab's index,
 * curSongType, ties the tab order, the underline and the choice of list together, and is negative
 * until a tab has been opened.
 */
#include "menus/SongListView.h"

#include <algorithm>

#include "ads/PromoManager.h"
#include "data/DataManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/SongItem.h"
#include "menus/SongItemTemplate.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;
using engine::RectTransform;

namespace {
// The position in this table is the type that ReloadData switches on, so the names and the cases
// must keep the same order.
constexpr const char* kTabNames[SongListView::kTabCount] = {"New", "All", "Hot", "Favorite", "Mine"};
}

void SongListView::RegisterTemplate() {
  // The rows' template is registered first, because the list names it as its itemPrefab.
  SongItemTemplate::Register();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    auto* rootRect = root.GetComponent<RectTransform>();
    if (!rootRect) rootRect = root.AddComponent<RectTransform>();
    rootRect->Stretch();

    // The tab bar along the top edge.
    auto* bar = GameObject::Create("Tabs", &root);
    auto* barRect = bar->AddComponent<RectTransform>();
    barRect->SetAnchors({0, 1}, {1, 1});
    barRect->SetPivot({0.5f, 1.0f});
    barRect->SetSizeDelta({0, kTabBarHeight});
    barRect->SetAnchoredPosition({0, 0});
    auto* barBody = UIStyle::Panel(bar, "bg", {0, 0}, {0, 0}, UIStyle::kPanel);
    RectTransform::Of(barBody->gameObject())->Stretch(6);

    // The rows below it.
    auto [scrollObject, contentObject] =
        LoopScrollContent::BuildScrollArea(&root, "Scroll", {0, -kTabBarHeight - 8}, {0, -(kTabBarHeight + 8) * 0.5f});

    auto* hint = UIStyle::Label(scrollObject, "EmptyHint", "No songs here yet", {560, 120}, {0, 0}, UIStyle::kBodySize,
                                engine::FontStyle::Regular, UIStyle::kTextMuted);
    RectTransform::Of(hint->gameObject())->Place({0.5f, 1.0f}, {560, 120}, {0, -160});
    hint->gameObject()->SetActive(false);

    auto* list = contentObject->AddComponent<SongListView>();
    list->itemPrefab = SongItem::kTemplate;
    list->scrollView = scrollObject->SelfRef();
    list->itemSizeDelta = {0, kRowHeight};
    list->emptyHint = hint->gameObject()->SelfRef();
    // The tab handlers hold this reference rather than the raw pointer, so a press after the list
    // is gone does nothing.
    auto ref = list->SelfRef<SongListView>();
    for (int i = 0; i < kTabCount; ++i) {
      auto* tab = UIStyle::MakeButton(bar, "Tab" + std::to_string(i), kTabNames[i], UIStyle::ButtonKind::Link,
                                      {140, kTabBarHeight - 16});
      // Each tab centred in its quarter of the bar.
      auto* tabRect = RectTransform::Of(tab->gameObject());
      // For five tabs the centres fall at 0.1, 0.3, 0.5, 0.7 and 0.9 of the bar's width.
      const float x = (static_cast<float>(i) + 0.5f) / kTabCount;
      tabRect->SetAnchors({x, 0.5f}, {x, 0.5f});
      tabRect->SetPivot({0.5f, 0.5f});
      tabRect->SetAnchoredPosition({0, 4});
      tab->onClick.Connect([ref, i] {
        if (SongListView* l = ref.Get()) l->ShowSongList(i);
      });
      // Pushed in index order, since the underline and MarkTabs look a tab up by its type.
      list->tabs.push_back(tab->gameObject()->SelfRef());
    }
    auto* line = UIStyle::Panel(bar, "Underline", {96, 6}, {0, 0}, UIStyle::kTeal);
    line->SetSprite(UIStyle::kPillSprite);
    line->SetRaycastTarget(false);
    RectTransform::Of(line->gameObject())->Place({0.5f, 0.0f}, {96, 6}, {0, 16});
    list->underline = line->gameObject()->SelfRef();
  });
}

void SongListView::Start() {
  // Standing alone the list opens on all songs; a main view that asked for a tab first keeps it.
  if (curSongType < 0) ShowSongList(1);
}

void SongListView::LateUpdate() {
  LoopScrollContent::LateUpdate();
  // The tabs move with the bar's width (a resized window); the underline stays under the open one.
  GameObject* line = underline.Get();
  if (!line || curSongType < 0 || curSongType >= static_cast<int>(tabs.size())) return;
  if (GameObject* tab = tabs[static_cast<size_t>(curSongType)].Get()) {
    // The tab and the underline are both children of the bar, so their local x values can be
    // compared directly; y and z stay as they were.
    glm::vec3 p = line->transform().localPosition();
    line->transform().SetLocalPosition({tab->transform().localPosition().x, p.y, p.z});
  }
}

void SongListView::ShowSongList(int index) {
  if (index < 0 || index >= kTabCount) return;
  // Pressing the open tab again doesn't reload it; a refresh of the same list has to go through
  // ReloadData.
  if (index == curSongType) return;
  curSongType = index;
  if (GameObject* line = underline.Get()) {
    if (GameObject* tab = index < static_cast<int>(tabs.size()) ? tabs[static_cast<size_t>(index)].Get() : nullptr) {
      glm::vec3 p = line->transform().localPosition();
      line->transform().SetLocalPosition({tab->transform().localPosition().x, p.y, p.z});
    }
    // An animation still running from the last tab change would keep writing the scale, so it is
    // ended before the line is reset to zero width and grown again.
    engine::Tweens::Kill(&line->transform());
    line->transform().SetLocalScale({0, 1, 1});
    engine::Tweens::Scale(line->transform(), glm::vec3(1, 1, 1), 0.6f).SetEase(engine::Ease::OutBack);
  }
  MarkTabs();
  ReloadData(curSongType);
}

void SongListView::MarkTabs() {
  for (size_t i = 0; i < tabs.size(); ++i)
    if (GameObject* tab = tabs[i].Get())
      if (GameObject* label = tab->FindChild("Text"))
        if (auto* text = label->GetComponent<engine::Text>()) {
          bool on = static_cast<int>(i) == curSongType;
          text->SetColor(on ? UIStyle::kText : UIStyle::kTextMuted);
          text->SetFontStyle(on ? engine::FontStyle::Bold : engine::FontStyle::Regular);
        }
}

void SongListView::ReloadData(int type) {
  songList.clear();
  DataManager* dm = DataManager::Instance();
  switch (type) {
    case 0: songList = dm->GetNewSongList(); break;
    case 1: songList = dm->GetAllSongList(SongDifficulty::Normal); break;
    case 2: songList = dm->GetHotSongList(); break;
    case 3: songList = dm->GetFavoriteSongList(); break;
    case 4: songList = dm->GetMineSongList(); break;
    default: break;
  }
  // Promotion rows go only into the "All" tab, and only when there are apps to show and at least 4
  // songs.
  if (type == 1 && !PromoManager::Apps().empty() && songList.size() >= 4) {
    auto adRow = [] {
      auto ad = std::make_shared<SongData>();
      ad->isAd = true;
      ad->SetSpeed(1.0f);
      return ad;
    };
    // With 40 songs the first insert gives 41 rows. The loop then inserts at 16 and at 32,
    // reaching 43 rows, and ends before 48. After an insert the displaced song sits at the next
    // position, which is no multiple, so no position gets two. The p >= 3 test keeps position 0
    // out.
    songList.insert(songList.begin() + kFirstAdRow, adRow());
    // The list grows as rows go in, so they land at 2, 16, 32, 48, ... of the final list.
    for (size_t p = 0; p < songList.size(); ++p)
      if (p >= 3 && p % kAdRowEvery == 0) songList.insert(songList.begin() + static_cast<std::ptrdiff_t>(p), adRow());
  }
  // Previews are stopped before the view is rebuilt, while the rows still belong to the old list.
  StopAllItemListen();
  // Counts the promotion rows as well, and is set before InitView so that the view is built for
  // the new list.
  listCount = static_cast<int>(songList.size());
  InitView();
  if (GameObject* hint = emptyHint.Get()) {
    hint->SetActive(listCount == 0);
    if (auto* text = hint->GetComponent<engine::Text>())
      text->SetText(type == 3   ? "Tap the heart of a song to keep it here"
                    : type == 4 ? "Drop a song on the window or put it in MyMusic"
                                : "No songs here yet");
  }
  // Comes after InitView, because it animates the rows that are live by then.
  SlideIn();
}

void SongListView::SlideIn() {
  std::vector<GameObject*> rows = LiveRows();
  // Sorted by idx so that the delay grows down the list whatever order the row objects come in. A
  // row without a SongItem counts as 0.
  std::stable_sort(rows.begin(), rows.end(), [](GameObject* a, GameObject* b) {
    auto* ia = a->GetComponent<SongItem>();
    auto* ib = b->GetComponent<SongItem>();
    return (ia ? ia->idx : 0) < (ib ? ib->idx : 0);
  });
  for (size_t k = 0; k < rows.size(); ++k) {
    engine::Transform& t = rows[k]->transform();
    // Ends a slide still running from an earlier load, which would otherwise fight over the
    // position.
    engine::Tweens::Kill(&t);
    glm::vec3 p = t.localPosition();
    t.SetLocalPosition({720.0f, p.y, p.z});
    // Rows start 0.1 seconds apart: the third waits 0.2 seconds and arrives from x 720 at 0.6.
    engine::Tweens::LocalMoveX(t, 0.0f, 0.4f).SetEase(engine::Ease::OutBack).SetDelay(0.1f * static_cast<float>(k));
  }
}

// Updates the grade, difficulty and play button in place; covers, scroll position and a playing
// preview are left alone.
void SongListView::RefreshItems() {
  for (GameObject* row : LiveRows())
    if (auto* item = row->GetComponent<SongItem>()) item->PlayBtnRefresh();
}

void SongListView::StopAllItemListen() {
  for (auto& ref : ListItmes)
    if (GameObject* row = ref.Get())
      if (auto* item = row->GetComponent<SongItem>()) item->StopMusic();
}

void SongListView::OnDrag() { LoopScrollContent::OnDrag(); }

void SongListView::SetItemData(GameObject* obj, int index) {
  // An index outside the current songList leaves the row as it was.
  if (songList.empty() || !obj || index < 0 || index >= static_cast<int>(songList.size())) return;
  auto* item = obj->GetComponent<SongItem>();
  if (!item) return;
  // Set before InitData, whose StopMusic reaches the main music through songView.
  item->songView = SelfRef<SongListView>();
  item->InitData(songList[static_cast<size_t>(index)], index);
}

}  // namespace tempodash
