target_sources(tempodash_game PRIVATE
  ads/AdController.cpp
  ads/OurGameAnalysis.cpp
  ads/RewardAdBtn.cpp
)
target_sources(tempodash_game PRIVATE
  ads/PromoManager.cpp
)
# The promotion list is XML.
target_link_libraries(tempodash_game PRIVATE pugixml::pugixml)
