target_sources(tempodash_game PRIVATE
  startup/ProtocolPanel.cpp
  startup/StartScene.cpp
  startup/LoadScene.cpp
  startup/LoginPanel.cpp
)
