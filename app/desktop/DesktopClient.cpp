/*
 * Opens an SDL window with an OpenGL context, passes its events to the engine's input and draws
 * the engine's state. StartVideo comes first, then Open, then PumpEvents and Render in turn; the
 * mapper and renderers exist only once Open has made them. Window events set the focus and
 * minimised flags, which with the modal state and the player's wish decide whether the cursor is
 * captured. Render and Capture share Draw, which leaves the frame in the back buffer: one presents
 * it, the other reads it back.
 */
#include "desktop/DesktopClient.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "desktop/HudRenderer.h"
#include "desktop/SceneRenderer.h"
#include "desktop/SdlAudioBackend.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "game/core/PlayerOptions.h"
#include "game/scene/StartScreen.h"

namespace desktop {

namespace {

constexpr const char* kRunHeadless = "run with --headless to play without a window";
// The longest wait for the frame before, in nanoseconds: a driver that never
// signals its fence slows the game to a frame a second instead of stopping it.
constexpr GLuint64 kFrameWaitNs = 1'000'000'000;

// SDL gives a null driver name when video is not running; that counts as not off-screen.
bool IsOffscreenDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Newlines are dropped so the player's message stays on one line. Call it straight after the
// failure, since a later SDL call may replace the text.
std::string SdlError() {
  std::string e = SDL_GetError();
  e.erase(std::remove(e.begin(), e.end(), '\n'), e.end());
  return e.empty() ? "unknown error" : e;
}

}  // namespace

// Checks twice: the environment before SDL starts, then the driver SDL really chose. On success
// video stays started, and Open adds its own start on top.
bool DesktopClient::StartVideo(bool allowOffscreen, std::string& error) {
  // A variable that is set but empty counts as unset.
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    // No display to probe: asking SDL anyway only makes the display libraries
    // print their own complaints.
    if (!allowOffscreen) {
      error = std::string("shopkeeper: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset); ") +
              kRunHeadless + ", or set SDL_VIDEODRIVER=offscreen to render off screen.";
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "shopkeeper: cannot open a window: no display and no usable video driver (" + SdlError() + "); " +
            kRunHeadless + ".";
    return false;
  }
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  bool requested = asked && *asked;
  // A display variable can be set and still lead to an off-screen driver. Unless that driver was
  // asked for or allowed, the start is undone, as the player would see no window.
  if (IsOffscreenDriver(SDL_GetCurrentVideoDriver()) && !requested && !allowOffscreen) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = std::string("shopkeeper: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset); ") +
            kRunHeadless + ", or set SDL_VIDEODRIVER=offscreen to render off screen.";
    return false;
  }
  return true;
}

// Stored values are forced into range: a width of 100 becomes 320. Fullscreen needs exactly 1,
// while vsync is on for anything but 0 and mouse look for anything but "drag".
WindowConfig DesktopClient::ConfigFromSettings(const eng::SettingsStore& settings) {
  WindowConfig c;
  c.width = std::clamp(settings.GetInt(kWidthKey, c.width), kMinRememberedWidth, 16384);
  c.height = std::clamp(settings.GetInt(kHeightKey, c.height), kMinRememberedHeight, 16384);
  c.fullscreen = settings.GetInt(kFullscreenKey, 0) == 1;
  c.vsync = settings.GetInt(kVsyncKey, 1) != 0;
  c.mouseLook = settings.GetString(kLookModeKey, "mouse") != "drag";
  return c;
}

DesktopClient::DesktopClient(eng::Engine& engine) : _engine(engine) {}

// The order matters. The sound backend is unhooked before it is released, and GL objects go while
// their context is current, then the context, then its window, then SDL's video. Each step checks
// its own part, so a client whose Open failed halfway is also cleaned up here.
DesktopClient::~DesktopClient() {
  if (_audio) {
    eng::Audio::SetBackend(nullptr);
    _audio.reset();
  }
  if (_context) SDL_GL_MakeCurrent(_window, _context);
  if (_context && _inFlight) glDeleteSync(_inFlight);
  _hud.reset();
  _scene.reset();
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_DestroyWindow(_window);
  }
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A failure returns at once and leaves what was already made to the destructor.
bool DesktopClient::Open(const WindowConfig& config, std::string& error) {
  _config = config;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "shopkeeper: cannot open a window (" + SdlError() + "); " + kRunHeadless + ".";
    return false;
  }
  // SDL counts starts per subsystem, so the destructor's single quit matches this start and not
  // the one in StartVideo.
  _videoStarted = true;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(config.width, 1), std::max(config.height, 1), flags);
  if (!_window) {
    error = "shopkeeper: cannot open a window (" + SdlError() + "); " + kRunHeadless + ".";
    return false;
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    error = "shopkeeper: OpenGL 3.3 is not available (" + SdlError() + "); " + kRunHeadless + ".";
    return false;
  }
  SDL_GL_MakeCurrent(_window, _context);
  SetVsync(config.vsync);
  _fullscreen = config.fullscreen;
  _scene = std::make_unique<SceneRenderer>();
  _hud = std::make_unique<HudRenderer>();
  if (!_scene->Init() || !_hud->Init()) {
    error = std::string("shopkeeper: the renderer did not start (see the log); ") + kRunHeadless + ".";
    return false;
  }
  // UpdateScreen and ApplyCapture use the mapper without a check, so it has to exist before they
  // run.
  _mapper = std::make_unique<InputMapper>(_engine.input(), _engine.scene());
  _wantCapture = config.mouseLook;
  UpdateScreen();
  ApplyCapture();
  if (config.audio) {
    _audio = SdlAudioBackend::Open();
    if (_audio) eng::Audio::SetBackend(_audio);
  }
  eng::Log::Info("Window open: " + std::to_string(_drawable.x) + "x" + std::to_string(_drawable.y) + " on " +
                 rendererName() + ".");
  // Without this the first frame's delta would be measured from the clock's epoch.
  _lastDraw = std::chrono::steady_clock::now();
  return true;
}

