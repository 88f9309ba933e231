/*
 * Answers from the pinned value if there is one, otherwise by scanning the network interfaces; the
 * scan itself can only report a local area network or nothing.
 */
#include "engine/web/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>

namespace engine {

namespace {
// -1: no override; otherwise the pinned value.
std::atomic<int> gOverride{-1};
}  // namespace

NetworkReachability Network::internetReachability() {
  int pinned = gOverride.load();
  // 0 is a valid pin (NotReachable), so only a negative value means none.
  if (pinned >= 0) return static_cast<NetworkReachability>(pinned);
  ifaddrs* list = nullptr;
  // A failed query counts as no network.
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    unsigned flags = i->ifa_flags;
    found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Network::SetOverride(std::optional<NetworkReachability> value) {
  gOverride = value ? static_cast<int>(*value) : -1;
}

}  // namespace engine
