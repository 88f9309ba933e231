/*
 * Opens a library through dlopen and looks up its symbols, keeping the reason when either step
 * fails.
 */
#include "engine/util/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::Open(const std::string& soname, bool global) {
  // Once open, both arguments are ignored, so one object serves one library.
  if (handle_) return true;
  handle_ = ::dlopen(soname.c_str(), RTLD_NOW | (global ? RTLD_GLOBAL : RTLD_LOCAL));
  if (!handle_) {
    const char* why = ::dlerror();
    error_ = why ? why : "cannot open " + soname;
  }
  return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* symbol = ::dlsym(handle_, name);
  if (!symbol) error_ = std::string("no ") + name;
  return symbol;
}

}  // namespace engine
