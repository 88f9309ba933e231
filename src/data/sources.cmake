target_sources(tempodash_game PRIVATE
  data/DataManager.cpp
  data/PaintData.cpp
  data/PaintPath.cpp
  data/PaintRule.cpp
  data/PlayerLocalData.cpp
  data/SongData.cpp
  data/TaskData.cpp
  data/TaskManager.cpp
  data/BattleUserData.cpp
  data/RankManager.cpp
  data/ChallengeManager.cpp
  data/SongSaveData.cpp
  data/SaveData.cpp
  data/HttpSever.cpp
  data/SaveManager.cpp
  data/BattleManager.cpp
)
