target_sources(tempodash_engine PRIVATE
  engine/audio/AudioClip.cpp
  engine/audio/AudioSource.cpp
  engine/audio/AudioSystem.cpp
  engine/audio/SilentAudioBackend.cpp
)
target_link_libraries(tempodash_engine PRIVATE PkgConfig::MPG123)
