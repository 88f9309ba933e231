/*
 * Packs each call into one record for AnalyticsLog, whose flag says whether a label and value are
 * present; without a label it is false and both texts are empty.
 */
#include "ads/OurGameAnalysis.h"

#include "platform/AnalyticsLog.h"

namespace tempodash {

void OurGameAnalysis::Init(const std::string& appName, bool isDebug) { AnalyticsLog::Start(appName, isDebug); }

void OurGameAnalysis::Event(const std::string& eventName) { AnalyticsLog::Send({eventName, false, "", ""}); }

void OurGameAnalysis::Event(const std::string& eventName, const std::string& lable) {
  AnalyticsLog::Send({eventName, true, lable, "default"});
}

void OurGameAnalysis::Event(const std::string& eventName, const std::string& lable, const std::string& value) {
  AnalyticsLog::Send({eventName, true, lable, value});
}

}  // namespace tempodash
