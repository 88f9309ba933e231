// The song list while it scrolls: a catalogue of a thousand songs costs the
// same handful of rows as a short one, and each step down re-binds at most
// the rows that came into view (name, badges, stars, cover lookup).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "app/Boot.h"
#include "app/GameComposition.h"
#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "menus/SongListView.h"
#include "net/DownloadMgr.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
using namespace tempodash;

// The setup runs in full on each call, and the library may call this several times per size while
// it settles the iteration count. So everything registered or written here is undone at the end.
void BM_SongListScroll(benchmark::State& state) {
  const int songs = static_cast<int>(state.range(0));
  fs::path dir = fs::temp_directory_path() / ("tempodash-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  Boot::Configure(dir.string());
  Json list = Json::array();
  for (int i = 0; i < songs; ++i)
    list.push_back(
        Json::array({std::to_string(100000 + i), "Song" + std::to_string(i), "Artist", "normal", "star", "0", "", "3",
                     "", "", "120", "0", "40000", "normal", i % 7 == 0 ? "1" : "0", i % 5 == 0 ? "1" : "0", "1"}));
  // Stored encrypted with the game's own key under the path of the song list, and before the
  // engine and the view exist.
  engine::Resources::AddMemory(GameConfig::songlistLocalPatch, AESUtils::AESEncrypt(list.dump(), GameConfig::aesKey()));
  {
    auto engine = std::make_unique<engine::Engine>();
    engine->System<engine::AudioSystem>();
    engine::EventSystem::Get();
    GameComposition::RegisterGame();
    UIManager::Instance();
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>()->SetReferenceResolution({720, 1280});
    auto* area = engine::GameObject::Create("Area", canvasObject);
    area->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {680, 1100}, {0, 0});
    engine::GameObject* root = engine::Templates::Instantiate(SongListView::kTemplate, area);
    // One frame runs before the row count and scroll range are read, and stays out of the timing.
    engine->Frame(1.0f / 60.0f);
    auto* view = root->GetComponentInChildren<SongListView>();
    auto* scroll = view->scrollRect();
    const float step = SongListView::kRowHeight * 0.25f;
    // 1100 is the height given to the area above, so the two must change together.
    const float end = SongListView::kRowHeight * static_cast<float>(view->listCount) - 1100.0f;
    for (auto _ : state) {
      // The jump is timed as well. At a quarter row a step, 1000 songs take just under 4000 steps
      // a pass and 20 songs under 80, so it weighs more on the short list.
      if (view->content()->anchoredPosition().y >= end) scroll->MoveContent({0, -1e9f});  // back to the top
      scroll->MoveContent({0, step});
    }
    state.counters["rows"] = static_cast<double>(view->ListItmes.size());
    // The view, scroll and row pointers belong to the engine's objects, so the counter is read
    // before this.
    engine.reset();
  }
  DownloadMgr::DestroyInstance();
  engine::Resources::ClearMemory();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_SongListScroll)->Arg(20)->Arg(1000);

}  // namespace
