#pragma once
// The run controller. It owns the level's lists, reads a song's two level
// files into them and sets the run up: the player's car, the road pieces, the
// notes, coins, decoration and robots (InitData). The building work itself
// lives in TrackBuilder and SceneryBuilder; the operations keep their names here.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "core/JsonText.h"
#include "data/PaintPath.h"
#include "data/SongData.h"
#include "engine/object/Component.h"
#include "engine/spline/VolumeFollower.h"
#include "engine/time/Routine.h"
#include "level/CarScriptable.h"
#include "level/NoteData.h"
#include "level/NoteTFData.h"
#include "level/Practice.h"
#include "level/SceneSetting.h"
#include "level/TerrainData.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Selectable;
class Text;
}  // namespace engine

namespace tempodash {

class CameraControler;
class CarControler;
class RoadCreator;
class SceneObject;
class BattleUILogic;
class RowTable;
class SceneEndRoad;
class TrackBuilder;

class GameManager : public engine::Component {
 public:
  enum class GameState : int32_t { Play = 0, Pause = 1, Stop = 2, Ready = 3, Over = 4, Win = 5 };
  // Payload of MainSceneEvent::GamePlay: the song, its clip, the scene index and the difficulty name.
  using GamePlayArgs = std::tuple<SongData, std::shared_ptr<engine::AudioClip>, int, std::string>;

  static constexpr int feverEnergyLimit = 60;
  static constexpr float feverDurationTime = 5.0f;
  static constexpr int missTime = 100;
  static constexpr float roadWidth = 3.4f;
  static constexpr float roadRealyWidth = 2.12f;
  // One opponent seat of a battle: the car it drives and that car's paint.
  struct BattleSeat {
    int carId = 1;
    PaintPath paint;
  };

  GameManager();
  ~GameManager() override;

