#pragma once
// Shared set-up of the network tests: a loopback server, a network that the
// platform reports as up, short time-outs and retry delays, and a pump that runs until a
// condition holds (real time: the downloads run on real threads).
#include <chrono>
#include <functional>
#include <thread>

#include "engine/web/NetworkReachability.h"
#include "net/ContentManifest.h"
#include "net/DownloadFileMac.h"
#include "net/DownloadMgr.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {

class NetTest : public EngineTest {
 protected:
  static constexpr int kTimeOutMs = 400;
  // Retries come quickly, so that a test sees the 10th attempt within a second.
  static constexpr int kRetryFirstMs = 2;
  static constexpr int kRetryMostMs = 20;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    DownloadFileMac::SetTimeOuts(kTimeOutMs, kTimeOutMs);
    DownloadFileMac::SetRetryDelays(kRetryFirstMs, kRetryMostMs);
    DownloadMgr::DestroyInstance();
  }
  void TearDown() override {
    DownloadMgr::DestroyInstance();
    DownloadFileMac::SetTimeOuts(DownloadFileMac::TimeOutWait, DownloadFileMac::ReadWriteTimeOut);
    DownloadFileMac::SetRetryDelays(DownloadFileMac::RetryDelayFirst, DownloadFileMac::RetryDelayMost);
    DownloadFileMac::SetMinRate(DownloadFileMac::MinRate, DownloadFileMac::MinRateWindow);
    ContentManifest::Instance().Forget();
    engine::Network::SetOverride(std::nullopt);
    EngineTest::TearDown();
  }
  // Pumps the downloader (and steps the engine) until `done` holds; false after `ms`.
  bool PumpUntil(const std::function<bool()>& done, int ms = 8000) {
    return StepUntilInRealTime(
        [this] {
          DownloadMgr::Instance().Update();
          Step();
        },
        done, ms);
  }

  LoopbackServer server;
};

}  // namespace tempodash::test