std::string DesktopClient::rendererName() const {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return r ? r : "an unknown renderer";
}

void DesktopClient::SetVsync(bool on) {
  if (_context) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

// The drawable is in pixels and the window in window units: a 1280 wide window with a 2560 wide
// drawable gives 2 pixels per point. _drawable takes a zero size as it is, which is what lets
// renderingPaused notice a collapsed window.
void DesktopClient::UpdateScreen() {
  int w = 0, h = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  SDL_GetWindowSize(_window, &ww, &wh);
  _drawable = {w, h};
  // A collapsed window keeps the last real size, so nothing divides by zero.
  if (w > 0 && h > 0) _engine.input().screenSize = glm::vec2(static_cast<float>(w), static_cast<float>(h));
  float pixelsPerPoint = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
  _mapper->SetScreen(_engine.input().screenSize, pixelsPerPoint);
}

bool DesktopClient::renderingPaused() const {
  return _minimised || _drawable.x < kMinDrawable || _drawable.y < kMinDrawable;
}

// _wantCapture is the player's lasting wish; the other flags only suspend it. Call this after
// changing any of the four, and capture comes back by itself when the last obstacle goes.
void DesktopClient::ApplyCapture() {
  bool on = _wantCapture && _focused && !_minimised && !_modal;
  // Some drivers (off-screen) cannot capture; the mapping works the same.
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  _mapper->SetCursorCaptured(on);
}

// The flag and the setting change only after SDL agrees, so a refused switch leaves both matching
// the window.
void DesktopClient::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    eng::Log::Warning("Fullscreen could not be switched: " + SdlError());
    return;
  }
  _fullscreen = on;
  _engine.settings().SetInt(kFullscreenKey, on ? 1 : 0);
}

// Fullscreen and minimised sizes are skipped, so the stored size stays the last windowed one.
void DesktopClient::RememberSize() {
  if (!_config.rememberSize || _fullscreen || _minimised) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  if (w < kMinRememberedWidth || h < kMinRememberedHeight) return;  // a collapsed window is no size to come back to
  _engine.settings().SetInt(kWidthKey, w);
  _engine.settings().SetInt(kHeightKey, h);
}

// The screen is measured before the events, so they are mapped against the current size, and again
// after, for a resize among them. Capture is reapplied only when the modal answer changes.
bool DesktopClient::PumpEvents() {
  _mapper->BeginFrame();
  UpdateScreen();
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  UpdateScreen();
  bool modal = _modalOpen && _modalOpen();
  if (modal != _modal) {
    _modal = modal;
    ApplyCapture();
  }
  return !_closeRequested;
}

// Key presses handled here still go on to the mapper; quit and window events do not.
void DesktopClient::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      _closeRequested = true;
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window);
      return;
    case SDL_KEYDOWN:
      // Auto-repeat is ignored, or holding Tab would flip the capture over and over.
      if (!e.key.repeat) {
        if (e.key.keysym.sym == SDLK_F1) _showControls = !_showControls;
        if (e.key.keysym.sym == SDLK_F11) SetFullscreen(!_fullscreen);
        if (e.key.keysym.sym == SDLK_TAB) {
          _wantCapture = !_wantCapture;
          ApplyCapture();
        }
      }
      break;
    default:
      break;
  }
  _mapper->HandleEvent(e);
}