  // The live run controller, or null when no game scene is loaded.
  static GameManager* Instance() { return instance_; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // The run (event handlers and the operations they call).
  void OnGamePlay(const GamePlayArgs& args);
  void OnNoteTrigger(SceneObject* obj);
  void OnResurrect(bool revive);
  void OnRestart();
  // A practice run back to its section's start at its rate (the R key).
  void RestartSection();
  void LeaveUnusableLevel();
  void StartAction();
  void GameStart();
  void GamePause();
  void GameResuse();
  void ClickPauseBtn();
  // A paused run drives on only after a 3 s "3 2 1": the pause panel's close
  // or a drag on the road starts it, and nothing more is needed when it ends.
  void BeginResumeCountdown();
  bool IsResumeCounting() const { return resumeCounting_; }
  static constexpr float resumeCountdownTime = 3.0f;
  void GameOver();
  void GameWin();
  void AddCombo(int num);
  void AddScore();
  void AddStar();
  void AddFeverEnergy();
  void IntoFever(float time);
  void ExitFever();
  void AddCoin();
  void NoteCheck();
  void CorrectMusic(double seconds, const char* by);
  bool isFullCombo() const;
  void ShowInvincibleImg();
  static float GetCarExtraCoin(int carId);
  static float GetCarExtraScore(int carId);
  // The car's progress along the road, 0..1 (1 on the finishing stretch).
  float GetVolumeControllerPosition() const;
  // The fixed-step piece-end check and hand-over.
  void CheckPieceEnd();

  // Reads "Level/" + songName + "-hard": the built-in resource when there is
  // one, else the downloaded copy. Returns whether the list was read whole.
  bool LoadNoteList(const std::string& songName);
  // The same for "-terrain".
  bool LoadTerrainData(const std::string& songName);
  // Appends one record per non-empty lane of every row; coins are dropped.
  // Throws on a malformed row: the records before it stay.
  void DecodeNoteList(const Json& jsondata);
  // Appends one record per row, in row order. Throws on a malformed row.
  void DecodeTerrainData(const Json& jsondata);
  // The same two readings from a plain row table (same records, same errors).
  void DecodeNoteRows(const RowTable& table);
  void DecodeTerrainRows(const RowTable& table);

  // The whole set-up of a run. False (with a developer log line) when the
  // level cannot make a run; a level refused by its rows builds no road at all.
  bool InitData();
  void CreateRoad();
  // Summed length of every piece but the finishing stretch.
  float GetRoadLength() const;
  void CreateNote();
  void CreateCashes();
  void CreateSceneObj();
  void CreatRobots();
  // n distinct values out of 0..total-1.
  static std::vector<int> GetMyRandom(int total, int n);
  // Selects theme `index` (0..2) of sceneSettings.
  void SetTheme(int index);

  std::vector<NoteData> NoteDataList;
  std::vector<TerrainData> TerrainDataList;
  std::vector<NoteTFData> NoteTFDataList;
  // Rows of the note file read so far (a row yields one record per lane used).
  int NoteRowCount = 0;

  // The song of the run (its name and its length in milliseconds are read here).
  SongData CurrentSong;
  bool IsOnlineMode = false;
  // Battle opponents in seat order, seat 0 being the player.
  std::vector<BattleSeat> battleSeats;
  // Level files are read by InitData unless the lists were filled beforehand.
  bool loadLevelFiles = true;
  // The practice plan the song was raised with (off for a normal run).
  Practice::Plan practice;

  // Themes, cars and the scene's containers, wired by the game scene.
  std::vector<SceneSetting> sceneSettings;
  SceneSetting currentSetting;
  int curSceneIndex = 0;
  CarScriptable carScriptable;
  engine::GameObject* noteVector = nullptr;
  engine::GameObject* objVector = nullptr;
  engine::GameObject* roadVector = nullptr;
  engine::GameObject* robotVector = nullptr;
  engine::VolumeFollower* volumeController = nullptr;
  CarControler* carControler = nullptr;

  // Road building.
  std::vector<RoadCreator*> PathList;
  RoadCreator* gameEndRoad = nullptr;
  SceneEndRoad* sceneEndRoad = nullptr;
  int PathIndex = 0;
  float GameSpeed = 0.0f;
  float extraTime = 0.0f;
  float roadPortHeight = 2.0f;
  float xFactor = 10.0f, yFactor = 4.0f, zFactor = 40.0f;
  float rFactor = 15.0f;
  float cpX = 0.0f, cpY = 0.0f, cpZ = 0.0f;
  glm::vec3 gameEndPos{0.0f, -0.6f, 20.5f};
  int TotalScore = 0;

  // Run state cleared by the set-up. The run clock is summed every frame in
  // double precision: a float one drifts from the music on long songs.
  double timeCount = 0.0;
  bool IsInvincible = false;
  bool IsFever = false;
  int ExtraCoinNum = 0;
  int invincibleNum = 0;

  // The player's timing offsets (ms) read from the record at set-up: every
  // track object lies where the car is audioOffsetMs after its time, and the
  // looks of the notes, stars and standing obstacles visualOffsetMs of
  // driving before that.
  int audioOffsetMs = 0;
  int visualOffsetMs = 0;

  // Run state.
  GameState gameState = GameState::Stop;
  bool IsPlay = false;
  int CurrentSceneIndex = 0;
  std::string CurSongDiff;
  int Combo = 0;
  int Score = 0;
  int Star = 0;
  int feverEnergy = 0;
  float feverTime = 0.0f;
  int rebornTimes = 999;
  int triggerIndex = 0;
  // Counters the headless runner reports (not part of the run's rules).
  int missCount = 0;
  int caughtCount = 0;  // notes (not stars) caught, for the results' accuracy
  int feverCount = 0;
  int maxCombo = 0;
  // Times the music was moved to follow the car or the run clock.
  int musicCorrections = 0;

  // Scene references: camera, music and the HUD the run writes.
  CameraControler* cameraControler = nullptr;
  engine::AudioSource* music = nullptr;
  engine::GameObject* onlineCountDown = nullptr;
  // The battle's live ranking strip (shown only in battles).
  BattleUILogic* battleUILogic = nullptr;
  engine::Image* feverBar = nullptr;
  engine::GameObject* feverHit = nullptr;
  engine::Image* progressBar = nullptr;
  std::vector<engine::Image*> starImages;
  std::string brightStarSprite;
  engine::Text* scoreText = nullptr;
  engine::GameObject* comboEffect = nullptr;
  engine::Text* comboText = nullptr;
  engine::GameObject* missEffect = nullptr;
  engine::GameObject* fullComboEffect = nullptr;
  engine::GameObject* feverEffect = nullptr;
  engine::GameObject* startTips = nullptr;
  engine::Selectable* btnPause = nullptr;
  engine::GameObject* invincibleImg = nullptr;

  TrackBuilder& track() { return *track_; }

 private:
  bool LoadLevelFile(const std::string& songName, const std::string& suffix, bool notes);
  void RegisterHandlers();
  void SetPauseButton(bool on);
  void Later(float seconds, std::function<void()> action);
  void HandOver(RoadCreator& next, int previousType);
  // A crash during the glide into a new piece stops it: the car stays where
  // the glide had taken it along the road, and nothing drives on.
  void StopHandOver();
  void PlaceCar();
  // Puts the car's and the camera's followers on the road where the song is
  // at `seconds`; returns the song time of the spot.
  double PlaceOnRoad(double seconds);
  // A practice run: the objects before its section go, and so does their judgement.
  void ClearBeforeSection();
  // A practice run at a slower rate runs the whole game clock at it while the
  // car drives (the music stretched to match); off, the clock runs as usual.
  void PlayAtRate(bool on);
  engine::Routine CreatRobotsLater();

  std::unique_ptr<TrackBuilder> track_;
  uint64_t cameraSwitchSlot_ = 0;
  // The glide into the current piece while it runs: when the car reached the
  // piece's end, and how far into the new piece the glide ends (0..1).
  struct Glide {
    bool active = false;
    float reachedEnd = 0.0f;
    float endPosition = 0.0f;
  } glide_;
  // Distance along the road to the start of each piece (the finishing stretch's: the road's length).
  mutable std::vector<double> pieceStarts_;
  bool resumeCounting_ = false;
  bool restarting_ = false;  // a practice restart is on its way
  float lastFrameTime_ = 0.0f;  // clock of the previous frame (the fixed step runs before Update)
  static inline GameManager* instance_ = nullptr;
};

}  // namespace tempodash
