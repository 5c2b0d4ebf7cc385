/*
 * Builds the level display, the licence and expansion cards, the level-up panel and the separate
 * level counter from one JSON content. The builder keeps no state: each method leaves its result
 * as references in the shop, the order computer or the components it creates. The level display is
 * built before the panels, and the licences need the order computer's panel and the shop building
 * to be there already. Cards are only read into data here; the licence manager is initialized
 * later, in the "order catalogue" start-up step.
 */
#include "game/scene/ProgressionSetup.h"

#include <string>

#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "game/core/GameManager.h"
#include "game/core/UiManager.h"
#include "game/ordering/AllInventoryPanelHandler.h"
#include "game/ordering/InventoryPanelManager.h"
#include "game/progression/LevelSystem.h"
#include "game/progression/LevelUpPanelHandler.h"
#include "game/progression/LicenseUiManager.h"
#include "game/progression/ShopManager.h"
#include "game/progression/ShopProgressHandler.h"
#include "game/scene/Scenes.h"

namespace game {

namespace {

using eng::JsonRead::Section;

// Gives an empty list when j is not an object, the key is absent or its value is not an array.
// Entries that are not strings are dropped without a warning, so ["a", 3, "b"] gives a and b.
std::vector<std::string> Names(const eng::Json& j, const char* key) {
  std::vector<std::string> names;
  if (j.is_object() && j.contains(key) && j[key].is_array())
    for (const auto& n : j[key])
      if (n.is_string()) names.push_back(n.get<std::string>());
  return names;
}

// Reads one list of cards, used for both licences and expansions. Missing fields get defaults:
// number 0, cost 0, required level 1 and a white picture.
std::vector<CardDetails> Cards(const eng::Json& content, const char* key) {
  std::vector<CardDetails> cards;
  for (const eng::Json& c : eng::JsonRead::List(content, key)) {
    CardDetails card;
    card.cardNumber = static_cast<int32_t>(eng::JsonRead::Number(c, "cardNumber", 0));
    card.cardName = eng::JsonRead::Text(c, "cardName", "");
    card.productImage = eng::JsonRead::ColorOf(c, "picture", eng::Color::White());
    card.cost = eng::JsonRead::Number(c, "cost", 0);
    card.requiredLevel = static_cast<int32_t>(eng::JsonRead::Number(c, "requiredLevel", 1));
    card.unlockedItems = Names(c, "unlockedItems");
    // A card name must be non-empty and hold no comma; a card that breaks this is skipped with a
    // warning and the rest still load.
    if (card.cardName.empty() || card.cardName.find(',') != std::string::npos) {
      eng::Log::Warning("A progression card without a usable name is left out.");
      continue;
    }
    cards.push_back(std::move(card));
  }
  return cards;
}

// A tab of the licences page: its plain face (pressed to choose it), its highlighted face and its list.
PanelProperties Tab(eng::Scene& scene, eng::Transform& page, const eng::Json& layout, const std::string& name,
                    const std::string& listName) {
  auto& off = LaidOutWidget<eng::Button>(scene, page, "Tab_" + name, layout);
  off.color = {0.55f, 0.6f, 0.7f, 1};
  auto& on = LaidOutWidget<eng::Button>(scene, page, "TabActive_" + name, layout);
  on.color = {1.0f, 0.8f, 0.3f, 1};
  // The list starts as an empty object; BuildLicences hands it to the licence manager as the
  // parent for that tab's cards.
  eng::GameObject& list = scene.CreateGameObject(listName, &page);
  // The order matters, as the values fill the struct by position: plain face, highlighted face,
  // then list.
  return {&off.gameObject(), &on.gameObject(), &list};
}

}  // namespace

void ProgressionSetup::BuildLevelDisplay(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout,
                                         ShopManager& shop) {
  eng::GameObject& root = scene.CreateGameObject("ShopProgress", &canvas);
  auto& progress = root.AddComponent<ShopProgressHandler>();
  progress.levelText = &LaidOutWidget<eng::Text>(scene, root.transform(), "ShopLevelText", layout);
  auto& bar = LaidOutWidget<eng::FillBar>(scene, root.transform(), "ShopLevelBar", layout);
  bar.color = {1.0f, 0.8f, 0.3f, 1};
  progress.progressBar = &bar;
  // The shop gets the reference here, so it can reach the level text and bar.
  shop.shopProgressHandler = &progress;

  // Opens the order computer on its licences page.
  auto& open = LaidOutWidget<eng::Button>(scene, root.transform(), "OpenLicences", layout);
  open.color = {0.55f, 0.75f, 1.0f, 1};
  // The button is built before the GameManager exists, so the lambda captures nothing and looks
  // everything up at the moment of the press. A missing manager or panel makes the press do
  // nothing.
  open.AddListener([] {
    GameManager* gm = GameManager::instance.get();
    InventoryPanelManager* panel = gm && gm->UiManager() ? gm->UiManager()->InventoryPanelManager() : nullptr;
    if (!panel) return;
    if (!panel->IsOpen()) panel->ActiveInventoryPanel();
    eng::GameObject* main = panel->inventoryPanel.get();
    auto* pages = main ? main->GetComponent<AllInventoryPanelHandler>() : nullptr;
    // Asked again after the attempt to open: if the computer is still closed, its page is left as
    // it was.
    if (!pages || !panel->IsOpen()) return;
    // Pages are compared by address, so a press while the licences page is already showing does
    // not switch to it again.
    if (pages->CurrentActivePanel() != &pages->Properties(AllInventoryPanelHandler::Licences))
      pages->SwitchTo(AllInventoryPanelHandler::Licences);
  });
}

void ProgressionSetup::BuildLicences(eng::Scene& scene, const eng::Json& content, InventoryPanelManager& computer) {
  // Has to sit on the computer's own object, because the start-up step finds it with GetComponent
  // on the InventoryPanelManager's object.
  auto& licences = computer.gameObject().AddComponent<LicenseUiManager>();
  eng::GameObject* main = computer.inventoryPanel.get();
  // Needs inventoryPanel to be set and to have its "LicencesPage" child. Without them the widgets
  // go under the computer's own object, so the references below are still filled.
  eng::Transform* page = main ? main->transform().Find("LicencesPage") : nullptr;
  if (!page) {
    eng::Log::Warning("The order computer has no licences page; the licence cards are not shown.");
    page = &computer.transform();
  }
  licences.licensePanelProperty = Tab(scene, *page, content, "Licences", "LicenceCards");
  licences.expansionPanelProperty = Tab(scene, *page, content, "Expansions", "ExpansionCards");
  // The page starts on the licences tab, with the expansions tab off.
  licences.licensePanelProperty.OnOffPanel(true);
  licences.expansionPanelProperty.OnOffPanel(false);
  licences.licensesParent = licences.licensePanelProperty.currentPanel;
  licences.expansionCardsParent = licences.expansionPanelProperty.currentPanel;
  auto& shortMoney = LaidOutWidget<eng::Text>(scene, *page, "LicencesNotEnoughMoney", content);
  shortMoney.text = "Not enough money";
  shortMoney.gameObject().SetActive(false);
  licences.notEnoughMoneyObject = &shortMoney.gameObject();

  // The manager's current values serve as the fallbacks here and for the card grid below, so a key
  // absent from the content changes nothing.
  licences.licenseCardTitle = eng::JsonRead::Text(content, "licenceCardTitle", licences.licenseCardTitle);
  licences.expansionCardTitle = eng::JsonRead::Text(content, "expansionCardTitle", licences.expansionCardTitle);
  const eng::Json& cards = Section(content, "cards");
  licences.cardOrigin = eng::JsonRead::Vec2(cards, "origin", licences.cardOrigin);
  licences.cardStep = eng::JsonRead::Vec2(cards, "step", licences.cardStep);
  licences.cardSize = eng::JsonRead::Vec2(cards, "size", licences.cardSize);
  licences.cardColumns = static_cast<int>(eng::JsonRead::Number(cards, "columns", static_cast<float>(licences.cardColumns)));
  licences.licensesData = Cards(content, "licences");
  licences.expansionData = Cards(content, "expansions");

  // Each expansion's walls and area in the shop building, in expansion order.
  for (const eng::Json& e : eng::JsonRead::List(content, "expansions")) {
      if (eng::JsonRead::Text(e, "cardName", "").empty()) continue;
      ExpandArea area;
      for (const std::string& wall : Names(e, "removesWalls"))
        if (eng::GameObject* w = scene.Find(wall, true))
          area.currentRemoveAbleWalls.emplace_back(w);
        else
          eng::Log::Warning("Expansion wall '" + wall + "' is not in the shop building.");
      // An expansion may open no area: an empty name leaves newExpandArea unset without a warning,
      // while a name that is not found is logged.
      std::string opens = eng::JsonRead::Text(e, "opensArea", "");
      if (!opens.empty()) {
        area.newExpandArea = scene.Find(opens, true);
        if (!area.newExpandArea) eng::Log::Warning("Expansion area '" + opens + "' is not in the shop building.");
      }
      // Added even when a wall or the area was not found, so a wrong name does not move the later
      // entries up.
      licences.allExpansionData.push_back(std::move(area));
    }
}

// The handler sits on a root that stays active, while the dimmed background, the main panel, the
// no-reward text and the reward lines all start hidden.
void ProgressionSetup::BuildLevelUpPanel(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout,
                                         ShopManager& shop) {
  eng::GameObject& root = scene.CreateGameObject("LevelUpPanel", &canvas);
  auto& panel = root.AddComponent<LevelUpPanelHandler>();
  panel.shopManager = &shop;
  auto& dim = LaidOutWidget<eng::Image>(scene, root.transform(), "LevelUpBackground", layout);
  dim.color = {0.0f, 0.0f, 0.0f, 0.6f};
  dim.gameObject().SetActive(false);
  panel.levelBg = &dim.gameObject();
  auto& main = LaidOutWidget<eng::Image>(scene, root.transform(), "LevelUpMain", layout);
  main.color = {0.1f, 0.12f, 0.2f, 0.97f};
  panel.levelUpMainPanel = &main.gameObject();
  eng::Transform& m = main.transform();
  LaidOutWidget<eng::Text>(scene, m, "LevelUpTitle", layout).text = "Level up!";
  panel.currentLevelText = &LaidOutWidget<eng::Text>(scene, m, "LevelUpLevelText", layout);
  auto& none = LaidOutWidget<eng::Text>(scene, m, "LevelUpNoReward", layout);
  none.text = "Nothing new this level - keep serving!";
  none.gameObject().SetActive(false);
  panel.tabOnNoReward = &none.gameObject();

  const eng::Json& lines = Section(layout, "levelUp");
  // This fixes how many reward lines the panel has, 4 by default; with zero or a negative number
  // the loop makes none.
  int count = static_cast<int>(eng::JsonRead::Number(lines, "rewardLines", 4));
  glm::vec2 first = eng::JsonRead::Vec2(lines, "firstLine", {960, 470});
  glm::vec2 step = eng::JsonRead::Vec2(lines, "lineStep", {0, 66});
  glm::vec2 size = eng::JsonRead::Vec2(lines, "lineSize", {620, 56});
  for (int i = 0; i < count; ++i) {
    eng::GameObject& line = scene.CreateGameObject("RewardLine_" + std::to_string(i), &m);
    auto& back = line.AddComponent<eng::Image>();
    back.position = first + step * static_cast<float>(i);
    back.size = size;
    back.color = {0.2f, 0.25f, 0.35f, 1};
    auto& text = scene.CreateGameObject("RewardText_" + std::to_string(i), &line.transform()).AddComponent<eng::Text>();
    // The text is a child of the line yet takes the same position values as its back, not an
    // offset from it.
    text.position = back.position;
    // The text box is 20 narrower and 8 lower than the back: 620 by 56 becomes 600 by 48.
    text.size = size - glm::vec2(20, 8);
    text.fontSize = 32;
    text.color = {0.6f, 1.0f, 0.6f, 1};
    auto& reward = line.AddComponent<RewardTabHandler>();
    reward.rewardText = &text;
    line.SetActive(false);
    // Stored in creation order, so the index in this list matches the number in the object's name.
    panel.allRewardTabHandlers.emplace_back(&reward);
  }
  panel.keepPlayingButton = &LaidOutWidget<eng::Button>(scene, m, "LevelUpOk", layout);
  panel.keepPlayingButton->color = {0.35f, 0.75f, 0.4f, 1};
  main.gameObject().SetActive(false);
}

// The number of levels and the test flag come from the "levelSystem" section, with 10 levels when
// it gives none. The keyboard checkout is the caller's choice and is not read from the content;
// BuildMainScene passes its cheats option.
void ProgressionSetup::BuildLevelSystem(eng::Scene& scene, eng::Transform& parent, const eng::Json& content,
                                        bool keyboardCheckout) {
  const eng::Json& tuning = Section(content, "levelSystem");
  auto& levels = scene.CreateGameObject("LevelSystem", &parent).AddComponent<LevelSystem>();
  levels.numberOfLevels = static_cast<int32_t>(eng::JsonRead::Number(tuning, "numberOfLevels", 10));
  levels.isTest = eng::JsonRead::Flag(tuning, "isTest");
  levels.keyboardCheckout = keyboardCheckout;
}

}  // namespace game
