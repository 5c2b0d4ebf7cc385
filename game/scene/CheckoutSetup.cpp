/*
 * Builds the checkout from the layout: money templates, the working parts of each cash counter and
 * the payment panel on the canvas. Build makes the templates first because each counter receives
 * the list, then fits out the counters, and last creates the cash and card panels, whose shared
 * button and helper text are handed back to those counters. The world's furniture types must
 * therefore be filled in before Build runs. Most measures come from the JSON layout, with
 * fallbacks written beside them.
 */
#include "game/scene/CheckoutSetup.h"

#include <string>
#include <vector>

#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/checkout/ItemClickHandler.h"
#include "game/checkout/PaymentButtons.h"
#include "game/checkout/PaymentPanelHandler.h"
#include "game/core/CurrenyHandler.h"
#include "game/scene/Scenes.h"
#include "game/world/ObjectsSpawnManager.h"

namespace game {

namespace {

using eng::Json;
using eng::JsonRead::ColorOf;
using eng::JsonRead::List;
using eng::JsonRead::Number;
using eng::JsonRead::Section;
using eng::JsonRead::Text;
using eng::JsonRead::Vec2;
using eng::JsonRead::Vec3;
using eng::JsonRead::Vec3Value;

eng::GameObject& Point(eng::Scene& scene, eng::Transform& parent, const std::string& name, glm::vec3 local) {
  eng::GameObject& go = scene.CreateGameObject(name, &parent);
  go.transform().SetLocalPosition(local);
  return go;
}

// The height is measured from the centre of the screen holder, so negative values lie in its lower
// half. The label is returned so that the caller can hand the counter those texts that change.
eng::WorldLabel& Label(eng::Scene& scene, eng::Transform& screen, const std::string& name, float height,
                       float fontSize, const std::string& text = "") {
  eng::GameObject& go = scene.CreateGameObject(name, &screen);
  // Just in front of the screen's face, which looks along its own +z.
  go.transform().SetLocalPosition({0.0f, height, 0.02f});
  auto& label = go.AddComponent<eng::WorldLabel>();
  label.text = text;
  label.fontSize = fontSize;
  label.maxDistance = 4.0f;
  return label;
}

// The register: a stand and a display facing the player, with one child per screen.
void BuildRegister(eng::Scene& scene, eng::GameObject& counterPiece, CashCounterHandler& counter, const Json& c) {
  const Json& s = Section(c, "screen");
  glm::vec3 at = Vec3(s, "position", {-0.2f, 1.55f, 0.45f});
  glm::vec2 size = Vec2(s, "size", {0.42f, 0.3f});
  glm::vec3 stand = Vec3(s, "stand", {0.04f, 0.45f, 0.04f});
  float px = Number(c, "labelSize", 22.0f);
  // Parts parented to this object inherit its turn, so a small +z offset below brings them towards
  // the player. The stand hangs on the counter piece instead and stays in the counter's own axes.
  eng::GameObject& reg = Point(scene, counterPiece.transform(), "RegisterDisplay", at);
  // Quads face +z; the player stands at -x.
  reg.transform().SetLocalRotation(eng::Transform::EulerToQuat({0.0f, -90.0f, 0.0f}));
  // Half the display height plus half the stand height makes the two meet. With the fallbacks the
  // stand's centre is at 1.55 - 0.15 - 0.225 = 1.175, so its top is at 1.4, exactly the display's
  // lower edge.
  PrimitivePart(scene, counterPiece.transform(), "RegisterStand", eng::PrimitiveShape::Box,
                {0.2f, 0.2f, 0.22f, 1.0f}, at - glm::vec3(0.0f, size.y * 0.5f + stand.y * 0.5f, 0.0f), stand);
  // The frame is 0.02 deep and centred at -0.012, so its front ends at -0.002, just behind the
  // screen faces at 0.001. The extra 0.03 leaves a rim of 0.015 on each side.
  PrimitivePart(scene, reg.transform(), "Frame", eng::PrimitiveShape::Box, {0.12f, 0.12f, 0.14f, 1.0f},
                {0.0f, 0.0f, -0.012f}, {size.x + 0.03f, size.y + 0.03f, 0.02f});
  // Each screen is a holder; its face is a scaled child so the labels keep a unit scale.
  auto face = [&](eng::GameObject& holder) {
    PrimitivePart(scene, holder.transform(), "Face", eng::PrimitiveShape::Quad,
                  ColorOf(c, "screenColor", {0.05f, 0.12f, 0.1f, 1.0f}), glm::vec3(0.0f), {size.x, size.y, 1.0f});
  };
  // The three screens share one place and differ only in their labels, so they are meant to be
  // shown one at a time.
  eng::GameObject& main = Point(scene, reg.transform(), CashCounterHandler::MainScreen, {0.0f, 0.0f, 0.001f});
  eng::GameObject& cash = Point(scene, reg.transform(), CashCounterHandler::CashPaymentScreen, {0.0f, 0.0f, 0.001f});
  eng::GameObject& card = Point(scene, reg.transform(), CashCounterHandler::CardPaymentScreen, {0.0f, 0.0f, 0.001f});
  for (eng::GameObject* g : {&main, &cash, &card}) face(*g);
  // Label heights are counted in fifths of the screen, which leaves 2.5 steps above and below the
  // centre. At the fallback height of 0.3 a step is 0.06, and the cash screen's rows run from 0.12
  // down to -0.117, inside the edges at 0.15 and -0.15.
  float step = size.y / 5.0f;
  Label(scene, main.transform(), "TotalLabel", step, px * 0.8f, "Total");
  counter.totalCashTextOnMainScreen = &Label(scene, main.transform(), "TotalText", 0.0f, px * 1.4f, "$0.00");
  // The item line is a sibling of the screens, not a child of the main one, so the counter can
  // switch it separately. Its two texts start empty and sit 0.3 of a step above and below its own
  // centre.
  eng::GameObject& line = Point(scene, reg.transform(), "ItemLine", {0.0f, -step * 1.5f, 0.001f});
  counter.itemNameObject = &line;
  counter.currentItemNameText = &Label(scene, line.transform(), "ItemName", step * 0.3f, px * 0.8f);
  counter.singleItemAmountText = &Label(scene, line.transform(), "ItemAmount", -step * 0.3f, px * 0.8f);

  Label(scene, cash.transform(), "CashTitle", step * 2.0f, px * 0.8f, "Cash");
  Label(scene, cash.transform(), "TotalLabel", step * 1.0f, px * 0.7f, "Total");
  counter.totalCashTextOnCashPayment = &Label(scene, cash.transform(), "TotalText", step * 0.6f, px);
  Label(scene, cash.transform(), "ReceivedLabel", step * 0.15f, px * 0.7f, "Received");
  counter.recivedCashText = &Label(scene, cash.transform(), "ReceivedText", -step * 0.25f, px);
  Label(scene, cash.transform(), "ChangeLabel", -step * 0.7f, px * 0.7f, "Change due");
  counter.changeMoneyText = &Label(scene, cash.transform(), "ChangeText", -step * 1.1f, px);
  Label(scene, cash.transform(), "GivenLabel", -step * 1.55f, px * 0.7f, "Change given");
  counter.givingMoneyText = &Label(scene, cash.transform(), "GivenText", -step * 1.95f, px);

  Label(scene, card.transform(), "CardTitle", step * 1.2f, px * 0.8f, "Card");
  Label(scene, card.transform(), "TotalLabel", step * 0.4f, px * 0.7f, "Total");
  counter.totalCashTextOnCardPayment = &Label(scene, card.transform(), "TotalText", -step * 0.3f, px * 1.4f);

  counter.mainScreen = &main;
  counter.cashPaymentScreen = &cash;
  counter.cardPaymentScreen = &card;
  // Comes last because the screens, the item line and the texts must already be handed to the
  // counter when it picks a screen.
  counter.ActiveCurrentScreen(CashCounterHandler::OffScreen);
}

// One template per banknote and coin: a flat box or disc in its colour and surface with its value printed on it.
std::vector<eng::Ref<CurrenyHandler>> BuildDenominations(eng::Scene& scene, const Json& layout) {
  std::vector<eng::Ref<CurrenyHandler>> all;
  for (const Json& d : List(layout, "denominations")) {
    std::string name = Text(d, "name");
    // Entries without a name are skipped here and again when the drawer buttons are made, so
    // templates and buttons stay matched by name.
    if (name.empty()) continue;
    // Any kind other than "coin", including a missing one, is treated as a note.
    bool coin = Text(d, "kind", "note") == "coin";
    eng::GameObject& t = scene.CreateTemplate("Currency_" + name);
    auto& currency = t.AddComponent<CurrenyHandler>();
    currency.currencyName = name;
    currency.currencyAmount = Number(d, "amount", 0.0f);
    glm::vec3 size = Vec3(d, "size", coin ? glm::vec3(0.024f, 0.004f, 0.024f) : glm::vec3(0.14f, 0.003f, 0.065f));
    auto& body = PrimitivePart(scene, t.transform(), "Body", coin ? eng::PrimitiveShape::Cylinder : eng::PrimitiveShape::Box,
                               ColorOf(d, "color"), glm::vec3(0.0f), size);
    auto* mesh = body.GetComponent<eng::MeshRenderer>();
    mesh->castShadows = false;
    mesh->surface = eng::SurfaceFromName(Text(d, "surface"));  // printed paper, struck steel
    auto& label = scene.CreateGameObject("Value", &t.transform()).AddComponent<eng::WorldLabel>();
    // The body is centred on the template's origin, so its top is at half its thickness; adding
    // 0.002 to the full thickness lifts the print clear of it. For a fallback note that is 0.005
    // against a top at 0.0015.
    label.transform().SetLocalPosition({0.0f, size.y + 0.002f, 0.0f});
    label.text = (coin ? "" : "$") + name;
    label.fontSize = coin ? 12.0f : 15.0f;
    label.color = {0.05f, 0.05f, 0.05f, 1.0f};
    label.maxDistance = 2.5f;
    all.emplace_back(&currency);
  }
  return all;
}

eng::Button& PanelButton(eng::Scene& scene, eng::UIElement& panel, const std::string& name, glm::vec2 offset,
                         glm::vec2 size, const std::string& label, eng::Color color) {
  auto& b = scene.CreateGameObject(name, &panel.transform()).AddComponent<eng::Button>();
  // Positions are on the canvas and not relative to the parent, so the panel's own position is
  // added here. The panel must already stand in its place, since this sum is made only once.
  b.position = panel.position + offset;
  b.size = size;
  b.label = label;
  b.color = color;
  return b;
}

eng::Image& PanelRoot(eng::Scene& scene, eng::Transform& canvas, const std::string& name, glm::vec2 at,
                      const Json& look) {
  auto& img = scene.CreateGameObject(name, &canvas).AddComponent<eng::Image>();
  img.position = at;
  img.size = Vec2(look, "size", {800.0f, 300.0f});
  img.color = ColorOf(look, "color", {0.15f, 0.15f, 0.18f, 0.95f});
  return img;
}

}  // namespace

PaymentPanelHandler& CheckoutSetup::Build(eng::Scene& scene, eng::Transform& canvas, ObjectsSpawnManager& world,
                                          const Json& layout) {
  // Made once, before the loop, so that the counters refer to the same templates instead of each
  // building a set.
  std::vector<eng::Ref<CurrenyHandler>> currencies = BuildDenominations(scene, layout);
  const Json& c = Section(layout, "counter");
  std::vector<CashCounterHandler*> counters;
  for (const FurnitureType& kind : world.furnitureTypes) {
    // A kind counts as a checkout only if its prefab carries a CashCounterHandler; empty prefabs
    // and other furniture are passed over. The parts below are added to the prefab object itself.
    eng::GameObject* piece = kind.objectPrefab.get();
    CashCounterHandler* counter = piece ? piece->GetComponent<CashCounterHandler>() : nullptr;
    if (!counter) continue;
    counters.push_back(counter);
    eng::Transform& t = piece->transform();
    counter->allTypeOfCurrencies = currencies;
    counter->spawnPoint = &Point(scene, t, "CashDrawer", Vec3(c, "drawer", {-0.3f, 0.98f, -0.6f}));
    eng::GameObject& spots = scene.CreateGameObject("ChangeSpots", &t);
    for (const Json& s : List(c, "landingSpots")) {
      eng::GameObject& spot = Point(scene, spots.transform(), "Spot", Vec3Value(s));
      // A landing spot is a list of three coordinates with an optional fourth number, its yaw in
      // degrees: [0.1, 1, 0.2, 90] is turned by 90, and without the fourth number the yaw is 0.
      // The spots enter targetPoints in layout order.
      float yaw = s.is_array() && s.size() > 3 && s[3].is_number() ? s[3].get<float>() : 0.0f;
      spot.transform().SetLocalRotation(eng::Transform::EulerToQuat({0.0f, yaw, 0.0f}));
      counter->targetPoints.emplace_back(&spot);
    }
    // The counter's present values serve as fallbacks here, so a setting left out of the layout
    // keeps the component's default. The scan settings below work the same way.
    counter->startingYPoint = Number(c, "pileStart", counter->startingYPoint);
    counter->targetYIncrement = Number(c, "pileStep", counter->targetYIncrement);
    counter->moveSpeed = Number(c, "noteSeconds", counter->moveSpeed);
    auto& clicks = piece->AddComponent<ItemClickHandler>();
    clicks.targetPosition = &Point(scene, t, "ScannerPoint", Vec3(c, "scanner", {0.1f, 1.06f, -0.3f}));
    clicks.movementDuration = Number(c, "scanSeconds", clicks.movementDuration);
    clicks.arcHeight = Number(c, "scanArcHeight", clicks.arcHeight);
    BuildRegister(scene, *piece, *counter, c);
  }
  // Only a warning: the counters and panels are still built, but the drawer gets no denomination
  // buttons.
  if (currencies.empty()) eng::Log::Warning("The checkout has no banknotes or coins; no change can be given.");

  const Json& p = Section(layout, "panels");
  glm::vec2 target = Vec2(p, "target", {960.0f, 905.0f});
  eng::GameObject& root = scene.CreateGameObject("PaymentPanel", &canvas);
  auto& panel = root.AddComponent<PaymentPanelHandler>();
  // Both panels, with their texts and buttons, are laid out at this target position; the start
  // position is only recorded in the handler. Button offsets in the layout are therefore measured
  // from the target.
  panel.targetPosition = target;
  auto& keyboard = root.AddComponent<PaymentKeys>();
  keyboard.paymentPanelHandler = &panel;
  panel.startPosition = Vec2(p, "start", {960.0f, 1500.0f});

  // The cash drawer: coins on one row, notes on the next, the functional buttons at the side.
  eng::Image& cash = PanelRoot(scene, root.transform(), "CashPanel", target, Section(p, "cashPanel"));
  const Json& rows = Section(p, "cashButtons");
  float from = Number(rows, "from", -640.0f), step = Number(rows, "step", 118.0f);
  glm::vec2 keySize = Vec2(rows, "size", {104.0f, 100.0f});
  // Coins and notes are counted separately so that both rows begin at the left end, however the
  // layout mixes them.
  int coins = 0, notes = 0;
  for (const Json& d : List(layout, "denominations")) {
    std::string name = Text(d, "name");
    if (name.empty()) continue;
    bool coin = Text(d, "kind", "note") == "coin";
    int& n = coin ? coins : notes;
    // n refers to the counter of this entry's own row, and the increment moves only that row on.
    // With the fallbacks the third note is at -640 + 2 x 118 = -404 from the panel's centre. The
    // layout should give both coinRow and noteRow, as each falls back to 0 and the rows would then
    // overlap.
    glm::vec2 offset{from + step * static_cast<float>(n++), Number(rows, coin ? "coinRow" : "noteRow", 0.0f)};
    eng::Button& b = PanelButton(scene, cash, "Cash_" + name, offset, keySize, "$" + name, ColorOf(d, "color"));
    auto& h = b.gameObject().AddComponent<CashButtonHandler>();
    h.currentButtonName = name;
    (coin ? h.coinButton : h.cashButton) = &b;
    // Keys are stored by denomination name, so names must be unique: a repeated one would replace
    // the earlier button in this map.
    keyboard.cashKeys[name] = &b;
  }
  const Json& functional = Section(p, "functional");
  // The same name finds the button's layout section, tells its handler which action to run and
  // keys it in the keyboard map. A change to one of these constants therefore needs the same
  // change in the layout.
  for (const char* name : {CashCounterHandler::TakeBackSinglePayment, CashCounterHandler::TakeBackAllPayments,
                           CashCounterHandler::OkButton, CashCounterHandler::FillChange}) {
    const Json& f = Section(functional, name);
    eng::Button& b = PanelButton(scene, cash, std::string("Cash_") + name, Vec2(f, "offset"),
                                 Vec2(f, "size", {240.0f, 70.0f}), Text(f, "label", name), ColorOf(f, "color"));
    auto& h = b.gameObject().AddComponent<CashButtonHandler>();
    h.currentButtonName = name;
    h.cashButton = &b;
    // Denomination buttons use the same handler class; this flag marks currentButtonName as an
    // action instead of an amount.
    h.isFunctionalButton = true;
    // Converting to a string compares the text; comparing the two char pointers would only compare
    // addresses. The counters share this one button, which starts hidden.
    if (std::string(name) == CashCounterHandler::FillChange) {
      for (CashCounterHandler* counter : counters) counter->fillChangeButton = &b.gameObject();
      b.gameObject().SetActive(false);
    }
    keyboard.cashKeys[name] = &b;
  }
  // The change helper's line over the coins (hidden while the helper is off).
  const Json& helper = Section(p, "changeHelper");
  auto& helperText = scene.CreateGameObject("ChangeHelperText", &cash.transform()).AddComponent<eng::Text>();
  helperText.position = target + Vec2(helper, "offset", {0.0f, -140.0f});
  helperText.size = Vec2(helper, "size", {1200.0f, 36.0f});
  helperText.fontSize = Number(helper, "fontSize", 26.0f);
  helperText.color = {0.85f, 0.95f, 1.0f, 1.0f};
  helperText.gameObject().SetActive(false);
  // As with the fill button, there is a single text for the whole checkout, so the counters write
  // to the same line.
  for (CashCounterHandler* counter : counters) counter->changeHelperText = &helperText;

  // The card keypad: the display on the left, the keys in rows on the right.
  eng::Image& card = PanelRoot(scene, root.transform(), "CardPanel", target, Section(p, "cardPanel"));
  const Json& display = Section(p, "display");
  auto& shown = scene.CreateGameObject("CardDisplay", &card.transform()).AddComponent<eng::Text>();
  shown.position = target + Vec2(display, "offset", {-220.0f, -60.0f});
  shown.size = Vec2(display, "size", {280.0f, 90.0f});
  shown.fontSize = Number(display, "fontSize", 44.0f);
  shown.color = {0.6f, 1.0f, 0.7f, 1.0f};
  panel.displayText = &shown;
  const Json& keys = Section(p, "keys");
  glm::vec2 keyFrom = Vec2(keys, "from", {40.0f, -105.0f}), keyStep = Vec2(keys, "step", {88.0f, 72.0f});
  glm::vec2 padKey = Vec2(keys, "size", {80.0f, 64.0f});
  const Json& labels = Section(p, "keyLabels");
  const Json& keyRows = List(p, "keyRows");
  for (size_t r = 0; r < keyRows.size(); ++r) {
    // Rows and entries of the wrong type are skipped, but r and k still advance, so they leave a
    // gap in the grid. In ["1", null, "3"] the "3" stays in the third column.
    if (!keyRows[r].is_array()) continue;
    for (size_t k = 0; k < keyRows[r].size(); ++k) {
      if (!keyRows[r][k].is_string()) continue;
      std::string key = keyRows[r][k].get<std::string>();
      // The length is tested first, so an empty string never has its first character read. A
      // longer key such as "00" is no digit here and becomes an OtherButton.
      bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
      bool mark = key == ".";
      // The product is taken per component: column 2 of row 1 gives (40 + 2 x 88, -105 + 72) =
      // (216, -33) with the fallbacks.
      glm::vec2 offset = keyFrom + keyStep * glm::vec2(static_cast<float>(k), static_cast<float>(r));
      eng::Color color = digit || mark ? eng::Color{0.85f, 0.86f, 0.9f, 1.0f}
                         : key == "OkButton" ? eng::Color{0.3f, 0.7f, 0.35f, 1.0f}
                                             : eng::Color{0.8f, 0.5f, 0.3f, 1.0f};
      eng::Button& b = PanelButton(scene, card, "Card_" + key, offset, padKey, Text(labels, key, key), color);
      auto& h = b.gameObject().AddComponent<CardButtonHandler>();
      h.currentButton = &b;
      // The handler receives the raw key, not the label, so keyLabels can change what is printed
      // without changing what a press means.
      h.cardString = key;
      h.paymentPanelHandler = &panel;
      keyboard.cardKeys[key] = &b;
      h.buttonType = digit ? ButtonType::DigitButton : mark ? ButtonType::DecimalButton : ButtonType::OtherButton;
    }
  }
  panel.cashPanel = &cash;
  panel.cardPanel = &card;
  // The reference points to the component on the PaymentPanel object, so it is valid only as long
  // as the scene keeps that object.
  return panel;
}

}  // namespace game
