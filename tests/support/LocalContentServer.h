#pragma once
// The content server played by a local web server for one test: while it
// lives the network counts as reachable, downloads give up after 0.4 s and
// retry within a few milliseconds, the
// content address points at it, and no download manager carries over from
// another test. All of it is put back when it goes (the download manager
// first, so no transfer outlives the server).
#include <string>

#include "core/Settings.h"
#include "engine/web/NetworkReachability.h"
#include "net/ContentManifest.h"
#include "net/DownloadFileMac.h"
#include "net/DownloadMgr.h"
#include "tests/support/LoopbackServer.h"

namespace tempodash::test {

class LocalContentServer : public LoopbackServer {
 public:
  LocalContentServer() : savedContentUrl_(Settings::Get().contentUrl) {
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    DownloadFileMac::SetTimeOuts(400, 400);
    DownloadFileMac::SetRetryDelays(2, 20);
    DownloadMgr::DestroyInstance();
    Settings::Mutable().contentUrl = Url("");
  }
  ~LocalContentServer() {
    DownloadMgr::DestroyInstance();
    DownloadFileMac::SetTimeOuts(DownloadFileMac::TimeOutWait, DownloadFileMac::ReadWriteTimeOut);
    DownloadFileMac::SetRetryDelays(DownloadFileMac::RetryDelayFirst, DownloadFileMac::RetryDelayMost);
    ContentManifest::Instance().Forget();
    engine::Network::SetOverride(std::nullopt);
    Settings::Mutable().contentUrl = savedContentUrl_;
  }

 private:
  std::string savedContentUrl_;
};

}  // namespace tempodash::test
