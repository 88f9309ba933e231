target_sources(tempodash_game PRIVATE
  platform/UrlOpener.cpp
  platform/Vibrator.cpp
  platform/AnalyticsLog.cpp
  platform/DesktopAds.cpp
  platform/PlatformTool.cpp
  platform/DesktopAdOverlay.cpp
  platform/DesktopAdPlayer.cpp
  platform/DesktopPrimaryAdSdk.cpp
  platform/DesktopSecondAdSdk.cpp
  )
  target_sources(tempodash_game
  PRIVATE
  platform/VideoClip.cpp
  platform/VideoPlayer.cpp
  platform/PrimaryAdSdk.cpp
)
