target_sources(tempodash_game PRIVATE
  ads/AdController.cpp
  ads/OurGameAnalysis.cpp
  ads/RewardAdBtn.cpp
)