void DesktopClient::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      _closeRequested = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateScreen();
      RememberSize();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      // Minimised and hidden can both arrive for one action; the flag lets one Pause through, to
      // be matched by one Resume. Held input is released because its key-up may never reach this
      // window.
      if (!_minimised) {
        _minimised = true;
        _mapper->ReleaseAll();
        ApplyCapture();
        _engine.Pause();
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      if (_minimised) {
        _minimised = false;
        _engine.Resume();
        ApplyCapture();
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // _focused starts true, so a focus gain right after opening is not reported to the engine.
      if (_focused) {
        _focused = false;
        _mapper->ReleaseAll();
        ApplyCapture();
        _engine.FocusLost();
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!_focused) {
        _focused = true;
        _engine.FocusGained();
        ApplyCapture();
      }
      break;
    default:
      break;
  }
}

// Draws into the back buffer without presenting. While paused it returns before touching
// _lastDraw, so the next drawn frame's delta spans the whole pause.
bool DesktopClient::Draw() {
  if (renderingPaused()) return false;
  auto now = std::chrono::steady_clock::now();
  float dt = std::chrono::duration<float>(now - _lastDraw).count();
  _lastDraw = now;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ViewSetup view = MakeViewSetup(_engine.scene(), glm::vec2(_drawable));
  HudFrame hud;
  hud.screen = glm::vec2(_drawable);
  hud.deltaTime = dt;
  // A captured cursor has no place on screen, so the HUD gets a point outside it.
  hud.pointer = _mapper->cursorCaptured() ? glm::vec2(-1.0f) : _mapper->pointer();
  hud.pressed = _mapper->pressedButton();
  hud.focused = _mapper->focused();
  // The option is a percentage: 100 gives a scale of 1.0.
  hud.textScale = static_cast<float>(game::PlayerOptions::TextScale(_engine.settings())) / 100.0f;
  hud.controlsOverlay = _showControls;
  hud.cursorCaptured = _mapper->cursorCaptured();
  hud.veilIntoWorld = !_engine.renderSettings().highQuality;
  // The start screen aims at nothing: its buttons are picked with the cursor.
  hud.crosshair = !_engine.scene().FindObjectOfType<game::StartScreen>();
  // The HUD is laid out first: a layer it spreads over the whole window is
  // drawn with the world instead of over it.
  Veil veil = _hud->Build(_engine, view, hud);
  _scene->Draw(_engine, view, _drawable, veil);
  _hud->Render();
  GLenum err = glGetError();
  if (err != GL_NO_ERROR && !_glErrorLogged) {
    _glErrorLogged = true;  // once: a broken state repeats every frame
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", err);
    eng::Log::Error(std::string("OpenGL error ") + code + " while drawing a frame.");
  }
  ++_renderedFrames;
  return true;
}

// After presenting frame N it sets a fence for N and waits on the one for N-1. The first frame
// finds no earlier fence and does not wait.
bool DesktopClient::Render() {
  if (!Draw()) return false;
  SDL_GL_SwapWindow(_window);
  GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();  // this frame starts rasterising now
  if (_inFlight) {
    // The result is not looked at: after a timeout the old fence is dropped as well and the game
    // goes on.
    glClientWaitSync(_inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
    glDeleteSync(_inFlight);
  }
  _inFlight = done;
  return true;
}

bool DesktopClient::Capture(Pixels& out) {
  if (!Draw()) return false;
  out.width = _drawable.x;
  out.height = _drawable.y;
  std::vector<uint8_t> flipped(static_cast<size_t>(out.width) * out.height * 3);
  // GL pads rows to 4 bytes by default: a 5 pixel row of 15 bytes would take 16 and overrun the
  // tightly sized buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The frame has not been swapped, so it is still in the back buffer.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, out.width, out.height, GL_RGB, GL_UNSIGNED_BYTE, flipped.data());
  // GL's rows start at the bottom.
  out.rgb.resize(flipped.size());
  size_t row = static_cast<size_t>(out.width) * 3;
  // With 720 rows, output row 0 comes from GL's row 719.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(&out.rgb[static_cast<size_t>(y) * row], &flipped[static_cast<size_t>(out.height - 1 - y) * row], row);
  return true;
}

bool DesktopClient::SaveScreenshot(const std::string& path) {
  Pixels p;
  if (!Capture(p)) {
    eng::Log::Error("No screenshot: the window is minimised or too small to draw.");
    return false;
  }
  if (!stbi_write_png(path.c_str(), p.width, p.height, 3, p.rgb.data(), p.width * 3)) {
    eng::Log::Error("The screenshot could not be written to " + path + ".");
    return false;
  }
  eng::Log::Info("Screenshot written to " + path + ".");
  return true;
}

// After glFinish the fence has nothing left to wait for. It is cleared so that the next Render
// does not wait on a deleted one.
void DesktopClient::Finish() {
  glFinish();
  if (_inFlight) glDeleteSync(_inFlight);
  _inFlight = nullptr;
}

// Gives 0 until Open has made the scene renderer.
int DesktopClient::drawnMeshes() const { return _scene ? _scene->drawnObjects() : 0; }

}  // namespace desktop
