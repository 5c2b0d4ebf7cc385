#pragma once
// PlayerUiInteractionHandler: the player's on-screen layer for acting on the
// world: the action buttons (pick, throw, open, close, place, rotate left and
// right, place furniture, leave counter), the hint box, the hold bar, the box
// card, and the fade of the action layer while the player serves at the cash
// counter. The player interaction tells it what to show; its buttons call back
// into the player interaction, the spawn manager and the equipment. The one
// rule of the world it keeps is putting one item from the carried box onto
// the aimed shelf or machine per press of the place button.
//
// Show and hide are the widgets' active flags. A hint stays up 1.25 s after
// the last call that showed it; the leave-counter button slides in and out
// in 0.2 s; the action layer fades over fadeDuration.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "game/core/IPlayerHud.h"
#include "game/core/ItemProperties.h"

namespace game {

class BoxUiDetailHandler;
class GameManager;
class InventoryPanelManager;
class PlayerInteraction;

class PlayerUiInteractionHandler : public eng::Component, public IPlayerHud {
 public:
  static constexpr float HintSeconds = 1.25f;
  static constexpr float LeaveButtonSlideSeconds = 0.2f;
  static constexpr int32_t HintCount = 19;
  static constexpr int32_t HintSlotHoldsOtherFood = 8;
  static constexpr int32_t HintBoxCannotUnpack = 18;

  eng::Ref<eng::Button> throwButton, openButton, closeButton, placeButton, pickButton, rotateLeftButton,
      rotateRightButton, placeFurnitureButton, leaveCounterButton;
  glm::vec2 leaveButtonStartPoint{0.0f};   // where the leave-counter button rests hidden
  glm::vec2 leaveButtonTargetPoint{0.0f};  // where it slides to at the counter
  eng::Ref<eng::GameObject> pickTag;       // the hint box
  eng::Ref<eng::Text> dialogueText;        // the hint text inside it
  eng::Ref<game::BoxUiDetailHandler> boxUiDetailHandler;
  eng::Ref<game::InventoryPanelManager> inventoryPanelManager;
  eng::Ref<eng::CanvasGroup> canvasGroup;  // the part that fades away at the counter
  float fadeDuration = 1.0f;
  eng::Ref<eng::GameObject> fillingBar;  // the hold bar
  eng::Ref<eng::FillBar> filler;         // its fill
  std::vector<std::string> allActionText;  // the hint texts by number (0..18)

  game::InventoryPanelManager* InventoryPanelManager() const;

  // What the player interaction, the zones and the equipment call.
  // The pick button and the box card for that row.
  void ActivePickInteractionUi(const ItemProperties& currentItemProperties);
  void PickButtonActive();
  void HidePickButton();
  // Pick button, box card and place button hidden.
  void HidePickInteractionUi();
  void EnablePlaceButton(bool isEnable);
  // The place button hidden, and the tutorial moves on.
  void HideOnStorageFull() override;
  // Throw button shown = flag. With isThrow the open and close buttons follow
  // flag too; otherwise the open button is shown = flag while the carried box
  // is closed (= !flag while it is open) and the close button the opposite.
  void AfterBoxPickAndThrow(bool flag, bool isThrow);
  // Rotate left, rotate right and place furniture shown or hidden.
  void ActiveButtonsOnHoldItem(bool active);
  void HidePlaceFurnitureButton(bool isHide) override;
  // The hold bar shown or hidden, filled to currentFillingValue (0..1).
  void ActiveAndFillBar(bool active, float currentFillingValue);
  // Shows hint number currentTextIndex (or extraString when it is not empty),
  // red or white, and hides it 1.25 s after the last such call.
  void ShowActionTextOnDialogueBox(int32_t currentTextIndex, bool isRed, const std::string& extraString = "") override;
  // While a payment is open the leave-counter button is away (MoveToStart);
  // it comes back when the payment closes (MoveToTarget).
  void MoveToStart() override { SlideLeaveButton(false); }
  void MoveToTarget() override { SlideLeaveButton(true); }
  // Hides a pending hint at once; nothing when none is pending.
  void StopShowingDialogueBox();
  // false: the action layer fades out and the leave-counter button slides in;
  // true: the layer fades back in and the button slides out, then hides.
  void FadeCanvas(bool isFadeIn);
  // Open shown while the box is closed, close while it is open.
  void OpenAndCloeButton(bool isOpen);
  // One item from the carried box onto the aimed shelf or machine.
  void PlaceObject();

  // State for the dump and the tests.
  bool IsHintShown() const;
  std::string HintText() const;
  eng::Color HintColour() const;
  // The action buttons a player can see now, in field order.
  std::vector<std::string> VisibleButtonNames() const;
  // Every action button, in field order.
  std::vector<eng::Button*> AllButtons() const;

  void Start() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  void BindButtons();
  void PlaySound(const char* name) const;
  PlayerInteraction* Player() const;
  static void Show(const eng::Ref<eng::Button>& button, bool shown);
  static eng::Routine HideHintLater(PlayerUiInteractionHandler* self);
  static eng::Routine Fade(PlayerUiInteractionHandler* self, bool isFadeIn);
  void SlideLeaveButton(bool in);

  eng::Ref<GameManager> _gameManager;
  eng::Ref<PlayerInteraction> _playerInteraction;
  eng::RoutineHandle _dialogueCoroutine;
  eng::RoutineHandle _fadeCoroutine;
};

}  // namespace game
