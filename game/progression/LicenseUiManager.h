#pragma once
// LicenseUiManager: the licences page of the order computer. It builds one
// card per licence and per expansion, keeps what has been bought in the
// settings store as comma-joined lists ("PurchasedItems", "UnlockedItems",
// "PurchasedExpansions", "UnlockedExpansions") and the number of expansions
// bought ("CurrentExpansionIndex"), shows exactly the unlocked food rows of
// the catalogue, opens the shop areas of the bought expansions at every
// start, and on a level-up announces newly available cards once each
// ("New License Unlocked", "New Expansion Unlocked": one message per kind,
// however many cards).
//
// Rules it keeps:
//  - Licence 1 is the starter: owned from the first start, its items unlocked.
//  - Expansions are bought strictly in number order; the buy button of an
//    expansion whose predecessor is not bought reads "Unlock Previous
//    Expansion" and does nothing.
//  - A card costs the money it shows: with too little money the purchase is
//    refused with the not-enough-money message for 1.5 s and nothing changes;
//    otherwise the cost is taken through GameManager::TakeOffMoney.
//  - Buying an owned card, or an expansion out of order, changes nothing.
//
// Pressable names: "BuyLicence_<n>", "BuyExpansion_<n>" on the cards, and
// "Tab_Licences", "Tab_Expansions" switching the page's two lists.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/core/PanelProperties.h"
#include "game/progression/CardDetails.h"
#include "game/progression/LicenseCardHandler.h"

namespace game {

class GameManager;
class InventoryPanelManager;

class LicenseUiManager : public eng::Component {
 public:
  static constexpr const char* PurchasedItemsKey = "PurchasedItems";
  static constexpr const char* UnlockedItemsKey = "UnlockedItems";
  static constexpr const char* PurchasedExpansionKey = "PurchasedExpansions";
  static constexpr const char* UnlockedExpansionKey = "UnlockedExpansions";
  static constexpr const char* CurrentExpansionIndexKey = "CurrentExpansionIndex";
  static constexpr int32_t DefaultLicenseNumber = 1;
  static constexpr const char* BuyText = "BUY";
  static constexpr const char* UnlockPreviousText = "Unlock Previous Expansion";
  static constexpr const char* NewLicenseMessage = "New License Unlocked";
  static constexpr const char* NewExpansionMessage = "New Expansion Unlocked";
  static constexpr float NotEnoughMoneySeconds = 1.5f;

  // Scene references and content.
  PanelProperties licensePanelProperty, expansionPanelProperty;
  eng::Ref<eng::GameObject> licensesParent, expansionCardsParent;
  std::vector<CardDetails> licensesData, expansionData;
  std::vector<ExpandArea> allExpansionData;
  eng::Ref<eng::GameObject> notEnoughMoneyObject;
  std::string licenseCardTitle = "Licence", expansionCardTitle = "Expansion";
  // Where cards stand (reference pixels): the first card's centre, the step
  // between cards, cards per line, the card size.
  glm::vec2 cardOrigin{380, 330}, cardStep{320, 330}, cardSize{290, 300};
  int cardColumns = 4;

  // State (the lists start with the scene's values; a stored list that is not
  // empty replaces its value).
  std::vector<std::string> allPurchasedItems, allUnlockedItems;
  std::vector<std::string> allPurchasedExpansionArea, allUnlockedExpansionArea;
  int32_t currentExpansionIndex = 0;
  std::vector<eng::Ref<LicenseCardHandler>> allLicenseCardHandlers, allExpansionCardHandlers;

  // Start-up, run right after the order catalogue's.
  void Initialize();
  void CheckNewLicenseUnlocked();
  void CheckNewExpansionUnlocked();
  void BuyLicense(CardDetails& licenseData, LicenseCardHandler& licenseCardHandler);
  void BuyExpansion(CardDetails& currentExpansionData, LicenseCardHandler& expansionCardHandler);
  // Shows the chosen list of the page in place of the current one.
  void ActivePanel(PanelProperties& activePanel);
  // Shows exactly the unlocked food rows of the catalogue.
  void ActiveCurrentItems();
  // Opens the areas of the first `currentIndex` expansions.
  void ActiveCurrentExpansionArea(int32_t currentIndex);
  void ReCheckButtonText();
  void ReCheckOtherExpansions() { ReCheckButtonText(); }
  void EnsureDefaultLicenseOwned(int32_t licenseNumber);
  bool IsNotEnoughMoneyShowing() const { return _isNotEnoughMoneyShowing; }

  // For the state dump: licence numbers owned and available to buy, the
  // unlocked item names and the expansion numbers bought.
  eng::Json DumpState() const;

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  struct Kind {
    const char* prefix;  // "Licence" or "Expansion" in the card's object names
    const std::string* title;
    eng::GameObject* parent;
  };
  void LoadData();
  void SaveList(const char* key, const std::vector<std::string>& list);
  void SpawnLicenses();
  void SpawnExpansions();
  LicenseCardHandler& BuildCard(const Kind& kind, const CardDetails& card, size_t index);
  int32_t ShopLevel() const;
  // False (with the message) when the money does not cover the cost; otherwise takes it.
  // Takes the cost and writes the purchase ("licence" or "expansion") to the ledger.
  bool Pay(float cost, const char* kind, const std::string& what);
  eng::Routine ShowNotEnoughMoney();
  void PlayButtonSound();

  PanelProperties* _currentActivePanel = nullptr;
  eng::Ref<InventoryPanelManager> _inventoryPanelManager;
  eng::Ref<GameManager> _gameManager;
  bool _initialized = false;
  bool _isNotEnoughMoneyShowing = false;
};

}  // namespace game
