#pragma once
// The desktop window with its OpenGL 3.3 core context. Without any display
// SDL falls back to its offscreen driver, which still gives a real context
// (Mesa's software renderer), so frames can be drawn and captured headless.
// Failing that, Create() explains what is missing instead of crashing.
#include <memory>
#include <string>

struct SDL_Window;
typedef void* SDL_GLContext;

namespace render {

struct WindowOptions {
  std::string title = "TempoDash";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool hidden = false;
  bool resizable = true;
  // Multisampling of the window's own framebuffer (smooth edges); 0 for none.
  // Falls back to none when the driver cannot give it.
  int samples = 0;
  // Full screen at the desktop's own resolution (no mode change).
  bool fullscreen = false;
};

class Window {
 public:
  // Null on failure, with the reason in `error`.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  // Size of the drawable area in pixels (may differ from the window size on
  // high-density screens); refreshed by UpdateSize() after a resize event.
  int width() const { return width_; }
  int height() const { return height_; }
  void UpdateSize();
  // Into or out of full screen at the desktop's resolution; false when the driver refused.
  bool SetFullscreen(bool on);
  bool fullscreen() const;
  // The window's size in window units, outside full screen (kept for when it ends).
  void SetSize(int width, int height);
  void GetSize(int* width, int* height) const;
  void MakeCurrent();
  void Swap();
  // "OpenGL 4.5 (Core Profile) Mesa ... / llvmpipe".
  std::string Describe() const;
  // The SDL video driver in use ("x11", "wayland", "offscreen").
  static std::string VideoDriver();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace render
