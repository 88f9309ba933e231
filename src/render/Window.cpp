/*
 * Builds a window and an OpenGL context through SDL, then keeps the drawable's pixel size cached
 * beside them. Creation runs in a fixed order: video subsystem, context attributes, window,
 * context, version check, swap interval, first size read. A failure at any step up to the version
 * check returns null and fills the error text if the caller passed one. The calls that change the
 * window's size or mode refresh the cached size themselves.
 */
#include "render/Window.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace render {

namespace {
std::string NoDisplayHint() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable set to an empty string counts as unset.
  if ((!display || !*display) && (!wayland || !*wayland))
    return " (no DISPLAY is set: run under xvfb-run, or make sure SDL's offscreen driver and Mesa's EGL are "
           "installed)";
  return std::string(" (DISPLAY=") + (display ? display : "") + ")";
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no display available: ") + SDL_GetError() + NoDisplayHint();
    return nullptr;
  }
  // From here the Window owns the video subsystem reference, so each early return below releases
  // it, and whatever was built, through the destructor.
  std::unique_ptr<Window> w(new Window());
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.samples > 1 ? options.samples : 0);
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  // Only the multisample attributes are reset for the second try; the version, depth and stencil
  // requests stay in force.
  if (!w->window_ && options.samples > 1) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
  }
  if (!w->window_) {
    if (error) *error = std::string("the window could not be created: ") + SDL_GetError() + NoDisplayHint();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    if (error)
      *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError() + " (video driver " + VideoDriver() + ")";
    return nullptr;
  }
  // The version is encoded as ten times major plus minor, so 3.3 reads as 33. The query needs a
  // current context, which SDL_GL_CreateContext has just provided.
  if (epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 is needed, the driver offers " + w->Describe();
    return nullptr;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  w->UpdateSize();
  return w;
}

Window::~Window() {
  // The context goes before its window, and either may be null after a failed Create().
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() { SDL_GL_GetDrawableSize(window_, &width_, &height_); }

bool Window::SetFullscreen(bool on) {
  const bool ok = SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
  UpdateSize();
  return ok;
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  UpdateSize();
}

void Window::GetSize(int* width, int* height) const { SDL_GetWindowSize(window_, width, height); }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

// Needs a current context; a null string from GL becomes "?".
std::string Window::Describe() const {
  auto text = [](GLenum what) {
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    return std::string(s ? s : "?");
  };
  return "OpenGL " + text(GL_VERSION) + " / " + text(GL_RENDERER);
}

std::string Window::VideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "none";
}

}  // namespace render
