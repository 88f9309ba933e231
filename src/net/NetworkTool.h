#pragma once
// Asks the platform at once whether any network is up (start-up, battle mode).
// A network without internet access still passes; NetworkChecker's probe
// catches that case.
namespace tempodash {

class NetworkTool {
 public:
  static bool IsNetworkReachability();
};

}  // namespace tempodash
