#pragma once
// The leaderboard's "World" tab: the song's real board from the user server
// (the top rows of every signed-in player's best score, and the player's own
// place), beside the "Rivals" tab with the generated board. The world rows
// are fetched each time the tab is opened; until the server answers, and when
// it does not, the tab says so and the rivals stay one tap away.
//
// A behaviour on the leaderboard's root, wired by its template.
#include <memory>
#include <string>
#include <vector>

#include "data/RankData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/LoopScrollContent.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tempodash {

class SongData;

// The world rows as a recycling list of leaderboard rows.
class WorldListView : public LoopScrollContent {
 public:
  std::vector<RankData> rows;
  void SetItemData(engine::GameObject* item, int index) override;
};

class WorldBoardTab : public engine::Component {
 public:
  static constexpr const char* kLoading = "Loading the world board...";
  static constexpr const char* kOffline = "The world board is offline.";
  static constexpr const char* kEmpty = "No scores yet: be the first!";

  engine::Ref<engine::GameObject> rivalsView, worldView;
  engine::Ref<WorldListView> worldList;
  engine::Ref<engine::Text> status;
  engine::Ref<engine::GameObject> rivalsTab, worldTab;

  // A song was given to the panel: back to the rivals.
  void Reset(const std::shared_ptr<SongData>& song);
  void ShowRivals();
  void ShowWorld();
  bool showingWorld() const { return showingWorld_; }

  // The rows of a "/rank" answer, the player's own marked as the game marks
  // it, and the player's place (0: none yet). False when the answer is not a board.
  static bool ParseBoard(const std::string& text, std::vector<RankData>& rows, int& ownPlace);

 private:
  void OnBoard(int request, bool ok, const std::string& text);
  void SetStatus(const std::string& text);
  void SetTabLabel(const std::string& text);

  std::shared_ptr<SongData> song_;
  bool showingWorld_ = false;
  int request_ = 0;
};

}  // namespace tempodash
