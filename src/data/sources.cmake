target_sources(tempodash_game PRIVATE
  data/DataManager.cpp
)
