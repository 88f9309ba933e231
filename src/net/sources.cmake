target_sources(tempodash_game PRIVATE
  net/ContentManifest.cpp
  net/DownloadFileMac.cpp
  net/DownloadMgr.cpp
  net/FileTool.cpp
  net/Loom.cpp
  net/NetworkChecker.cpp
  net/NetworkTool.cpp
  net/ResourceIOTool.cpp
)
