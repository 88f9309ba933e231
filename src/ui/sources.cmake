target_sources(tempodash_game PRIVATE
  ui/AudioManager.cpp
  ui/DelayToInvoke.cpp
  ui/TipPanel.cpp
  ui/UIBase.cpp
  ui/UIManager.cpp
  ui/UIStyle.cpp
  ui/Vibration.cpp
  ui/NumberFormat.cpp
  ui/LoopScrollContent.cpp
  ui/SongListArt.cpp
  ui/ListArt.cpp
  ui/UIShiny.cpp
  ui/ShowFPS.cpp
  ui/GifImage.cpp
  ui/CheckNetPanel.cpp
)
