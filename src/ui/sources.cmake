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
  ui/MainScene.cpp
  ui/MainView.cpp
  ui/MainViewLayout.cpp
  ui/DownLoadPanelLayout.cpp
)
