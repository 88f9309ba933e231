// Launches with and without a user server: the first launch signs in and
// puts the player's save on the server; with no server the launch goes on
// as before and the record gains no account.
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "data/SaveData.h"
#include "tests/journeys/JourneyHost.h"
#include "tests/server/ServerHarness.h"

namespace tempodash::test {
namespace {

class CloudLaunchJourney : public ::testing::Test {
 protected:
  void SetUp() override { previousUrl = Settings::Get().userUrl; }
  void TearDown() override { Settings::Mutable().userUrl = previousUrl; }
  std::string previousUrl;
};

TEST_F(CloudLaunchJourney, TheFirstLaunchSignsInAndPutsTheSaveOnTheServer) {
  ServerHarness server(StoreKind::Sqlite);
  ASSERT_EQ(server.error(), "");
  Settings::Mutable().userUrl = server.Url();
  JourneyHost j;
  j.Launch();
  ASSERT_TRUE(j.UntilReal([&] { return !j.RecordString("CloudUserId").empty(); }));
  const std::string id = j.RecordString("CloudUserId");
  EXPECT_EQ(id.size(), 32u);
  EXPECT_FALSE(j.RecordString("CloudLinkCode").empty());
  EXPECT_EQ(j.RecordString("CloudInstallId").size(), 32u);
  const std::string msg = "/user/msg?user_id=" + id + "&aim_user_id=" + id;
  ASSERT_TRUE(j.UntilReal([&] { return !server.Get(msg).body["data"]["per_data"].get<std::string>().empty(); }));
  SaveData stored = SaveData::Unpack(server.Get(msg).body["data"]["per_data"].get<std::string>());
  EXPECT_EQ(stored.themeList, (std::vector<int>{1, 7}));
  EXPECT_TRUE(j.Until([&] { return j.Shown(UIType::PROTOCOl); }, 6.0f)) << "the launch goes on to the terms";
}

TEST_F(CloudLaunchJourney, WithNoServerTheLaunchGoesOnAndNoAccountIsKept) {
  Settings::Mutable().userUrl = "http://127.0.0.1:9";
  JourneyHost j;
  j.Launch();
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::PROTOCOl); }, 6.0f));
  j.UntilReal([] { return false; }, 500);
  EXPECT_EQ(j.RecordString("CloudUserId"), "");
  EXPECT_EQ(j.RecordString("CloudInstallId"), "") << "an offline launch leaves the record as it was";
}

}  // namespace
}  // namespace tempodash::test
