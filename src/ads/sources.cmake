target_sources(tempodash_game PRIVATE
  ads/AdController.cpp
  ads/OurGameAnalysis.cpp
  ads/RewardAdBtn.cpp
)
target_sources(tempodash_game PRIVATE
  ads/OurAdsManager.cpp
  ads/AdsPanel.cpp
  ads/AdsPanelLayout.cpp
)
