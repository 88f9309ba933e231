/*
 * Waits the given number of seconds, then runs the action unless it is empty.
 */
#include "ui/DelayToInvoke.h"

namespace tempodash {

engine::Routine DelayToInvoke::DelayToInvokeDo(std::function<void()> action, float delaySeconds) {
  co_await engine::WaitForSeconds(delaySeconds);
  if (action) action();
}

}  // namespace tempodash
