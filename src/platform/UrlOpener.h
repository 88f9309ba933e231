#pragma once
// Opens a web address in the desktop's browser, standing in for the phone's
// "open URL". Only http and https addresses are handed on, and they go to
// xdg-open as one argument of a fixed argument list (no shell), so an address
// can never become a command. Tests install a handler that records instead.
#include <functional>
#include <string>

namespace tempodash {

class UrlOpener {
 public:
  using Handler = std::function<void(const std::string& url)>;

  // True when the address was accepted and handed on.
  static bool Open(const std::string& url);
  static bool IsSafeUrl(const std::string& url);
  // Replaces the real opener (an empty handler restores it); returns the old one.
  static Handler SetHandler(Handler handler);
};

}  // namespace tempodash
