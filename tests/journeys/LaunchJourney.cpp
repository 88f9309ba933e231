// The first seconds of a launch: the splash, then the terms for a new player.
#include <gtest/gtest.h>

#include "net/StartScene.h"
#include "tests/journeys/JourneyHost.h"

namespace tempodash::test {
namespace {

TEST(LaunchJourney, NewPlayerMeetsTheTermsOnTheSplash) {
  JourneyHost j;
  j.Launch();
  EXPECT_EQ(j.Scene(), StartScene::kName);
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::PROTOCOl); }, 6.0f)) << "the terms are asked once, on the splash";
  EXPECT_EQ(j.Scene(), StartScene::kName);
}

}  // namespace
}  // namespace tempodash::test
