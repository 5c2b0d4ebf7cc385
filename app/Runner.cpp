/*
 * Steps the engine one frame at a time and feeds it input as a player would. Start builds the
 * engine on a fake clock, fills the settings store and loads the first scene; it has to come
 * before Frame, Press, HoldButton and Dump, which use the engine without a null check. Game time
 * passes only through Frame, which RunSeconds and RunFrames repeat, and which Touch, Key and
 * HoldButton call between pressing and releasing so that the game sees both states. The loops ask
 * stopped() before a frame, so a stop request lets the current frame finish.
 */
#include "Runner.h"

#include <climits>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "Script.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Camera.h"
#include "engine/FirstPersonController.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/core/GameManager.h"
#include "game/core/IPlayerControl.h"
#include "game/core/ItemManage.h"
#include "game/core/UiManager.h"
#include "game/customers/CustomerManager.h"
#include "game/debug/StateDump.h"
#include "game/scene/Scenes.h"
#include "game/scene/StartScreen.h"
#include "game/world/PrefsHandler.h"

// Shared by all runners in the process. Start clears it, so a request made before Start is
// forgotten.
std::atomic<bool> Runner::s_stopRequested{false};

// Fills out only on success and reason only on failure; the caller's other argument stays as it
// was.
bool ParseSetting(const std::string& text, std::pair<std::string, eng::SettingsStore::Value>& out,
                  std::string& reason) {
  auto eq = text.find('=');
  // The colon is searched for after the first '=', so a key may hold a colon and a value may hold
  // both signs: "a:b=string:x=y:z" gives key "a:b", type "string" and value "x=y:z". An empty key
  // is refused.
  auto colon = eq == std::string::npos ? std::string::npos : text.find(':', eq);
  if (eq == std::string::npos || eq == 0 || colon == std::string::npos) {
    reason = "expected KEY=int:V, KEY=float:V or KEY=string:V";
    return false;
  }
  std::string key = text.substr(0, eq);
  std::string type = text.substr(eq + 1, colon - eq - 1);
  std::string value = text.substr(colon + 1);
  char* end = nullptr;
  if (type == "int") {
    long v = std::strtol(value.c_str(), &end, 10);
    // The empty test is needed because strtol on "" stops at the terminator and would pass as 0.
    // "12x" stops at the x and is refused.
    if (value.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) {
      reason = "'" + value + "' is not a 32-bit integer";
      return false;
    }
    out = {key, static_cast<int32_t>(v)};
  } else if (type == "float") {
    float v = std::strtof(value.c_str(), &end);
    // Text such as "inf" or "nan", and numbers too large for a float, parse to the end but are not
    // finite, so they are caught here.
    if (value.empty() || *end != '\0' || !std::isfinite(v)) {
      reason = "'" + value + "' is not a finite number";
      return false;
    }
    out = {key, v};
  } else if (type == "string") {
    out = {key, value};
  } else {
    reason = "unknown type '" + type + "' (int, float or string)";
    return false;
  }
  return true;
}

Runner::Runner(RunnerOptions options) : _options(std::move(options)) {}

// Goes straight to the engine, so the beforeQuit hook does not run on this path.
Runner::~Runner() {
  if (_engine) _engine->Quit();
}

void Runner::Start() {
  s_stopRequested = false;
  eng::Log::SetConsoleEnabled(_options.consoleLog);
  eng::EngineOptions eo;
  eo.dataDir = _options.dataDir;
  eo.seed = _options.seed;
  eo.clock = std::make_unique<eng::FakeClock>(_options.clockStart.value_or(std::chrono::system_clock::now()));
  eo.clockFollowsFrames = true;
  _engine = std::make_unique<eng::Engine>(std::move(eo));
  // The saved quit time lives in the settings store, so the clock can be set only once the engine
  // exists. It is read before the options' settings are written below, so it comes from the store
  // as it was loaded. An explicit clockStart wins over it.
  if (_options.clockFromSave && !_options.clockStart)
    if (auto* fake = _engine->fakeClock()) {
      eng::Clock::TimePoint start;
      // The tries run in order: the saved time, then the pinned start, then the clock's present
      // time if neither text parses.
      if (!eng::ParseClockText(game::PrefsHandler::LastQuitTime(_engine->settings()), start) &&
          !eng::ParseClockText(PinnedClockStart, start))
        start = fake->Now();
      fake->Set(start);
    }
  for (const auto& [key, value] : _options.settings) {
    if (auto* i = std::get_if<int32_t>(&value))
      _engine->settings().SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value))
      _engine->settings().SetFloat(key, *f);
    else
      _engine->settings().SetString(key, std::get<std::string>(value));
  }
  _engine->settings().Flush();
  game::SceneOptions scenes;
  scenes.cheats = _options.cheats || game::CheatsInThisBuild;
  scenes.startScreen = _options.startScreen;
  game::RegisterScenes(_engine->scenes(), scenes);
  _engine->scenes().LoadScene(game::LoadingSceneName);
}

