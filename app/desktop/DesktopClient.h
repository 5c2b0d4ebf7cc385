#pragma once
// DesktopClient: the game's window. Opens an SDL2 window with an OpenGL 3.3
// core context, feeds the engine's input from the window's events, draws the
// world (SceneRenderer) and the HUD (HudRenderer), and installs the sound
// backend. It decides no rule of the game: it reads the scene and the UI model
// and feeds the input model, between the engine's frames.
//
// Window state kept in the settings store: "DesktopWindowWidth" and
// "DesktopWindowHeight" (int, the last windowed size), "DesktopFullscreen"
// (int 0/1), "DesktopVsync" (int 0/1, default 1), "DesktopLookMode"
// (string: "mouse" captures the cursor and looks with motion, "drag" keeps the
// cursor free and looks with the right button held; default "mouse").
//
// Rendering pauses (nothing drawn, nothing presented) while the window is
// minimised or smaller than kMinDrawable pixels on a side; minimising also
// sends the engine Pause (and restoring Resume), focus changes FocusLost and
// FocusGained.
#include <SDL.h>
#include <glm/glm.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/InputMapper.h"
#include "engine/Engine.h"

typedef struct __GLsync* GLsync;  // as the GL headers declare it

namespace desktop {

class SceneRenderer;
class HudRenderer;
class SdlAudioBackend;

struct WindowConfig {
  int width = 1280, height = 720;  // window units
  bool fullscreen = false;
  bool vsync = true;
  bool mouseLook = true;
  bool rememberSize = true;  // write size changes back to the settings store
  bool audio = true;
  std::string title = "Shopkeeper";
};

// A frame read back: RGB, 3 bytes a pixel, the top row first.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

class DesktopClient {
 public:
  static constexpr const char* kWidthKey = "DesktopWindowWidth";
  static constexpr const char* kHeightKey = "DesktopWindowHeight";
  static constexpr const char* kFullscreenKey = "DesktopFullscreen";
  static constexpr const char* kVsyncKey = "DesktopVsync";
  static constexpr const char* kLookModeKey = "DesktopLookMode";
  static constexpr int kMinDrawable = 8;
  static constexpr int kMinRememberedWidth = 320, kMinRememberedHeight = 180;

  // Starts SDL's video and checks that a window can be seen. SDL falls back to
  // its off-screen driver when there is no display; that is accepted only when
  // SDL_VIDEODRIVER asks for it or allowOffscreen is set (screenshots,
  // benchmarks). False with one line for the player otherwise.
  static bool StartVideo(bool allowOffscreen, std::string& error);
  // The window as the settings store remembers it (defaults when nothing is kept).
  static WindowConfig ConfigFromSettings(const eng::SettingsStore& settings);

  explicit DesktopClient(eng::Engine& engine);
  ~DesktopClient();
  DesktopClient(const DesktopClient&) = delete;
  DesktopClient& operator=(const DesktopClient&) = delete;

  // Opens the window and the GL context; false with one line for the player.
  bool Open(const WindowConfig& config, std::string& error);

  // Reads the window's events into the engine; false once closing was asked.
  // Call between frames (before Engine::Step).
  bool PumpEvents();
  // Draws the current state and presents it; false while rendering is paused.
  // At most one frame is left in flight: the frame before this one is
  // finished when it returns (the wait gives up after a second), so the
  // game's next step and the next frame's preparation run while the
  // rasteriser finishes this one.
  bool Render();
  // Draws the current state and reads it back without presenting.
  bool Capture(Pixels& out);
  // Capture, then a PNG at path; false (logged) when nothing could be written.
  bool SaveScreenshot(const std::string& path);
  // Waits until every frame drawn so far is finished.
  void Finish();
  void SetVsync(bool on);

  bool renderingPaused() const;
  long long renderedFrames() const { return _renderedFrames; }
  // Meshes in view in the last frame drawn (diagnostics).
  int drawnMeshes() const;
  // The world's renderer (null until the window is open).
  SceneRenderer* sceneRenderer() { return _scene.get(); }
  glm::ivec2 drawableSize() const { return _drawable; }
  std::string rendererName() const;
  bool controlsShown() const { return _showControls; }
  bool fullscreen() const { return _fullscreen; }
  InputMapper& input() { return *_mapper; }
  // Asked once per frame: while it says the pointer is needed (a panel is
  // open, the player serves at the counter) the cursor is freed, so what
  // shows can be clicked, and captured again after.
  void SetModalCheck(std::function<bool()> modalOpen) { _modalOpen = std::move(modalOpen); }
  bool modal() const { return _modal; }
  SDL_Window* window() const { return _window; }

 private:
  void HandleEvent(const SDL_Event& e);
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void UpdateScreen();
  void ApplyCapture();
  void SetFullscreen(bool on);
  void RememberSize();
  bool Draw();

  eng::Engine& _engine;
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  bool _videoStarted = false;
  std::unique_ptr<SceneRenderer> _scene;
  std::unique_ptr<HudRenderer> _hud;
  std::unique_ptr<InputMapper> _mapper;
  std::shared_ptr<SdlAudioBackend> _audio;
  WindowConfig _config;
  glm::ivec2 _drawable{0};
  bool _minimised = false, _focused = true, _fullscreen = false;
  bool _wantCapture = false, _showControls = false, _closeRequested = false;
  bool _glErrorLogged = false;
  std::function<bool()> _modalOpen;
  bool _modal = false;
  long long _renderedFrames = 0;
  GLsync _inFlight = nullptr;  // the fence after the last frame presented
  std::chrono::steady_clock::time_point _lastDraw{};
};

}  // namespace desktop
