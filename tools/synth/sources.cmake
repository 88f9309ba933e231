target_sources(tempodash_tools PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioFileWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Composer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoverArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrumKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Envelope.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Harmony.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Instrument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mixer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Oscillator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Reverb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SongLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SongRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StereoDelay.cpp
)