bool Runner::stopped() const { return !_engine || _engine->hasQuit() || s_stopRequested.load(); }

void Runner::RequestStop() { s_stopRequested = true; }

void Runner::Frame() {
  if (_options.realTime) {
    auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(_options.dt));
    auto now = std::chrono::steady_clock::now();
    // With dt at 1/120 s the allowance is about 83 ms. A smaller lag is made up, because
    // sleep_until returns at once for a moment already past. The default _nextFrame is the clock's
    // epoch, so the first frame normally starts the schedule here too.
    if (_nextFrame < now - 10 * step) _nextFrame = now;  // fell behind: no catching up in a burst
    std::this_thread::sleep_until(_nextFrame);
    _nextFrame += step;
  }
  _engine->Step(static_cast<float>(_options.dt));
  if (_options.afterFrame) _options.afterFrame();
}

bool Runner::RunSeconds(double seconds) {
  // Written so that nan fails every comparison.
  if (!(seconds >= 0 && seconds <= RunnerLimits::MaxSeconds)) return false;
  // Part of a frame counts as a whole one: 12.5 becomes 13. The small subtraction keeps rounding
  // noise from adding a frame, so 12.0000000001 gives 12. Zero seconds gives -0.0, which still
  // passes the test below and runs nothing.
  double frames = std::ceil(seconds / _options.dt - 1e-9);
  if (!(frames >= 0 && frames <= static_cast<double>(RunnerLimits::MaxFrames))) return false;
  return RunFrames(static_cast<long long>(frames));
}

bool Runner::RunFrames(long long frames) {
  if (frames < 0 || frames > RunnerLimits::MaxFrames) return false;
  // A stop cuts the loop short but the result is still true: it says that the count was in range,
  // not that every frame ran.
  for (long long i = 0; i < frames && !stopped(); ++i) Frame();
  return true;
}

// Moves only the wall clock; no frame runs, so the game can react to the new time only in later
// frames.
bool Runner::AdvanceClock(double seconds) {
  if (!(seconds >= 0 && seconds <= RunnerLimits::MaxClockAdvance)) return false;
  auto* fake = _engine ? _engine->fakeClock() : nullptr;
  return fake && fake->Advance(seconds);
}

bool Runner::Press(const std::string& objectName) {
  eng::GameObject* go = _engine->scene().Find(objectName);
  eng::Button* button = go ? go->GetComponent<eng::Button>() : nullptr;
  return button && button->Click();
}

bool Runner::HoldButton(const std::string& objectName, double seconds) {
  eng::GameObject* go = _engine->scene().Find(objectName);
  eng::Button* button = go ? go->GetComponent<eng::Button>() : nullptr;
  if (!button || !button->PointerDown()) return false;
  eng::Ref<eng::Button> held(button);  // the button may go while it is held
  Frame();
  // The frame above already used one dt of the hold. With dt at 1/120 s, a 0.5 s hold is that
  // frame plus 59 here, and one more follows the release.
  if (seconds > _options.dt) RunSeconds(seconds - _options.dt);
  // If the button was destroyed during the hold there is nothing to release or click, yet the
  // result is true since the press did happen.
  if (eng::Button* b = held.get()) {
    b->PointerUp();
    b->Click();
  }
  Frame();
  return true;
}

eng::GameObject* Runner::FindObject(const std::string& name) const {
  if (!_engine || name.empty()) return nullptr;
  // Only the first slash splits the name; "Rack#0/a/b" looks for the path "a/b" under "Rack#0". A
  // part that is inactive, or sits under an inactive parent, counts as not found.
  auto slash = name.find('/');
  if (slash == std::string::npos) return _engine->scene().Find(name);
  eng::GameObject* root = _engine->scene().Find(name.substr(0, slash));
  eng::Transform* part = root ? root->transform().Find(name.substr(slash + 1)) : nullptr;
  return part && part->gameObject().activeInHierarchy() ? &part->gameObject() : nullptr;
}

