#pragma once
// Named analytics events. Each event carries at most one pair: the label as
// its key and a value ("default" when none is given). On the desktop the
// events go to the local analytics log (nothing leaves the machine).
#include <string>

namespace tempodash {

class OurGameAnalysis {
 public:
  static void Init(const std::string& appName, bool isDebug);
  static void Event(const std::string& eventName);
  static void Event(const std::string& eventName, const std::string& lable);
  static void Event(const std::string& eventName, const std::string& lable, const std::string& value);
};

}  // namespace tempodash
