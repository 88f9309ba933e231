// The recycling list on its own, as the task list and the leaderboard use it:
// any row template, rows bound by the subclass, scrolled through the event system.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/GameHost.h"
#include "ui/LoopScrollContent.h"

namespace tempodash::test {
namespace {

class NumberList : public LoopScrollContent {
 public:
  int binds = 0;
  void SetItemData(engine::GameObject* obj, int index) override {
    ++binds;
    obj->GetComponent<engine::Text>()->SetText(std::to_string(index));
  }
};

TEST(LoopScrollContent, AnyRowTemplateScrolledToEitherEnd) {
  GameHost host(400, 400);
  engine::Templates::Register("Prefabs/NumberRow", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Text>();
  });
  // A scroll area 400 high with the list on its content; rows of 50.
  auto* canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>()->SetReferenceResolution({400, 400});
  auto* area = engine::GameObject::Create("Area", canvasObject);
  area->AddComponent<engine::RectTransform>()->Stretch();
  area->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  auto* scroll = area->AddComponent<engine::ScrollRect>();
  auto* viewport = engine::GameObject::Create("Viewport", area);
  viewport->AddComponent<engine::RectTransform>()->Stretch();
  auto* content = engine::GameObject::Create("Content", viewport);
  content->AddComponent<engine::RectTransform>();
  auto* list = content->AddComponent<NumberList>();
  scroll->SetViewport(engine::RectTransform::Of(viewport));
  scroll->SetContent(engine::RectTransform::Of(content));
  host.Step();
  list->itemPrefab = "Prefabs/NumberRow";
  list->itemSizeDelta = {0, 50};
  list->listCount = 100;
  list->InitView();
  EXPECT_EQ(list->itemShowMaxNum, 9);
  EXPECT_EQ(list->ListItmes.size(), 10u);

  auto rowsShown = [&] {
    std::string s;
    for (engine::GameObject* row : list->LiveRows()) s += row->GetComponent<engine::Text>()->text() + " ";
    return s;
  };
  EXPECT_EQ(rowsShown(), "0 1 2 3 4 5 6 7 8 9 ");
  // To the end: the content stops one row past the last entry.
  for (int i = 0; i < 200; ++i) engine::EventSystem::Get().Scroll({200, 200}, {0, -1});
  EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 50.0f * 101 - 400);
  EXPECT_EQ(rowsShown(), "90 91 92 93 94 95 96 97 98 99 ");
  EXPECT_EQ(list->ListItmes.size(), 10u);
  // Back to the start in one move.
  scroll->MoveContent({0, -1e6f});
  EXPECT_EQ(rowsShown(), "0 1 2 3 4 5 6 7 8 9 ");
  EXPECT_EQ(list->topIndex, 1);
  EXPECT_EQ(list->bottomIndex, 0);
}

}  // namespace
}  // namespace tempodash::test