namespace {

// The middle of what the object shows of itself to the physics world (its
// first collider), or its origin when it has none.
glm::vec3 CentreOf(const eng::GameObject& go) {
  // A collider's centre is in the object's own space, hence TransformPoint. The box is tried
  // first, so an object with both a box and a sphere uses the box.
  if (auto* box = go.GetComponent<eng::BoxCollider>()) return go.transform().TransformPoint(box->center);
  if (auto* sphere = go.GetComponent<eng::SphereCollider>()) return go.transform().TransformPoint(sphere->center);
  if (auto* capsule = go.GetComponent<eng::CapsuleCollider>()) return go.transform().TransformPoint(capsule->center);
  return go.transform().position();
}

}  // namespace

bool Runner::LookAtPoint(const glm::vec3& point) {
  eng::Camera* cam = _engine ? eng::Camera::Main(_engine->scene()) : nullptr;
  if (!cam) return false;
  glm::vec3 to = point - cam->position();
  // A point at the camera itself has no direction, so the view stays as it is and the result is
  // false.
  if (glm::length(to) < 1e-4f) return false;
  float horizontal = std::sqrt(to.x * to.x + to.z * to.z);
  // Yaw is measured from +z towards +x: a point straight along +z gives 0, one along +x gives 90.
  // A point one unit below and one unit away gives a pitch of 45.
  float yaw = glm::degrees(std::atan2(to.x, to.z));
  float pitch = glm::degrees(std::atan2(-to.y, horizontal));  // positive looks down
  if (auto* controller = _engine->scene().FindObjectOfType<eng::FirstPersonController>())
    controller->SetYawPitch(yaw, pitch);
  else
    cam->transform().LookAt(point);
  return true;
}

bool Runner::LookAt(const std::string& name, std::string& blockedBy) {
  blockedBy.clear();
  eng::GameObject* target = FindObject(name);
  eng::Camera* cam = _engine ? eng::Camera::Main(_engine->scene()) : nullptr;
  if (!target || !cam) return false;
  glm::vec3 centre = CentreOf(*target);
  glm::vec3 to = centre - cam->position();
  if (!LookAtPoint(centre)) return false;
  // What the centre ray meets now (the scene's poses as they stand).
  eng::PhysicsWorld& physics = _engine->physics();
  physics.SyncTransforms();
  eng::Ray ray{cam->position(), glm::normalize(cam->forward())};
  eng::RaycastHit hit;
  // The ray runs half a unit past the centre: a target 3 away is tested over 3.5. If it meets
  // nothing, blockedBy stays empty.
  if (physics.Raycast(ray, glm::length(to) + 0.5f, hit)) {
    eng::GameObject* met = hit.gameObject.get();
    // Parents and children of the target count as the target, so aiming at a shelf and meeting the
    // collider of its rack is not reported as blocked.
    bool onTarget = met && (met == target || met->transform().IsChildOf(&target->transform()) ||
                            target->transform().IsChildOf(&met->transform()));
    if (!onTarget) blockedBy = met ? met->name() : "something";
  }
  return true;
}

bool Runner::SetSlider(float value, std::string& reason) {
  eng::Slider* showing = nullptr;
  int count = 0;
  for (eng::Slider* slider : _engine->scene().FindObjectsOfType<eng::Slider>())
    if (slider->isActiveAndEnabled() && slider->IsVisible() && slider->interactable) {
      showing = slider;
      ++count;
    }
  // The pointer holds the last match found, so it is used only when the count is exactly one.
  if (count != 1) {
    reason = count == 0 ? "no slider is showing; nothing moved" : "several sliders are showing; nothing moved";
    return false;
  }
  showing->SetValue(value);
  return true;
}

bool Runner::MoveTo(float x, float z) {
  auto* controller = _engine ? _engine->scene().FindObjectOfType<eng::FirstPersonController>() : nullptr;
  if (!controller) return false;
  eng::Transform& body = controller->transform();
  body.SetPosition({x, body.position().y, z});
  return true;
}

bool Runner::IsPanelOpen() const {
  // The start screen is a panel over everything: the cursor is free to pick.
  if (_engine && _engine->scene().FindObjectOfType<game::StartScreen>()) return true;
  // Without a GameManager there is no panel to ask about, and the answer is false.
  game::GameManager* gm = game::GameManager::instance.get();
  game::UiManager* ui = gm ? gm->UiManager() : nullptr;
  return ui && ui->IsAnyPanelOpened();
}

