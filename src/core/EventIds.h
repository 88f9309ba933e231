#pragma once
// The event ids of the bus. Values are fixed for completeness; they never leave
// the process.
#include <cstdint>

namespace tempodash {

enum class GameSceneEvent : int32_t {
  GameStart = 0,
  GamePause = 1,
  GameResume = 2,
  NoteCreate = 3,
  NoteTrigger = 4,
  NoteMiss = 5,
  NotePerfect = 6,
  NoteCool = 7,
  Resurrect = 8,
  Death = 9,
  AddStar = 10,
  Restart = 11,
  ResumeTouch = 12,
  OverGame = 13,
  GetCoin = 14,
  GetFeverEnergy = 15,
  CameraPause = 16,
  MoreHit = 17,
  MoreHitFinish = 18,
  LevelLoaded = 19,
  RoleDieAnimation = 20,
  GameReady = 21,
  NoteCheck = 22,
  Fever = 23,
  RobotTrigger = 24,
  RobotDead = 25,
};

enum class MainSceneEvent : int32_t {
  GamePlay = 0,
  GameRevive = 1,
  RefreshCoinLife = 2,
  ReScene = 3,
  Preview = 4,
  DailyRedRefresh = 5,
  TaskRedRefresh = 6,
  PayBgm = 7,
  BgmVolume = 8,
  OverShowBottom = 9,
  RewardAdBtnClick = 10,
};

enum class DataEvent : int32_t {
  Favorite = 0,
};

}  // namespace tempodash
