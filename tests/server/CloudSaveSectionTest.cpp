// The settings' cloud save page against a real user server: it shows this
// device's link code, and typing another device's code on its keypad moves
// this device onto that account with the larger progress; a wrong code
// changes nothing.
#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "core/Settings.h"
#include "data/CloudAccount.h"
#include "data/PlayerLocalData.h"
#include "data/SaveData.h"
#include "menus/CloudSaveSection.h"
#include "menus/SettingPanel.h"
#include "tests/support/GameHost.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// The trailing slash lets a test append a child's name: kPage + "linkBtn" names the link button on
// the page.
const std::string kPage = "UIManager/SetPanel/bg/cloudSave/";

class CloudSaveSectionTest : public ::testing::Test {
 protected:
  // The order matters: the server must be up before its address goes into the settings, and the
  // sign-in must succeed before the page opens, so the page has a link code to show. If the
  // callback gets false, signedIn stays false and setup fails.
  void SetUp() override {
    server = std::make_unique<ServerHarness>(StoreKind::Sqlite);
    ASSERT_EQ(server->error(), "");
    host = std::make_unique<GameHost>(720, 1280);
    previousUrl = Settings::Get().userUrl;
    Settings::Mutable().userUrl = server->Url();
    PlayerLocalData::InitData();
    bool signedIn = false;
    CloudAccount::Instance()->SignInAndSync([&](bool ok) { signedIn = ok; });
    ASSERT_TRUE(host->StepUntil([&] { return signedIn; }));
    auto* panel = UIManager::Instance()->ShowPanel<SettingPanel>(UIType::SETTING, false);
    ASSERT_NE(panel, nullptr);
    panel->SetIsGameing(false);
    host->StepSeconds(0.6f);
    ASSERT_TRUE(host->Tap("UIManager/SetPanel/bg/menuNote/cloudBtn"));
    host->Step(2);
  }
  // The host goes first, while the server it talks to still runs; the server member is destroyed
  // only after this. The settings outlive the test, so the old address is put back.
  void TearDown() override {
    host.reset();
    Settings::Mutable().userUrl = previousUrl;
  }
  // Dashes have no key to tap, so a code can be passed as it is displayed. A failed tap ends only
  // this helper, not the calling test.
  void Type(const std::string& code) {
    for (char c : code) {
      if (c == '-') continue;
      ASSERT_TRUE(host->Tap(kPage + "key" + std::string(1, c))) << c;
    }
  }
  // The wait ends at the first status other than kLinking, so it relies on the tap itself having
  // put that text up. If the wait gives up, the returned kLinking fails the caller's comparison.
  std::string LinkAndWait() {
    EXPECT_TRUE(host->Tap(kPage + "linkBtn"));
    host->StepUntil([&] { return host->Text(kPage + "statusText") != CloudSaveSection::kLinking; });
    return host->Text(kPage + "statusText");
  }

  std::unique_ptr<ServerHarness> server;
  std::unique_ptr<GameHost> host;
  std::string previousUrl;
};

TEST_F(CloudSaveSectionTest, AnotherDevicesCodeMovesThisDeviceOntoItsAccountWithTheLargerProgress) {
  EXPECT_TRUE(host->IsVisible(kPage));
  const std::string mine = CloudAccount::Instance()->LinkCode();
  ASSERT_FALSE(mine.empty());
  EXPECT_EQ(host->Text(kPage + "codeText"), mine);

  Json other = server->Login("install-other", "Other");
  const std::string otherId = other["user_id"];
  // The other account is ahead in coins and this device in stars, so taking either save whole
  // would fail one of the checks below.
  ASSERT_EQ(server->Post("/userupdate", {{"user_id", otherId}, {"per_data", PackedSave(9, 777)}}).code(), "200");
  PlayerLocalData::SetPlayerStar(12);

  Type(other["openid"]);
  EXPECT_EQ(host->Text(kPage + "entry/Text"), other["openid"]);
  EXPECT_EQ(LinkAndWait(), CloudSaveSection::kLinked);
  EXPECT_EQ(CloudAccount::Instance()->UserId(), otherId);
  EXPECT_EQ(host->Text(kPage + "codeText"), other["openid"]);
  EXPECT_EQ(PlayerLocalData::Coin(), 777);
  EXPECT_EQ(PlayerLocalData::PlayerStar(), 12) << "this device's larger stars stay";
  // Read back from the server to prove the merged stars were uploaded as well as kept here.
  Reply stored = server->Get("/user/msg?user_id=" + otherId + "&aim_user_id=" + otherId);
  EXPECT_EQ(SaveData::Unpack(stored.body["data"]["per_data"].get<std::string>()).person.Star(), 12);

  ASSERT_TRUE(host->Tap(kPage + "backBtn"));
  host->Step(2);
  EXPECT_FALSE(host->IsVisible(kPage));
}

TEST_F(CloudSaveSectionTest, AWrongOrShortCodeChangesNothing) {
  const std::string before = CloudAccount::Instance()->UserId();
  Type("AAAA");
  ASSERT_TRUE(host->Tap(kPage + "linkBtn"));
  host->Step(5);
  EXPECT_EQ(host->Text(kPage + "statusText"), "") << "a short code is not sent";
  // These add to the AAAA already entered: 4 + 12 fills the 16 characters, so all of DDDD is
  // dropped.
  Type("AAAABBBBCCCC");
  Type("DDDD");
  EXPECT_EQ(host->Text(kPage + "entry/Text"), "AAAA-AAAA-BBBB-CCCC") << "the entry stops at a code's length";
  EXPECT_EQ(LinkAndWait(), CloudSaveSection::kRefused);
  EXPECT_EQ(CloudAccount::Instance()->UserId(), before);
  // A refused code stays in the entry, and erasing takes off just its last character.
  ASSERT_TRUE(host->Tap(kPage + "eraseBtn"));
  EXPECT_EQ(host->Text(kPage + "entry/Text"), "AAAA-AAAA-BBBB-CCC");
}

}  // namespace
}  // namespace tempodash::test
