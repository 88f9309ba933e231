#pragma once
// What the platform says about the device's network: none, a carrier data
// network, or a local area network. On the desktop a local area network is
// any interface that is up and running other than loopback. Tests pin the
// answer with SetOverride.
#include <optional>

namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2
};

class Network {
 public:
  // Safe to call from any thread.
  static NetworkReachability internetReachability();
  static void SetOverride(std::optional<NetworkReachability> value);
};

}  // namespace engine
