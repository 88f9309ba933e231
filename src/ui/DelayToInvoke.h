#pragma once
// "After this many seconds, do that", as a routine the caller starts on one of
// its behaviours, so the action never runs for a behaviour that was
// deactivated or destroyed in the meantime:
//
//   StartCoroutine(DelayToInvoke::DelayToInvokeDo([this] { ... }, 0.45f));
#include <functional>

#include "engine/time/Routine.h"

namespace tempodash {

class DelayToInvoke {
 public:
  static engine::Routine DelayToInvokeDo(std::function<void()> action, float delaySeconds);
};

}  // namespace tempodash
