#pragma once
// ProgressionSetup: the shop's progression in the main scene, from
// assets/progression.json: the level text, bar and licences button in the
// HUD, the level-up panel with its reward lines, the licence and expansion
// cards on the order computer's licences page (with the expansions' walls
// and areas of the shop building), and the independent level counter.
#include "engine/Json.h"
#include "engine/Scene.h"

namespace game {

class InventoryPanelManager;
class ShopManager;

class ProgressionSetup {
 public:
  static constexpr const char* Resource = "progression";

  // Each takes the content of Resource (LoadLayout).
  // The HUD's level display (and the button that opens the order computer on
  // its licences page), built before the panels so that they cover it.
  static void BuildLevelDisplay(eng::Scene& scene, eng::Transform& canvas, const eng::Json& content,
                                ShopManager& shop);
  // The licences page's cards on the order computer; the shop building must be built.
  static void BuildLicences(eng::Scene& scene, const eng::Json& content, InventoryPanelManager& computer);
  // The level-up panel, drawn over the other panels.
  static void BuildLevelUpPanel(eng::Scene& scene, eng::Transform& canvas, const eng::Json& content,
                                ShopManager& shop);
  // The independent level counter under `parent`; checkout by the K key when asked.
  static void BuildLevelSystem(eng::Scene& scene, eng::Transform& parent, const eng::Json& content,
                               bool keyboardCheckout);
};

}  // namespace game
