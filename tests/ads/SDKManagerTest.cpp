// The services root: the player record first, the services in their order on
// one object kept across scene loads, each created once, and their releases
// at quit, the last created first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdController.h"
#include "ads/AdmobManager.h"
#include "ads/PromoManager.h"
#include "ads/SDKManager.h"
#include "ads/Singleton.h"
#include "ads/VidoraAdManager.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "tests/support/GameHost.h"

namespace tempodash::test {
namespace {

// Probe services write their Init and Release calls to this shared journal, so a test can compare
// the whole sequence at once. The fixture empties it before each test. SDKManager::Create() comes
// first everywhere, because CreateService needs the root object it makes. From there the tests
// follow the services through a scene change, through quitting, and through the loss of the root.
std::vector<std::string> journal;

// The letter makes each Probe a type of its own, with its own singleton instance, so one template
// gives several distinct services.
template <char Name>
struct Probe : Singleton<Probe<Name>> {
  void Init() override { journal.push_back(std::string("init ") + Name); }
  void Release() override { journal.push_back(std::string("release ") + Name); }
};

class SDKManagerTest : public ::testing::Test {
 protected:
  SDKManagerTest() { journal.clear(); }
  // Quitting is a state of the whole process and would otherwise reach the next test.
  ~SDKManagerTest() override { engine::Application::ResetQuit(); }
  GameHost host;
};

TEST_F(SDKManagerTest, LoadsTheRecordThenCreatesTheServicesInOrderOnAPersistentRoot) {
  // Makes sure that the 1 read after Create() was written by Create() and was not there before.
  ASSERT_NE(engine::PlayerPrefs::GetInt("firstEnterGame"), 1) << "a fresh record";
  SDKManager* manager = SDKManager::Create();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("firstEnterGame"), 1);

  engine::GameObject* root = SDKManager::RootObj();
  ASSERT_EQ(root, manager->gameObject());
  EXPECT_EQ(root->name(), "SDKManager");
  std::vector<std::string> order;
  // Reads the order from the root's own component list. Components of other types, such as the
  // manager itself, match no cast and are passed over.
  for (const auto& c : root->components()) {
    if (dynamic_cast<AdController*>(c.get())) order.push_back("AdController");
    if (dynamic_cast<AdmobManager*>(c.get())) order.push_back("AdmobManager");
    if (dynamic_cast<PromoManager*>(c.get())) order.push_back("PromoManager");
    if (dynamic_cast<VidoraAdManager*>(c.get())) order.push_back("VidoraAdManager");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"AdController", "AdmobManager", "PromoManager", "VidoraAdManager"}));
  EXPECT_EQ(AdController::Instance(), root->GetComponent<AdController>());
  EXPECT_EQ(AdmobManager::GetInstance(), root->GetComponent<AdmobManager>());
  EXPECT_TRUE(AdmobManager::GetInstance()->isInit);
  EXPECT_EQ(VidoraAdManager::GetInstance(), root->GetComponent<VidoraAdManager>());
  // One release for each of the four services; the manager does not add one for itself.
  EXPECT_EQ(SDKManager::PendingReleases(), 4u);

  engine::SceneManager::Register("Empty", [](engine::Scene&) {});
  host.engine().Scenes().LoadScene("Empty");
  host.Step(2);
  EXPECT_EQ(SDKManager::RootObj(), root) << "kept across scene loads";
  EXPECT_EQ(AdController::Instance(), root->GetComponent<AdController>());
}

TEST_F(SDKManagerTest, EachServiceIsCreatedOnceAndReleasedAtQuitLastFirst) {
  SDKManager::Create();
  SDKManager::CreateService<Probe<'A'>>();
  SDKManager::CreateService<Probe<'B'>>();
  // Asking again returns the existing service without a second Init, so "init A" appears only once
  // below.
  EXPECT_EQ(SDKManager::CreateService<Probe<'A'>>(), Probe<'A'>::GetInstance()) << "the root has one";
  SDKManager::CreateService<Probe<'C'>>();
  EXPECT_EQ(journal, (std::vector<std::string>{"init A", "init B", "init C"}));

  engine::Application::Quit();
  // The releases run inside Quit(), with no frame in between. In reverse order, each service is
  // released while those created before it are still unreleased.
  EXPECT_EQ(journal, (std::vector<std::string>{"init A", "init B", "init C", "release C", "release B", "release A"}));
  EXPECT_EQ(SDKManager::PendingReleases(), 0u);
  SDKManager::ReleaseAll();  // once only
  // Three inits and three releases make 6; the second ReleaseAll finds nothing pending and adds
  // none.
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_TRUE(AdController::Instance()) << "released, not destroyed";
}

TEST_F(SDKManagerTest, DestroyingTheRootForgetsItsServicesWithoutReleasingThem) {
  SDKManager::Create();
  SDKManager::CreateService<Probe<'A'>>();
  engine::GameObject::Destroy(SDKManager::RootObj());
  host.Step();
  EXPECT_EQ(SDKManager::RootObj(), nullptr);
  // The pending releases must go with the root, or quitting would call services that no longer
  // exist.
  EXPECT_EQ(SDKManager::PendingReleases(), 0u);
  EXPECT_EQ(Probe<'A'>::GetInstance(), nullptr);
  EXPECT_EQ(SDKManager::CreateService<Probe<'A'>>(), nullptr) << "no root, no services";
  engine::Application::Quit();
  // Still only the init: the quit found nothing to release.
  EXPECT_EQ(journal, std::vector<std::string>{"init A"});
}

}  // namespace
}  // namespace tempodash::test
