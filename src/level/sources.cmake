target_sources(tempodash_game PRIVATE
  level/CarPaint.cpp
  level/CarTemplates.cpp
  level/ContentShapes.cpp
  level/GameManager.cpp
  level/GameSceneContent.cpp
  level/LevelSummary.cpp
  level/NoteData.cpp
  level/SceneryBuilder.cpp
  level/TerrainData.cpp
  level/ThemePalette.cpp
  level/TrackBuilder.cpp
  level/TrackTemplates.cpp
)
