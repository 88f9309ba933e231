target_sources(tempodash_tools PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoplayCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelRepair.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BeatAnalyzer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DifficultyRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotePlanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TempoTracker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerrainPlanner.cpp
)
