#pragma once
// A system library opened when first needed rather than at start-up, and its
// functions looked up by name into typed pointers. Libraries that bring many
// others with them (fonts, the web) are opened this way, so a program that
// never uses them never pays for loading them. The library stays loaded.
#include <string>
#include <type_traits>

namespace engine {

class SharedLibrary {
 public:
  // Opens `soname` ("libcurl.so.4"); `global` makes its symbols visible to
  // libraries opened later. On failure error() says why.
  bool Open(const std::string& soname, bool global = false);
  bool IsOpen() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }

  // Points `fn` at the function `name`; false when it is missing.
  template <typename F>
  bool Find(F& fn, const char* name) {
    static_assert(std::is_pointer_v<F>, "Find fills a function pointer");
    fn = reinterpret_cast<F>(Symbol(name));
    return fn != nullptr;
  }

 private:
  void* Symbol(const char* name);
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
