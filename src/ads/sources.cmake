target_sources(tempodash_game PRIVATE
  ads/AdController.cpp
  ads/OurGameAnalysis.cpp
  ads/RewardAdBtn.cpp
  ads/AdmobID.cpp
  ads/VidoraAdID.cpp
  ads/AdmobManager.cpp
  ads/VidoraAdManager.cpp
  ads/SDKManager.cpp
)
target_sources(tempodash_game PRIVATE
  ads/OurAdsManager.cpp
  ads/AdsPanel.cpp
  ads/AdsPanelLayout.cpp
)
target_sources(tempodash_game PRIVATE
  ads/PromoManager.cpp
)
# The promotion list is XML.
target_link_libraries(tempodash_game PRIVATE pugixml::pugixml)
# The promotion tiles and the more-games grid.
target_sources(tempodash_game PRIVATE
  ads/AdItem.cpp
  ads/AppIcon.cpp
  ads/AppIconLayout.cpp
  ads/MoreGamePanel.cpp
  ads/MoreGamePanelLayout.cpp
)
