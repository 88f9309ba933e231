// Launches whose record file cannot be kept: the player is told on the first
// screen, once, and the game goes on.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/PlayerLocalData.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "tests/journeys/JourneyHost.h"

namespace tempodash::test {
namespace {

TEST(RecordJourney, RecordThatCannotBeKeptIsToldOnceOnTheFirstScreen) {
  JourneyHost j;
  // A file where the data folder should be: no record file can be made there.
  const std::string blocker = j.host().dataDir() + "/blocker";
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(blocker, "x"));
  engine::Application::SetPersistentDataPath(blocker + "/data");
  j.Launch();
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::TIP); }, 1.0f));
  EXPECT_EQ(j.host().Text("UIManager/TipPanel/bg/Text"), PlayerLocalData::kRecordNotKeptTip);
  ASSERT_TRUE(j.Until([&] { return !j.Shown(UIType::TIP); }, 8.0f));
  EXPECT_FALSE(j.Until([&] { return j.Shown(UIType::TIP); }, 4.0f)) << "told once, not at every screen";
  EXPECT_TRUE(j.Until([&] { return j.Shown(UIType::PROTOCOl); }, 6.0f)) << "the launch goes on";
  engine::Application::SetPersistentDataPath(j.host().dataDir());
}

TEST(RecordJourney, KeptRecordShowsNoSuchTip) {
  JourneyHost j;
  j.Launch();
  EXPECT_FALSE(j.Until([&] { return j.Shown(UIType::TIP); }, 2.0f));
}

}  // namespace
}  // namespace tempodash::test
