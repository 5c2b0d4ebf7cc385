/*
 * Creates the player's HUD widgets by name, places them from the layout and stores them in the
 * fields of one handler and its box card. Buttons, bar, card and hint box start hidden, while the
 * pieces nested in the card or the hint box start switched on, so that showing the parent shows
 * them too. Hint texts come from a separate resource; a failure there is logged and the rest of
 * the HUD is still built.
 */
#include "game/scene/PlayerHud.h"

#include <fmt/format.h>

#include "engine/Files.h"
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "game/core/ItemCatalogueTable.h"
#include "game/player/BoxUiDetailHandler.h"
#include "game/player/PlayerUiInteractionHandler.h"
#include "game/scene/Scenes.h"

namespace game {

namespace {

glm::vec2 Point(const eng::Json& layout, const char* key, glm::vec2 fallback) {
  return eng::JsonRead::Vec2(eng::JsonRead::Section(layout, "points"), key, fallback);
}

// Switches the object off unless shown is true, after the layout has been applied.
template <class T>
T& Widget(eng::Scene& scene, eng::Transform& parent, const std::string& name, const eng::Json& layout,
          bool shown = false) {
  eng::GameObject& go = scene.CreateGameObject(name, &parent);
  T& widget = go.AddComponent<T>();
  ApplyLayout(layout, name, widget);
  go.SetActive(shown);
  return widget;
}

}  // namespace

std::vector<std::string> PlayerHud::LoadHints() {
  std::vector<std::string> hints;
  auto text = eng::Resources::LoadText(HintsResource);
  auto parsed = text ? eng::ParseJson(*text) : std::nullopt;
  // The checks run in this order because contains needs an object, and the key must exist before
  // its value is looked at.
  if (!parsed || !parsed->is_object() || !parsed->contains("hints") || !(*parsed)["hints"].is_array()) {
    eng::Log::Warning("Hint texts not found or not readable; hints show nothing.");
    return hints;
  }
  // An entry that is no string becomes an empty hint instead of being dropped, so later hints keep
  // their index: "a", 5, "c" gives "a", "", "c".
  for (const eng::Json& h : (*parsed)["hints"]) hints.push_back(h.is_string() ? h.get<std::string>() : std::string());
  // Too few texts cause a warning, and the short list is still returned; extra ones are kept
  // without one.
  if (hints.size() < static_cast<size_t>(PlayerUiInteractionHandler::HintCount))
    eng::Log::Warning(fmt::format("Only {} hint texts of {}; the others show nothing.", hints.size(),
                                  PlayerUiInteractionHandler::HintCount));
  return hints;
}

PlayerUiInteractionHandler& PlayerHud::Build(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout) {
  eng::GameObject& root = scene.CreateGameObject("PlayerUiInteractionHandler", &canvas);
  auto& hud = root.AddComponent<PlayerUiInteractionHandler>();
  hud.allActionText = LoadHints();

  // The layer that fades away at the counter.
  eng::GameObject& actionLayer = scene.CreateGameObject("ActionLayer", &root.transform());
  hud.canvasGroup = &actionLayer.AddComponent<eng::CanvasGroup>();
  eng::Transform& layer = actionLayer.transform();
  hud.pickButton = &Widget<eng::Button>(scene, layer, "pickButton", layout);
  hud.placeButton = &Widget<eng::Button>(scene, layer, "placeButton", layout);
  hud.throwButton = &Widget<eng::Button>(scene, layer, "throwButton", layout);
  hud.openButton = &Widget<eng::Button>(scene, layer, "openButton", layout);
  hud.closeButton = &Widget<eng::Button>(scene, layer, "closeButton", layout);
  hud.rotateLeftButton = &Widget<eng::Button>(scene, layer, "rotateLeftButton", layout);
  hud.placeFurnitureButton = &Widget<eng::Button>(scene, layer, "placeFurnitureButton", layout);
  hud.rotateRightButton = &Widget<eng::Button>(scene, layer, "rotateRightButton", layout);

  auto& bar = Widget<eng::FillBar>(scene, layer, "HoldBar", layout);
  hud.fillingBar = &bar.gameObject();
  hud.filler = &bar;

  // The box card: background, picture, name and count.
  auto& card = Widget<eng::Image>(scene, layer, "BoxCard", layout);
  card.color = {0.1f, 0.1f, 0.12f, 0.8f};
  auto& details = card.gameObject().AddComponent<BoxUiDetailHandler>();
  details.boxDetailUi = &card.gameObject();
  details.currentIcon = &Widget<eng::Image>(scene, card.transform(), "BoxCardIcon", layout, true);
  details.itemNameText = &Widget<eng::Text>(scene, card.transform(), "BoxCardName", layout, true);
  details.itemCountText = &Widget<eng::Text>(scene, card.transform(), "BoxCardCount", layout, true);
  // Read after the layout has sized the icon; this one size goes into the entries of all foods.
  glm::vec2 iconSize = details.currentIcon->size;
  for (const std::string& food : ItemCatalogueTable::KnownItemNames()) details.allItemImages.push_back({food, food, iconSize});
  hud.boxUiDetailHandler = &details;

  // Outside the fading layer: the hint box and the leave-counter button.
  auto& hintBox = Widget<eng::Image>(scene, root.transform(), "HintBox", layout);
  hintBox.color = {0.0f, 0.0f, 0.0f, 0.6f};
  hud.pickTag = &hintBox.gameObject();
  hud.dialogueText = &Widget<eng::Text>(scene, hintBox.transform(), "HintText", layout, true);

  auto& leave = Widget<eng::Button>(scene, root.transform(), "leaveCounterButton", layout);
  // Both points derive from the laid-out place, so they are taken before the button is moved to
  // the start. A place of (300, 900) gives a target of (300, 900) and a start of (-100, 900)
  // unless the layout's points say otherwise.
  hud.leaveButtonTargetPoint = Point(layout, "leaveButtonTargetPoint", leave.position);
  hud.leaveButtonStartPoint = Point(layout, "leaveButtonStartPoint", leave.position - glm::vec2(400.0f, 0.0f));
  leave.position = hud.leaveButtonStartPoint;
  hud.leaveCounterButton = &leave;
  return hud;
}

}  // namespace game
