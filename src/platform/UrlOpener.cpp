/*
 * Checks an address, then gives it to the installed handler or, without one, to xdg-open. The
 * check comes first, so a handler receives accepted addresses only.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/util/Log.h"

extern char** environ;

namespace tempodash {

namespace {
UrlOpener::Handler& Current() {
  static UrlOpener::Handler handler;
  return handler;
}

void LaunchOpener(const std::string& url) {
  // The argument list needs writable char pointers, so both texts are held in local strings that
  // outlive the spawn.
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    engine::Log::Warning("url: xdg-open is not available");
    return;
  }
  // The opener forks the browser and returns; reap it so no zombie stays.
  int status = 0;
  // Blocks the caller until xdg-open exits.
  waitpid(pid, &status, 0);
}
}  // namespace

bool UrlOpener::IsSafeUrl(const std::string& url) {
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  if (!starts("https://") && !starts("http://")) return false;
  size_t hostStart = url.find("://") + 3;
  if (hostStart >= url.size() || url[hostStart] == '/') return false;
  // Unsigned, so bytes from 0x80 up do not turn negative and fail the first test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsSafeUrl(url)) {
    engine::Log::Warning("url: refused to open a non-web address");
    return false;
  }
  if (auto& h = Current()) h(url);
  else LaunchOpener(url);
  return true;
}

UrlOpener::Handler UrlOpener::SetHandler(Handler handler) {
  Handler old = std::move(Current());
  Current() = std::move(handler);
  return old;
}

}  // namespace tempodash
