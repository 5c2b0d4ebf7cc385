/*
 * Queues unlock messages as their events arrive and shows them when a level-up event comes in.
 * newThingsUnlocked is the shared queue: AddNewItems fills it, ShowRewards pairs its entries with
 * the reward lines by index and then empties it, and KeepPlaying hides the lines without touching
 * it. The events are subscribed only while the component is enabled.
 */
#include "game/progression/LevelUpPanelHandler.h"

#include <utility>

#include "game/audio/SoundController.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/progression/ShopManager.h"

namespace game {

void LevelUpPanelHandler::OnEnable() {
  EventManager::OnLevelUp.Add(this, &LevelUpPanelHandler::ActiveMainPanel);
  EventManager::OnItemUnlocked.Add(this, &LevelUpPanelHandler::AddNewItems);
}

// Each pair removed here must match one added in OnEnable, so that a disabled panel gets no
// events.
void LevelUpPanelHandler::OnDisable() {
  EventManager::OnLevelUp.Remove(this, &LevelUpPanelHandler::ActiveMainPanel);
  EventManager::OnItemUnlocked.Remove(this, &LevelUpPanelHandler::AddNewItems);
}

void LevelUpPanelHandler::Start() {
  BasePanel::Start();
  if (eng::Button* b = keepPlayingButton.get())
    b->AddListener([ref = eng::Ref<LevelUpPanelHandler>(this)] {
      LevelUpPanelHandler* self = ref.get();
      if (!self) return;
      self->KeepPlaying();
      GameManager* gm = GameManager::instance.get();
      if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound("Button");
    });
}

// A message that arrives after ShowRewards has run waits for the next level-up.
void LevelUpPanelHandler::AddNewItems(std::string currentItemUnlocked) {
  newThingsUnlocked.push_back(std::move(currentItemUnlocked));
}

void LevelUpPanelHandler::ActiveMainPanel() {
  ActivePanel(levelBg.get(), levelUpMainPanel.get());
  const ShopManager* shop = shopManager.get();
  if (eng::Text* text = currentLevelText.get())
    text->SetText(LevelTextPrefix + std::to_string(shop ? shop->ShopProgressLevel() : 1));
  ShowRewards();
}

void LevelUpPanelHandler::ShowRewards() {
  HideRewards();  // lines left from a level-up whose panel could not open
  if (newThingsUnlocked.empty()) {
    if (eng::GameObject* none = tabOnNoReward.get()) none->SetActive(true);
    return;
  }
  // Stops at the shorter list: five messages and three lines show the first three. A line with an
  // empty reference still uses up its message.
  for (size_t i = 0; i < newThingsUnlocked.size() && i < allRewardTabHandlers.size(); ++i) {
    RewardTabHandler* line = allRewardTabHandlers[i].get();
    if (!line) continue;
    line->gameObject().SetActive(true);
    if (eng::Text* text = line->rewardText.get()) text->SetText(newThingsUnlocked[i]);
  }
  // Messages beyond the last line are dropped with the rest: the next panel
  // shows only what its own level unlocked.
  newThingsUnlocked.clear();
}

void LevelUpPanelHandler::KeepPlaying() {
  HidePanel(levelBg.get(), levelUpMainPanel.get());
  HideRewards();
}

void LevelUpPanelHandler::HideRewards() {
  for (const auto& ref : allRewardTabHandlers)
    if (RewardTabHandler* line = ref.get()) line->gameObject().SetActive(false);
  if (eng::GameObject* none = tabOnNoReward.get()) none->SetActive(false);
}

bool LevelUpPanelHandler::IsOpen() const {
  const eng::GameObject* p = levelUpMainPanel.get();
  return p && p->activeInHierarchy();
}

}  // namespace game
