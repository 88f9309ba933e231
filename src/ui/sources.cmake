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
  ui/LoopScrollContent.cpp
  ui/SongItem.cpp
  ui/SongItemTemplate.cpp
  ui/SongListArt.cpp
  ui/SongListView.cpp
)
