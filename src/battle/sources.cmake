target_sources(tempodash_game PRIVATE
  battle/MatchPanel.cpp
  battle/MatchPanelLayout.cpp
  battle/BattleEndPanel.cpp
  battle/BattleEndPanelLayout.cpp
)
