target_sources(tempodash_game PRIVATE
  level/GameManager.cpp
  level/LevelSummary.cpp
  level/NoteData.cpp
  level/TerrainData.cpp
)
