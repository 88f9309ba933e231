target_sources(tempodash_game PRIVATE
  core/AESUtils.cpp
  core/Base64.cpp
  core/ContentServer.cpp
  core/DateTime.cpp
  core/DisplayOptions.cpp
  core/GameConfig.cpp
  core/JsonText.cpp
  core/MD5Utils.cpp
  core/NumberParse.cpp
  core/RowTable.cpp
  core/Settings.cpp
  core/Utf8.cpp
  core/VersionData.cpp
  core/ZipUtils.cpp
)
