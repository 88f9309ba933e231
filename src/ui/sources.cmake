target_sources(tempodash_game PRIVATE
  ui/AudioManager.cpp
  ui/DelayToInvoke.cpp
  ui/DownLoadPanel.cpp
  ui/ProtocolPanel.cpp
  ui/TipPanel.cpp
  ui/UIBase.cpp
  ui/UIManager.cpp
  ui/UIStyle.cpp
  ui/Vibration.cpp
  ui/GameOverPanel.cpp
  ui/GameOverPanelLayout.cpp
  ui/GameOverPanelRank.cpp
  ui/NumberFormat.cpp
  ui/RevivePanel.cpp
  ui/RevivePanelLayout.cpp
)
