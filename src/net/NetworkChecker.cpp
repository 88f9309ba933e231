/*
 * Tests connectivity by sending a HEAD request to the probe URL from Settings, suspending until it
 * is answered or fails, then logging the outcome and passing it to the optional callback.
 */
#include "net/NetworkChecker.h"

#include "core/Settings.h"
#include "engine/util/Log.h"
#include "engine/web/WebClient.h"

namespace tempodash {

engine::Routine NetworkChecker::CheckGoogleConnectivity(std::function<void(bool)> onComplete) {
  auto request = engine::WebRequest::Head(Settings::Get().ProbeUrl()).SetTimeout(kTimeOutSeconds * 1000);
  auto op = engine::WebClient::Current().Send(std::move(request));
  co_await engine::WaitForWebRequest(op);
  bool connected = op->response().ok();
  engine::Log::Debug(connected ? "网络连接正常...." : "网络连接失败....");
  if (onComplete) onComplete(connected);
}

}  // namespace tempodash