bool Runner::WantsFreePointer() const {
  if (IsPanelOpen()) return true;
  game::GameManager* gm = game::GameManager::instance.get();
  game::PlayerManager* pm = gm ? gm->PlayerManager() : nullptr;
  game::IPlayerControl* player = pm ? pm->PlayerControl() : nullptr;
  return player && player->IsOnCashCounter();
}

glm::vec2 Runner::ScreenCentre() const { return _engine ? _engine->input().screenSize * 0.5f : glm::vec2(0.0f); }

void Runner::Touch(glm::vec2 screenPoint, double seconds) {
  if (!_engine) return;
  constexpr int finger = 0;
  _engine->input().TouchDown(finger, screenPoint);
  Frame();
  // The frame between down and up is already part of the hold, so a tap of 0 seconds skips this
  // and lasts one frame.
  if (seconds > _options.dt) RunSeconds(seconds - _options.dt);
  _engine->input().TouchUp(finger);
  Frame();
}

std::string Runner::Key(const std::string& key) {
  if (!_engine) return "";
  std::string pressed;
  _engine->input().SetKey(key, true);
  // The click lands while the key is down and before the frame runs. The first button that accepts
  // it ends the search, so the order of the names sets the priority.
  if (_options.buttonsForKey)
    for (const std::string& name : _options.buttonsForKey(key))
      if (Press(name)) {
        pressed = name;
        break;
      }
  Frame();
  _engine->input().SetKey(key, false);
  Frame();
  return pressed;
}

bool Runner::TapCounterItem(long long index, std::string& reason) {
  game::GameManager* gm = game::GameManager::instance.get();
  game::CashCounterHandler* counter = gm ? gm->CashCounterHandler() : nullptr;
  // Destroyed items are left out before indexing: with A, a destroyed item and B on the list,
  // index 1 is B.
  std::vector<game::ItemManage*> lying;
  if (counter)
    for (const auto& ref : counter->allItems)
      if (game::ItemManage* item = ref.get()) lying.push_back(item);
  if (index < 0 || index >= static_cast<long long>(lying.size())) {
    reason = "no item at that place on the counter; nothing tapped";
    return false;
  }
  if (IsPanelOpen()) {
    reason = "a panel is open; the touch does not reach the world";
    return false;
  }
  eng::Camera* cam = eng::Camera::Main(_engine->scene());
  game::ItemManage& item = *lying[static_cast<size_t>(index)];
  eng::GameObject* box = item.Collider();
  glm::vec3 centre = CentreOf(box && box->activeInHierarchy() ? *box : item.gameObject());
  // Without a camera the point is -1 on each axis, which the test below rejects as out of view.
  // That test also drops points behind the camera, where z is not positive.
  glm::vec3 screen = cam ? cam->WorldToScreenPoint(centre) : glm::vec3(-1.0f);
  glm::vec2 size = _engine->input().screenSize;
  if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > size.x || screen.y > size.y) {
    reason = "that item is out of view; nothing tapped";
    return false;
  }
  Touch({screen.x, screen.y}, 0.0);
  return true;
}

bool Runner::SpawnCustomer() {
  game::GameManager* gm = game::GameManager::instance.get();
  game::CustomerManager* customers = gm ? gm->CustomerManager() : nullptr;
  return customers && customers->SpawnCustomer() != nullptr;
}

bool Runner::Dump(const std::string& path) {
  return eng::Files::WriteAtomic(path, eng::DumpJson(game::BuildStateDump(*_engine)) + "\n");
}

void Runner::Quit() {
  if (!_engine) return;
  // The hook is skipped once the engine has quit, so a script's quit followed by the one at the
  // end of Run does not call it twice.
  if (!_engine->hasQuit() && _options.beforeQuit) _options.beforeQuit();
  _engine->Quit();
}

void Runner::Run(const Script* script) {
  if (script) RunScript(*script, *this);
  // This tests whether the options are set, not their values: a duration of 0 is still bounded, so
  // no frame runs and the game quits. If both are set, the seconds run first and then the frames.
  bool bounded = _options.seconds || _options.frames;
  if (_options.seconds) RunSeconds(*_options.seconds);
  if (_options.frames) RunFrames(*_options.frames);
  if (!script && !bounded) {
    // Real time: one frame per dt of the steady clock until stopped.
    auto next = std::chrono::steady_clock::now();
    auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(_options.dt));
    while (!stopped()) {
      Frame();
      // The deadline moves on from the last deadline rather than from the present time, so small
      // oversleeps do not add up.
      next += step;
      std::this_thread::sleep_until(next);
    }
  }
  Quit();
}
