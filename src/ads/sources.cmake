target_sources(tempodash_game PRIVATE
  ads/AdController.cpp
  ads/OurGameAnalysis.cpp
  ads/RewardAdBtn.cpp
  ads/PrimaryAdSdk.cpp
  ads/AdmobID.cpp
  ads/VidoraAdID.cpp
  ads/AdmobManager.cpp
  ads/VidoraAdManager.cpp
  ads/SDKManager.cpp
)
