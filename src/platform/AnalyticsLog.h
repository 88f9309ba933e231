#pragma once
// The desktop's stand-in for the phone's analytics library: events are kept
// in memory (tests read them) and written to the developer log. Nothing is
// sent anywhere. Main thread only.
#include <string>
#include <vector>

namespace tempodash {

struct AnalyticsEvent {
  std::string name;
  bool hasPair = false;  // false: the event was sent without a pair
  std::string key;
  std::string value;
  bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsLog {
 public:
  static void Start(const std::string& appName, bool isDebug);
  static void Send(const AnalyticsEvent& event);
  static const std::vector<AnalyticsEvent>& Events();
  static void Clear();
};

}  // namespace tempodash
