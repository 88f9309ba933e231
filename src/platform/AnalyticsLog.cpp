/*
 * Appends each event to one process-wide list and mirrors it as a debug log line.
 */
#include "platform/AnalyticsLog.h"

#include "engine/util/Log.h"

namespace tempodash {

namespace {
std::vector<AnalyticsEvent>& Store() {
  static std::vector<AnalyticsEvent> events;
  return events;
}
}  // namespace

void AnalyticsLog::Start(const std::string& appName, bool isDebug) {
  engine::Log::Debug("analytics: started for " + appName + (isDebug ? " (debug)" : ""));
}

void AnalyticsLog::Send(const AnalyticsEvent& event) {
  Store().push_back(event);
  if (event.hasPair) engine::Log::Debug("analytics: " + event.name + " [" + event.key + " = " + event.value + "]");
  else engine::Log::Debug("analytics: " + event.name);
}

// This is the live list, not a snapshot: a later Send grows it and Clear empties it, so copy it to
// compare before and after.
const std::vector<AnalyticsEvent>& AnalyticsLog::Events() { return Store(); }
void AnalyticsLog::Clear() { Store().clear(); }

}  // namespace tempodash
