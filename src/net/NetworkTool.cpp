/*
 * Turns the engine's reachability answer into a yes or no and logs the kind of network found;
 * carrier data and a local network count alike, and a value outside the listed cases falls through
 * to no.
 */
#include "net/NetworkTool.h"

#include "engine/util/Log.h"
#include "engine/web/NetworkReachability.h"

namespace tempodash {

bool NetworkTool::IsNetworkReachability() {
  switch (engine::Network::internetReachability()) {
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      engine::Log::Debug("network: carrier data");
      return true;
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      engine::Log::Debug("network: local area network");
      return true;
    case engine::NetworkReachability::NotReachable: break;
  }
  engine::Log::Debug("network: none");
  return false;
}

}  // namespace tempodash
