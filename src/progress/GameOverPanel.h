#pragma once
// The results screen of a run, opened by the run controller when the song was
// finished or the car was lost for good. Each opening settles the run once
// through `ResultsSettlement` (the driven car's bonus, the coins, the song's
// best score and its stars or crowns, the star total, the tasks and the chest
// bar) and shows what it changed: it counts the score up, lights the stars one
// by one, shows the margin over the previous best, the run's misses, best
// combo and accuracy, the song's leaderboard of generated rivals and the next
// song, and leads on to that song, the same song again, or home.
//
// Opening the panel again for the run it already credited only shows it
// again: a second request for the same run never pays twice. A practice run
// is shown as one and credits nothing.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RankData.h"
#include "data/SongData.h"
#include "engine/object/Ref.h"
#include "level/CarScriptable.h"
#include "level/ResultsSettlement.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class GameManager;

class GameOverPanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/GameOverPanel";
  static constexpr const char* kStarChild = "ai_GameOverStar";
  static constexpr const char* kChestIdle = "ai_chest_idle";
  static constexpr const char* kChestOpen = "ai_chest_open_fast";
  static constexpr float kStarDelays[3] = {0.9f, 1.2f, 1.8f};
  static constexpr const char* kPracticeTitle = "PRACTICE";
  static constexpr float kCloseDelay = 3.0f;
  static constexpr float kRateDelay = 2.0f;
  static void RegisterTemplate();
  static constexpr const char* kNoNewBest = "No new best";
  // Over an earlier best the badge steps left and the margin ("+1,250") starts at kMarginX.
  static constexpr float kBadgeBesideMargin = -80.0f;
  static constexpr float kMarginX = 45.0f;
  // Accuracy in tenths of a per cent as the card shows it ("97.5%"), "-" for a run without notes.
  static std::string AccuracyText(const std::optional<int>& tenths);

  // Scene objects of the template.
  CarScriptable carScriptable;
  engine::Ref<engine::GameObject> carNode;
  engine::Ref<engine::Text> songNameText, scoreText, scoreBestText, addCoinText, coinText, extraScoreText,
      extraCoinText;
  engine::Ref<engine::GameObject> adItem, songItem, ranking, closeBtn, coinObj, videoChest, newScoreSp, nextPlay,
      btnAgain, progress, bottom;
  engine::Ref<engine::Image> imMode, progressFill;
  engine::Ref<engine::Text> fillPercent;
  // Under the score: the margin over the previous best (or that the best stands) and the run's figures.
  engine::Ref<engine::Text> bestMarginText, noNewBestText, missText, comboText, accuracyText;
  std::array<engine::Ref<engine::GameObject>, 3> starObjs;
  std::array<std::string, 2> imModeSp;
  std::array<std::string, 3> imRankSp;
  std::array<std::string, 4> starsSp;
  std::string deAvatar;

  // The run's song (the catalogue's shared record when the song is listed).
  std::shared_ptr<SongData> curSong;
  RankData myData;
  // What the last credited run changed; the panel shows it and credits nothing of its own.
  ResultsSettlement::Change settled;
  int curCarID = 0;
  bool isNewScore = false;
  bool isChestWatch = false;
  engine::Ref<engine::GameObject> carInstan;

  void RefreshUI() override;
  void InitData();
  void GameAgain();
  void GamePlayNext();
  void CloseClick();
  void BtnRankClick();
  void ShowRate();
  void showBottom();
  void RefreshCoin();
  void RefreshRank();
  void ChangeCar();
  void ScoreAction(engine::Text* text, int score, int num);
  void OnHide(bool animation) override;
  // The chest screen is not on the back stack: while it is open the back key
  // must not take the player home from under it (it would stay up over the
  // main view); the chest screen's own close comes first.
  void AndroidKeyBack() override;
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowPractice(const GameManager& run);
  void ShowStar(int k);
  void ShowRunFigures();
  // When the count-up ends: the badge and the margin for a new best, otherwise that the best stands.
  void ShowBestMargin();
  void ChestProgress();
  void Subscribe();
  void ShowRankRow(engine::GameObject* row, RankData& data, int rank);
  // The run the panel credited last: reopening for it credits nothing again.
  engine::Ref<GameManager> creditedRun_;
  bool subscribed_ = false;
  bool leaving_ = false;
};

}  // namespace tempodash
