#pragma once
// LevelUpPanelHandler: the panel shown on a level-up. Between level-ups it
// collects the unlock messages the other parts announce (OnItemUnlocked);
// on a level-up (OnLevelUp) it opens, reads "LEVEL <level>", and shows one
// reward line per collected message (as many as there are lines) or, when
// nothing was unlocked, the no-reward tab. Showing the rewards empties the
// collected messages, also those beyond the last line. "LevelUpOk" (keep
// playing) closes it and hides every line.
//
// When another panel is open the panel does not open, but its texts are set
// and the messages are consumed all the same.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "game/core/BasePanel.h"

namespace game {

class ShopManager;

// One reward line of the level-up panel.
class RewardTabHandler : public eng::Component {
 public:
  eng::Ref<eng::Text> rewardText;
  bool WantsUpdate() const override { return false; }
};

class LevelUpPanelHandler : public BasePanel {
 public:
  static constexpr const char* LevelTextPrefix = "LEVEL ";

  // Scene references.
  eng::Ref<eng::GameObject> levelBg;
  eng::Ref<eng::GameObject> levelUpMainPanel;
  eng::Ref<eng::Text> currentLevelText;
  eng::Ref<eng::Button> keepPlayingButton;
  eng::Ref<eng::GameObject> tabOnNoReward;
  std::vector<eng::Ref<RewardTabHandler>> allRewardTabHandlers;
  eng::Ref<ShopManager> shopManager;

  std::vector<std::string> newThingsUnlocked;

  void AddNewItems(std::string currentItemUnlocked);
  void ActiveMainPanel();
  void KeepPlaying();
  bool IsOpen() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowRewards();
  void HideRewards();
};

}  // namespace game
