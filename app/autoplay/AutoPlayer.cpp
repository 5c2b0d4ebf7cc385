#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Runner.h"
#include "autoplay/Change.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/debug/StateDump.h"
#include "game/missions/TutorialSteps.h"

namespace autoplay {

namespace {

namespace Step = game::TutorialStep;
using eng::Json;

// The shop as a player learns it: the front wall with its door, and where
// one stands to reach each kind of piece.
constexpr float FrontWallZ = -4.1f;
const glm::vec2 DoorInside{0.0f, -3.4f};
const glm::vec2 DoorOutside{0.0f, -5.0f};
const glm::vec2 Hall{0.0f, -0.8f};
constexpr float WalkSpeedGuess = 3.0f;  // metres per second, for the give-up time of a walk
constexpr float EyeHeight = 1.6f;

// The parts of a piece that take food, by the piece's kind.
std::vector<std::string> FoodParts(const std::string& kind) {
  if (kind == "Fryer") return {"Basket"};
  if (kind == "Grill") return {"Plate"};
  if (kind == "Oven") return {"Tray"};
  if (kind == "Rack" || kind == "Fridge") return {"shelf0", "shelf1", "shelf2", "shelf3"};
  return {};
}

bool IsShelfKind(const std::string& kind) { return kind == "Rack" || kind == "Fridge"; }

std::string Str(const Json& j) { return j.is_string() ? j.get<std::string>() : std::string(); }
int Int(const Json& j) { return j.is_number() ? j.get<int>() : 0; }
double Num(const Json& j) { return j.is_number() ? j.get<double>() : 0.0; }
bool Bool(const Json& j) { return j.is_boolean() && j.get<bool>(); }

// The HUD's buttons in the player's part of what is seen.
bool HasButton(const Json& player, const std::string& name) {
  for (const Json& b : player["buttons"])
    if (Str(b) == name) return true;
  return false;
}

const Json* FindByName(const Json& list, const std::string& name) {
  for (const Json& e : list)
    if (Str(e["name"]) == name) return &e;
  return nullptr;
}

// The number in a money text such as "Market Price: $1.71" or "$12".
double MoneyIn(const std::string& text) {
  auto at = text.find('$');
  return at == std::string::npos ? 0.0 : std::strtod(text.c_str() + at + 1, nullptr);
}

std::string Money(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Open as the HUD shows it: the day's status, "Open" while the clock runs.
bool ShopOpen(const Json& seen) {
  if (seen["clock"].is_object()) return Str(seen["clock"]["status"]) == "Open";
  return Bool(seen["shop"]["open"]);
}

int TutorialStepOf(const Json& seen) {
  if (Bool(seen["tutorial"]["completed"])) return Step::Completed;
  return Int(seen["tutorial"]["step"]);
}

// Food that some piece of the shop can take: a machine of its storage kind,
// or a shelf.
bool ShopCanTake(const Json& seen, const std::string& storageType) {
  for (const Json& m : seen["world"]["machines"])
    if (Str(m["kind"]) == storageType) return true;
  return false;
}

}  // namespace

AutoPlayer::AutoPlayer(Runner& runner, std::ostream& out) : _runner(runner), _out(out) {}

Json AutoPlayer::See() const {
  // The parts a decision reads, each there (null when the game shows none);
  // the rest of the dump (settings, log, ledger, sound, sky) is not built.
  static const std::initializer_list<std::string_view> kRead = {
      "world", "player", "tutorial", "prices", "pricePanel", "orders", "shop",
      "customers", "checkout", "clock", "stats", "licences", "money", "power"};
  Json seen = game::BuildStateDump(_runner.engine(), kRead);
  for (std::string_view key : kRead)
    if (!seen.contains(key)) seen[std::string(key)] = nullptr;
  return seen;
}

Json AutoPlayer::See(std::string_view block) const {
  Json seen = game::BuildStateDump(_runner.engine(), {block});
  return seen.contains(block) ? seen[std::string(block)] : Json();
}

glm::vec3 AutoPlayer::Eye() const {
  eng::Camera* cam = eng::Camera::Main(_runner.engine().scene());
  return cam ? cam->position() : glm::vec3(0.0f);
}

bool AutoPlayer::PositionOf(const std::string& name, glm::vec3& out) const {
  eng::GameObject* go = _runner.FindObject(name);
  if (!go) return false;
  out = go->transform().position();
  return true;
}

double AutoPlayer::Now() const { return _runner.engine().time().unscaledTime; }

void AutoPlayer::Frames(long long n) { _runner.RunFrames(n); }

void AutoPlayer::Wait(double seconds) { _runner.RunSeconds(seconds); }

bool AutoPlayer::Press(const std::string& name) {
  bool pressed = _runner.Press(name);
  Frames(1);
  return pressed;
}

bool AutoPlayer::Aim(const std::string& name) {
  std::string blockedBy;
  if (!_runner.LookAt(name, blockedBy)) return false;
  Frames(1);
  return blockedBy.empty();
}

void AutoPlayer::Tap() {
  if (_runner.IsPanelOpen()) return;
  _runner.Touch(_runner.ScreenCentre(), 0.0);
}

void AutoPlayer::Joystick(float x, float y) { _runner.engine().input().SetJoystick({x, y}); }

bool AutoPlayer::WalkLeg(glm::vec2 goal, float within) {
  auto here = [this] { return glm::vec2(Eye().x, Eye().z); };
  float distance = glm::length(goal - here());
  double giveUp = 2.0 + 2.0 * distance / WalkSpeedGuess;
  double start = Now(), lastProgress = Now();
  float best = distance;
  int side = 1;
  while (!_runner.stopped() && Now() - start < giveUp) {
    glm::vec2 at = here();
    glm::vec2 to = goal - at;
    float left = glm::length(to);
    if (left <= within) break;
    _runner.LookAtPoint({goal.x, EyeHeight + 0.0f, goal.y});
    // Slow down for the last half metre so the stop lands within reach.
    float push = std::clamp(left / 0.6f, 0.35f, 1.0f);
    Joystick(0.0f, push);
    Frames(4);
    if (left < best - 0.05f) {
      best = left;
      lastProgress = Now();
    } else if (Now() - lastProgress > 0.5) {
      // Blocked (a customer, a corner): step aside for a moment.
      Joystick(static_cast<float>(side), 0.3f);
      Frames(30);
      side = -side;
      lastProgress = Now();
    }
  }
  Joystick(0.0f, 0.0f);
  Frames(1);
  return glm::length(goal - here()) <= within + 0.1f;
}

bool AutoPlayer::WalkTo(glm::vec2 goal, float within) {
  glm::vec2 at(Eye().x, Eye().z);
  bool inside = at.y > FrontWallZ, goalInside = goal.y > FrontWallZ;
  if (inside != goalInside) {
    glm::vec2 first = inside ? DoorInside : DoorOutside, second = inside ? DoorOutside : DoorInside;
    if (inside && glm::length(at - first) > 1.0f) WalkLeg(Hall.y < at.y ? glm::vec2(first.x, at.y) : first, 0.4f);
    WalkLeg(first, 0.3f);
    WalkLeg(second, 0.3f);
  }
  return WalkLeg(goal, within);
}

// ---- Decisions ------------------------------------------------------------

void AutoPlayer::Play(int days) {
  int target = _daysEnded + days;
  while (!_runner.stopped() && _daysEnded < target) {
    if (!Decide()) Wait(0.5);
  }
  Joystick(0.0f, 0.0f);
}

void AutoPlayer::PlayFor(double seconds) {
  double end = Now() + seconds;
  while (!_runner.stopped() && Now() < end)
    if (!Decide()) Wait(0.5);
  Joystick(0.0f, 0.0f);
}

bool AutoPlayer::Decide() {
  Json seen = See();
  for (const char* key : {"world", "player", "tutorial", "prices", "pricePanel", "orders", "shop", "customers"})
    if (!seen[key].is_object()) return false;  // the shop is still loading
  if (Tutorial(seen)) return true;
  if (DayEnd(seen)) return true;
  if (Checkout(seen)) return true;
  // A panel left open (a level-up, the computer) is closed before anything else.
  if (_runner.IsPanelOpen() && !Bool(seen["pricePanel"]["open"]) && (Press("LevelUpOk") || Press("CloseInventory"))) {
    Wait(0.3);
    return true;
  }
  if (Bool(seen["player"]["atCounter"])) {
    // Nobody left to serve: the counter waits while customers are on their
    // way; otherwise back to the shop floor.
    bool queue = !seen["customers"]["queue"].empty();
    if (queue) return false;
    return Press("leaveCounterButton") || (Wait(0.2), true);
  }
  if (Bool(seen["pricePanel"]["open"])) return SetPriceAtMarket();
  if (seen["player"]["holding"].is_string()) return HandsFull(seen);
  return HandsEmpty(seen);
}

bool AutoPlayer::Tutorial(const Json& seen) {
  if (Bool(seen["tutorial"]["completed"])) return false;
  const Json& panel = seen["tutorial"]["panel"];
  int step = Int(seen["tutorial"]["step"]);
  if (panel.is_number() && Press("tutorialNextButton" + std::to_string(Int(panel)))) {
    Wait(0.8);
    return true;
  }
  if (step == Step::LookAround) {
    // Look at the starting box and touch it: selecting something.
    Aim("FoodBox#0");
    Tap();
    Wait(1.0);
    return true;
  }
  if (step == Step::Walk) {
    Joystick(0.0f, 0.5f);
    Frames(3);
    Joystick(0.0f, 0.0f);
    Wait(1.0);
    return true;
  }
  return false;
}

// The day's end: once the clock shows its end-of-day button (it waits for
// the last customers to be served) it is pressed; the report it opens gives
// the day's line, and its button starts the next day.
bool AutoPlayer::DayEnd(const Json& seen) {
  const Json& clock = seen["clock"];
  if (!clock.is_object()) return false;
  if (Bool(seen["stats"]["report"]["shown"])) {
    ReportDay(seen);
    Press("NextDayButton");
    Wait(0.5);
    return true;
  }
  if (!Bool(clock["endDayButton"])) return false;
  // Customers still inside (in the line, or on their way to it) are served
  // before the day is ended.
  if (!seen["customers"]["queue"].empty()) return false;
  for (const Json& c : seen["customers"]["active"]) {
    std::string state = Str(c["state"]);
    if (state == "EnterIntoShop" || state == "MoveToRack" || state == "CollectItem" || state == "MoveToCashCounter")
      return false;
  }
  if (Bool(seen["player"]["atCounter"])) return Press("leaveCounterButton") || (Wait(0.2), true);
  if (Press("EndDayButton")) {
    Wait(0.5);
    return true;
  }
  return false;
}

void AutoPlayer::ReportDay(const Json& seen) {
  const Json& stats = seen["stats"];
  _out << "Day " << Int(stats["day"]) << ": served " << Int(stats["customers"]) << ", income "
       << Money(Num(stats["income"])) << ", spending " << Money(Num(stats["spending"])) << ", profit "
       << Money(Num(stats["profit"])) << ", balance " << Money(Num(stats["balance"])) << ", level "
       << Int(seen["shop"]["level"]) << ", mistakes " << _dayMistakes << std::endl;
  // How much the shop holds at each day's end, for long runs to show it stays steady.
  const eng::Scene& scene = _runner.engine().scene();
  eng::Log::Info(fmt::format("Day {} ended: {} objects, {} components", Int(stats["day"]), scene.objects().size(),
                             scene.componentCount()));
  _dayMistakes = 0;
  ++_daysEnded;
}

// The customer at the counter: ring up what lies on it, then take the
// payment on whichever panel slid in.
bool AutoPlayer::Checkout(const Json& seen) {
  if (!Bool(seen["player"]["atCounter"])) return false;
  const Json& checkout = seen["checkout"];
  if (!checkout.is_object()) return false;
  std::string panel = Str(checkout["panel"]);
  if (panel == "cash") {
    ServeCash(checkout);
    return true;
  }
  if (panel == "card") {
    ServeCard(checkout);
    return true;
  }
  if (!checkout["counterItems"].empty()) {
    TapCounterItems(checkout);
    return true;
  }
  _counterTapped = 0;
  return false;
}

void AutoPlayer::TapCounterItems(const Json& checkout) {
  // Each item the customer laid on the counter is tapped once where it shows
  // on the screen, as a finger would; the counter in view first. Should the
  // register not move on to the payment, they are all tapped again.
  size_t lying = checkout["counterItems"].size();
  if (lying < _counterTapped) _counterTapped = 0;
  if (_counterTapped == lying) {
    if (Now() - _lastCounterTap < 3.0) return Wait(0.2);
    _counterTapped = 0;
  }
  std::string reason;
  for (size_t i = _counterTapped; i < lying && !_runner.stopped(); ++i) {
    if (!_runner.TapCounterItem(static_cast<long long>(i), reason)) {
      glm::vec3 p;
      if (PositionOf("CashCounter#0", p)) _runner.LookAtPoint(p + glm::vec3(0.0f, 1.0f, 0.0f));
      Frames(1);
      if (!_runner.TapCounterItem(static_cast<long long>(i), reason)) break;
    }
    Frames(4);
    _counterTapped = i + 1;
    _lastCounterTap = Now();
  }
  Wait(0.3);
}

void AutoPlayer::ServeCash(const Json& checkout) {
  // The drawer's notes and coins, by the values printed on them.
  static const double Values[] = {100, 50, 20, 10, 5, 2, 1, 0.5, 0.25, 0.2, 0.1, 0.05, 0.02, 0.01};
  std::vector<Denomination> drawer;
  for (double v : Values) {
    char a[16], b[16];
    std::snprintf(a, sizeof a, "%g", v);
    std::snprintf(b, sizeof b, "%.2f", v);
    for (const char* text : {a, b})
      if (_runner.FindObject(std::string("Cash_") + text)) {
        drawer.push_back({text, ToCents(v)});
        break;
      }
  }
  int due = ToCents(Num(checkout["received"]) - Num(checkout["total"]));
  int given = ToCents(Num(checkout["given"]));
  if (given == 0)
    for (const Denomination& piece : FewestPieces(due, drawer)) {
      Press("Cash_" + piece.name);
      Frames(24);  // the press lands as the button's squeeze ends
    }
  Press("Cash_OkButton");
  Wait(0.6);
  Json after = See("checkout");
  if (Str(after["panel"]) == "cash") {
    // Refused: take everything back and count again.
    ++_mistakes;
    ++_dayMistakes;
    Press("Cash_TakeBackAllPayments");
    Wait(2.0);
  }
}

void AutoPlayer::ServeCard(const Json& checkout) {
  char amount[32];
  std::snprintf(amount, sizeof amount, "%.2f", Num(checkout["total"]));
  if (Str(checkout["input"]) != amount) {
    Press("Card_ClearAll");
    Frames(40);
    for (const char* c = amount; *c; ++c) {
      Press(std::string("Card_") + *c);
      Frames(40);  // each key acts as its press ends
    }
  }
  Press("Card_OkButton");
  Wait(0.6);
  if (Str(See("checkout")["panel"]) == "card") {
    ++_mistakes;
    ++_dayMistakes;
    Press("Card_ClearAll");
    Wait(0.5);
  }
}

// The text shown on a label of the screen ("" when it is not showing).
std::string AutoPlayer::TextOf(const std::string& name) const {
  eng::GameObject* go = _runner.FindObject(name);
  const eng::Text* text = go && go->activeInHierarchy() ? go->GetComponent<eng::Text>() : nullptr;
  return text ? text->text : std::string();
}

// A level-up panel is acknowledged. Licences and expansions are bought on the
// computer's licences page (the HUD's licences button opens it) whenever a
// card's buy button shows and its price leaves money for change; the page is
// looked at again when the level changes or the money has grown to the
// cheapest price seen there.
bool AutoPlayer::BuyProgress(const Json& seen) {
  if (Press("LevelUpOk")) {
    Wait(0.3);
    return true;
  }
  if (!seen["licences"].is_object()) return false;
  int level = Int(seen["shop"]["level"]);
  double money = Num(seen["money"]);
  constexpr double Reserve = 20.0;  // kept for change and the next stock
  if (level == _progressLevel && money - Reserve < _cheapestCard) return false;
  if (!Press("OpenLicences")) return false;
  Wait(0.5);  // the page's buttons slide in
  _progressLevel = level;
  _cheapestCard = 1e18;
  for (const char* kind : {"Licence", "Expansion"}) {
    Press(std::string("Tab_") + kind + "s");
    Frames(2);
    for (int n = 1; n <= 32; ++n) {
      std::string buy = std::string("Buy") + kind + "_" + std::to_string(n);
      if (!_runner.FindObject(std::string(kind) + "Card_" + std::to_string(n))) break;
      double cost = MoneyIn(TextOf(std::string(kind) + "Cost_" + std::to_string(n)));
      eng::GameObject* button = _runner.FindObject(buy);
      if (!button || !button->activeInHierarchy()) continue;  // owned, or not yet for this level
      money = Num(See("money"));
      if (cost <= money - Reserve && Press(buy)) {
        Frames(2);
        if (Num(See("money")) < money) continue;  // bought
      }
      // Not bought: it waits until the money covers it (a price that did not
      // read counts as just out of reach, so the page is not reopened at once).
      _cheapestCard = std::min(_cheapestCard, std::max(cost, money - Reserve + 1.0));
    }
  }
  Press("CloseInventory");
  Wait(0.3);
  return true;
}

bool AutoPlayer::HandsFull(const Json& seen) {
  std::string name = Str(seen["player"]["holding"]);
  const Json* box = FindByName(seen["world"]["boxes"], name);
  if (!box || !(*box)["item"].is_object() || Int((*box)["item"]["noOfItems"]) == 0) return ThrowAway(seen);
  if (HasButton(seen["player"], "openButton")) return Press("openButton") || true;
  const Json& item = (*box)["item"];
  std::string food = Str(item["itemName"]);
  bool cooked = Bool((*box)["isCooked"]);
  // Where it goes: shelves for cooked food, its machine for raw food.
  for (const Json& m : seen["world"]["machines"]) {
    std::string kind = Str(m["kind"]);
    bool shelf = IsShelfKind(kind);
    if (cooked != shelf) continue;
    if (!cooked && kind != Str(item["storageType"])) continue;
    if (!cooked && (Bool(m["isCooked"]) || _lastTapped.count(Str(m["name"])))) continue;  // busy cooking
    std::vector<std::string> parts;
    const Json& slots = m["slots"];
    std::vector<std::string> names = FoodParts(kind);
    for (size_t i = 0; i < slots.size() && i < names.size(); ++i) {
      std::string held = Str(slots[i]["itemName"]);
      if (held.empty() || held == food || Int(slots[i]["noOfItems"]) == 0) parts.push_back(names[i]);
    }
    if (parts.empty()) continue;
    if (PutInto(Str(m["name"]), parts)) return true;
  }
  // Nowhere to put it now: set it down on the floor until there is.
  _unpackable.insert(name);
  WalkTo({0.8f, -1.6f});
  _runner.LookAtPoint(Eye() + glm::vec3(0.0f, -0.6f, 1.0f));
  Press("throwButton");
  Wait(1.0);
  return true;
}

bool AutoPlayer::WalkUpAndTap(const std::string& object, const std::string& target) {
  glm::vec3 p;
  if (!PositionOf(object, p)) return false;
  WalkTo({p.x, p.z - 1.9f}, 0.3f);
  _runner.LookAtPoint(Eye() + glm::vec3(0.0f, 3.0f, 0.0f));  // away, so the aim is fresh
  Frames(1);
  Aim(target);
  Tap();
  return true;
}

bool AutoPlayer::PutInto(const std::string& piece, const std::vector<std::string>& parts) {
  glm::vec3 p;
  if (!PositionOf(piece, p)) return false;
  WalkTo({p.x, p.z - 1.9f}, 0.3f);
  bool placed = false;
  for (const std::string& part : parts) {
    _runner.LookAtPoint(Eye() + glm::vec3(0.0f, 3.0f, 0.0f));  // away, so the aim is fresh
    Frames(1);
    if (!Aim(piece + "/" + part)) continue;
    Frames(1);
    while (!_runner.stopped() && HasButton(See("player"), "placeButton")) {
      Press("placeButton");
      Frames(40);
      placed = true;
    }
    if (placed) break;
  }
  return placed;
}

bool AutoPlayer::ThrowAway(const Json& seen) {
  // The nearest bin; during the tutorial the one its step points at.
  std::string bin = "Dustbin#0";
  int step = TutorialStepOf(seen);
  glm::vec3 here = Eye();
  glm::vec3 a, b;
  bool hasA = PositionOf("Dustbin#0", a), hasB = PositionOf("Dustbin#1", b);
  if (step == Step::BinCookedFoodBox || (hasA && hasB && glm::length(b - here) < glm::length(a - here)))
    bin = "Dustbin#1";
  if (step > Step::EmptyBox && step < Step::BinCookedFoodBox && step != Step::BinEmptyBox) {
    Wait(0.5);  // the tutorial holds the bins shut while its box is still needed
    return true;
  }
  glm::vec3 p;
  if (!PositionOf(bin, p)) return false;
  glm::vec2 from(here.x - p.x, here.z - p.z);
  glm::vec2 stand = glm::vec2(p.x, p.z) + (glm::length(from) > 0.01f ? glm::normalize(from) : glm::vec2(-1, 0)) * 1.3f;
  if (p.z < FrontWallZ) stand = {p.x - 1.3f, p.z - 0.3f};
  if (p.z > FrontWallZ) stand.y = std::max(stand.y, FrontWallZ + 0.6f);
  WalkTo(stand, 0.3f);
  Aim(bin);
  Press("throwButton");
  Wait(1.5);
  return true;
}

bool AutoPlayer::PickUp(const std::string& box) {
  glm::vec3 p;
  if (!PositionOf(box, p)) return false;
  glm::vec3 here = Eye();
  glm::vec2 from(here.x - p.x, here.z - p.z);
  glm::vec2 stand = glm::vec2(p.x, p.z) + (glm::length(from) > 0.01f ? glm::normalize(from) : glm::vec2(0, -1)) * 1.2f;
  if (p.z < FrontWallZ) stand = {p.x + 0.2f, p.z - 0.9f};
  WalkTo(stand, 0.4f);
  if (!Aim(box)) {
    _runner.LookAtPoint(Eye() + glm::vec3(0.0f, 3.0f, 0.0f));
    Frames(1);
    Aim(box);
  }
  Frames(2);
  Tap();
  Wait(0.4);
  return true;
}

bool AutoPlayer::HandsEmpty(const Json& seen) {
  int step = TutorialStepOf(seen);
  const Json& machines = seen["world"]["machines"];
  // Cooked food waiting in a machine: collect it.
  for (const Json& m : machines) {
    if (IsShelfKind(Str(m["kind"])) || !Bool(m["isCooked"])) continue;
    std::string name = Str(m["name"]);
    if (!WalkUpAndTap(name, name)) continue;
    Wait(0.5);
    _lastTapped.erase(name);
    return true;
  }
  // Raw food in a machine that has not been started: start it.
  for (const Json& m : machines) {
    std::string name = Str(m["name"]);
    if (IsShelfKind(Str(m["kind"])) || Bool(m["isCooked"])) continue;
    int items = 0;
    for (const Json& s : m["slots"]) items += Int(s["noOfItems"]);
    if (items == 0) {
      _lastTapped.erase(name);
      continue;
    }
    auto t = _lastTapped.find(name);
    if (t != _lastTapped.end() && Now() - t->second < 30.0) continue;
    if (!WalkUpAndTap(name, name)) continue;
    Wait(0.3);
    _lastTapped[name] = Now();
    return true;
  }
  if (step >= Step::SetPrice && PriceTags(seen)) return true;
  // Open the shop once a shelf has food.
  const Json& shop = seen["shop"];
  bool dayOver = Bool(seen["clock"]["ended"]);
  if (step >= Step::OpenShop && !ShopOpen(seen) && !dayOver && !shop["stocked"].empty()) return OpenShop();
  // Customers in line are served, also those still in the shop at closing.
  if (step >= Step::GoToCounter &&
      (!seen["customers"]["queue"].empty() || (step == Step::GoToCounter && ShopOpen(seen))))
    return GoToCounter();
  // Boxes lying about: the ones there is a place for now.
  for (const Json& box : seen["world"]["boxes"]) {
    std::string name = Str(box["name"]);
    if (name.empty() || !_runner.FindObject(name)) continue;
    const Json& item = box["item"];
    bool empty = !item.is_object() || Int(item["noOfItems"]) == 0;
    if (empty && step < Step::BinCookedFoodBox && step != Step::BinEmptyBox && step > Step::PickUpBox) continue;
    if (!empty && !Bool(box["isCooked"])) {
      std::string kind = Str(item["storageType"]);
      if (!ShopCanTake(seen, kind)) continue;
      bool free = false;
      for (const Json& m : machines) {
        if (Str(m["kind"]) != kind || Bool(m["isCooked"])) continue;
        int items = 0;
        for (const Json& s : m["slots"]) items += Int(s["noOfItems"]);
        free = free || items == 0;
      }
      if (!free) continue;
    }
    if (!empty && Bool(box["isCooked"])) {
      bool room = false;
      std::string food = Str(item["itemName"]);
      for (const Json& m : machines)
        if (IsShelfKind(Str(m["kind"])))
          for (const Json& s : m["slots"])
            room = room || Int(s["noOfItems"]) == 0 || Str(s["itemName"]) == food;
      if (!room) continue;
    }
    return PickUp(name);
  }
  if (step >= Step::OrderStock && OrderStock(seen)) return true;
  if (step >= Step::Completed && BuyProgress(seen)) return true;
  // Nothing left to prepare and nothing on the way: the day is opened anyway,
  // as the clock only runs while the shop is open.
  if (step >= Step::Completed && !ShopOpen(seen) && !dayOver && seen["orders"]["queue"].empty()) return OpenShop();
  return false;
}

bool AutoPlayer::OpenShop() {
  WalkTo({0.0f, -1.0f}, 0.4f);
  Aim("ShopSign");
  Tap();
  Wait(0.3);
  return true;
}

bool AutoPlayer::PriceTags(const Json& seen) {
  for (const Json& tag : seen["prices"]["tags"]) {
    std::string item = Str(tag["itemName"]);
    if (item.empty()) continue;
    std::string key = Str(tag["rack"]) + "/" + std::to_string(Int(tag["slot"])) + "/" + item;
    if (_priced.count(key)) continue;
    std::string name = Str(tag["rack"]) + "/tag" + std::to_string(Int(tag["slot"]));
    if (!WalkUpAndTap(Str(tag["rack"]), name)) continue;
    Frames(2);
    _priced.insert(key);  // tried once per tag and food, open or not
    if (_runner.IsPanelOpen()) SetPriceAtMarket();
    return true;
  }
  return false;
}

// The slider where the panel's price meets its market price, found by
// halving (the price rises with the slider), kept below a power charge the
// shop cannot pay.
bool AutoPlayer::SetPriceAtMarket() {
  Json panel = See("pricePanel");
  double market = MoneyIn(Str(panel["market"]));
  double power = Num(See("power"));
  double lo = 0.0, hi = 1.0;
  std::string reason;
  for (int i = 0; i < 14; ++i) {
    double mid = 0.5 * (lo + hi);
    _runner.SetSlider(static_cast<float>(mid), reason);
    Frames(1);
    double price = MoneyIn(Str(See("pricePanel")["price"]));
    if (price < market)
      lo = mid;
    else
      hi = mid;
  }
  _runner.SetSlider(static_cast<float>(hi), reason);
  Frames(1);
  // Too dear in power: down until the charge is affordable.
  for (int i = 0; i < 50 && Num(See("pricePanel")["charge"]) > power; ++i) {
    hi = std::max(0.0, hi - 0.02);
    _runner.SetSlider(static_cast<float>(hi), reason);
    Frames(1);
  }
  Press("PriceOk");
  Wait(0.3);
  return true;
}

bool AutoPlayer::GoToCounter() {
  WalkTo({-1.0f, -2.4f}, 0.4f);
  _runner.LookAtPoint(Eye() + glm::vec3(0.0f, 3.0f, 0.0f));
  Frames(1);
  Aim("CashCounter#0");
  Tap();
  Wait(1.0);
  return true;
}

bool AutoPlayer::OrderStock(const Json& seen) {
  int step = TutorialStepOf(seen);
  // Something is on its way or waiting to be unpacked: not yet.
  if (!seen["orders"]["queue"].empty()) return false;
  if (step == Step::Completed) {
    for (const Json& box : seen["world"]["boxes"])
      if (box["item"].is_object() && Int(box["item"]["noOfItems"]) > 0 && !Bool(box["isCooked"])) return false;
    int freeShelves = 0;
    for (const Json& m : seen["world"]["machines"])
      if (IsShelfKind(Str(m["kind"])))
        for (const Json& s : m["slots"]) freeShelves += Int(s["noOfItems"]) == 0;
    if (freeShelves == 0) return false;
    if (Now() - _lastOrder < 20.0) return false;
  }
  double money = Num(seen["money"]);
  if (money < 9.0 && step == Step::Completed) return false;
  glm::vec3 p;
  if (!PositionOf("OrderCounter#0", p)) return false;
  WalkTo({p.x - 1.5f, p.z}, 0.4f);
  _runner.LookAtPoint(Eye() + glm::vec3(0.0f, 3.0f, 0.0f));
  Frames(1);
  Aim("OrderCounter#0");
  Tap();
  Wait(0.5);
  if (!_runner.IsPanelOpen()) return true;
  Press("Page_Shop");  // the computer opens on the page it last showed
  Press("Tab_Food");
  // The catalogue's food, cheapest boxes first, as long as the money lasts
  // and a piece of the shop can take it.
  struct Choice {
    std::string name;
    double box;
  };
  std::vector<Choice> food;
  if (auto text = eng::Resources::LoadText("itemData.json"))
    if (auto parsed = eng::ParseJson(*text))
      for (const Json& row : (*parsed)["items"])
        if (Str(row["itemType"]) == "Food" && ShopCanTake(seen, Str(row["storageType"])))
          food.push_back({Str(row["itemName"]), Num(row["totalUnitItemPrice"])});
  std::stable_sort(food.begin(), food.end(), [](const Choice& a, const Choice& b) { return a.box < b.box; });
  double budget = money - (step == Step::Completed ? 4.0 : 0.0);  // keep a little for change
  double total = 0.0;
  int boxes = 0;
  for (const Choice& c : food) {
    if (total + c.box > budget || boxes >= 3) continue;
    if (!Press("AddToCart_" + c.name)) continue;  // locked
    total += c.box;
    ++boxes;
  }
  if (boxes > 0) Press("BuyButton");
  Frames(2);
  Press("CloseInventory");
  Wait(0.5);
  _lastOrder = Now();
  return true;
}

}  // namespace autoplay
