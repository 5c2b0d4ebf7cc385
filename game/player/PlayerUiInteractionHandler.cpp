/*
 * Runs the on-screen controls of the player: button taps go to PlayerInteraction, and the
 * handler's own methods show or hide buttons, hints, the hold bar and the counter canvas. Start
 * caches the game manager and the player and binds the listeners, while Player() looks the player
 * up again if the cached reference is empty. Hints and canvas fades run as routines whose handles
 * are kept, so a new one replaces the one under way. The place button has its own path:
 * PlaceObject takes one item from the open box in the hand and gives it to the aimed equipment's
 * slot.
 */
#include "game/player/PlayerUiInteractionHandler.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/audio/SoundController.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManage.h"
#include "game/core/PlayerManager.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/missions/TutorialManager.h"
#include "game/missions/TutorialSteps.h"
#include "game/ordering/InventoryPanelManager.h"
#include "game/player/BoxInteractionHandler.h"
#include "game/player/BoxUiDetailHandler.h"
#include "game/player/InteractHandler.h"
#include "game/player/PlayerInteraction.h"
#include "game/world/ObjectsSpawnManager.h"
#include "game/core/UiManager.h"

namespace game {

game::InventoryPanelManager* PlayerUiInteractionHandler::InventoryPanelManager() const {
  return inventoryPanelManager.get();
}

void PlayerUiInteractionHandler::Start() {
  // The leave button waits at its start point, so the first slide towards the target point begins
  // from there.
  if (eng::Button* leave = leaveCounterButton.get()) leave->position = leaveButtonStartPoint;
  _gameManager = GameManager::instance.get();
  if (GameManager* gm = _gameManager.get())
    if (PlayerManager* pm = gm->PlayerManager()) _playerInteraction = pm->playerInteraction.get();
  BindButtons();
}

// Falls back to the game manager when the reference cached in Start is empty, for instance because
// no player manager existed then. The result is not stored, so the lookup repeats on later calls.
// Returns null while there is no game or player manager, which is why callers test it.
PlayerInteraction* PlayerUiInteractionHandler::Player() const {
  if (PlayerInteraction* p = _playerInteraction.get()) return p;
  GameManager* gm = GameManager::instance.get();
  PlayerManager* pm = gm ? gm->PlayerManager() : nullptr;
  return pm ? pm->PlayerInteraction() : nullptr;
}

void PlayerUiInteractionHandler::PlaySound(const char* name) const {
  GameManager* gm = _gameManager ? _gameManager.get() : GameManager::instance.get();
  if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound(name);
}

void PlayerUiInteractionHandler::BindButtons() {
  // The buttons may outlive this handler: each listener holds it weakly and
  // runs its action only while the handler is alive.
  auto bind = [self = eng::Ref<PlayerUiInteractionHandler>(this)](const eng::Ref<eng::Button>& ref,
                                                                  eng::Button::Listener fn) {
    if (eng::Button* button = ref.get()) {
      // Clearing first means that binding again replaces the action; otherwise one tap would run
      // it twice.
      button->RemoveAllListeners();
      button->AddListener([self, fn = std::move(fn)] {
        if (self) fn();
      });
    }
  };
  bind(pickButton, [this] {
    if (PlayerInteraction* p = Player()) p->PickObject();
    PlaySound("BoxPick");
  });
  bind(throwButton, [this] {
    if (PlayerInteraction* p = Player()) p->ThrowBox(false);
    // Passing isThrow hides throw, open and close together without asking the held box for its
    // state, since the player may still point at the box just thrown.
    AfterBoxPickAndThrow(false, true);
    PlaySound("BoxThrow");
  });
  bind(openButton, [this] {
    OpenAndCloeButton(true);
    if (PlayerInteraction* p = Player()) p->OpenBox();
    EventManager::CompleteCurrentTutorial(TutorialStep::OpenBox, CurrentTutorialToHide::OpenBoxPointer);
    PlaySound("BoxOpening");
  });
  bind(closeButton, [this] {
    OpenAndCloeButton(false);
    if (PlayerInteraction* p = Player()) p->CloseBox();
    PlaySound("Button");
  });
  bind(placeButton, [this] {
    // This is the handler's own PlaceObject, which moves one item from the held box. The furniture
    // button below calls the player's method of the same name, which puts down the followed piece
    // instead.
    PlaceObject();
    PlaySound("ItemPlacement");
  });
  bind(rotateLeftButton, [this] {
    if (PlayerInteraction* p = Player()) p->RotateLeft();
    PlaySound("Button");
  });
  bind(rotateRightButton, [this] {
    if (PlayerInteraction* p = Player()) p->RotateRight();
    PlaySound("Button");
  });
  bind(placeFurnitureButton, [this] {
    if (PlayerInteraction* p = Player()) p->PlaceObject();
    GameManager* gm = _gameManager ? _gameManager.get() : GameManager::instance.get();
    if (ObjectsSpawnManager* world = gm ? gm->ObjectsSpawnManager() : nullptr) world->OnPlaceItem();
    PlaySound("ItemPlacement");
  });
  bind(leaveCounterButton, [this] {
    if (PlayerInteraction* p = Player()) p->LeaveCounterArea();
    PlaySound("Button");
  });
}

// Switches the button's whole game object. An empty reference is ignored, so a HUD without some of
// the buttons still works.
void PlayerUiInteractionHandler::Show(const eng::Ref<eng::Button>& button, bool shown) {
  if (eng::Button* b = button.get()) b->gameObject().SetActive(shown);
}

void PlayerUiInteractionHandler::ActivePickInteractionUi(const ItemProperties& currentItemProperties) {
  Show(pickButton, true);
  if (BoxUiDetailHandler* card = boxUiDetailHandler.get()) card->AssignDetails(currentItemProperties);
}

void PlayerUiInteractionHandler::PickButtonActive() { Show(pickButton, true); }

void PlayerUiInteractionHandler::HidePickButton() { Show(pickButton, false); }

// Undoes more than ActivePickInteractionUi shows: the place button and the tutorial's order table
// pointer go as well. A caller that still wants placing offered must enable that button after this
// call.
void PlayerUiInteractionHandler::HidePickInteractionUi() {
  Show(pickButton, false);
  GameManager* gm = GameManager::instance.get();
  if (TutorialManager* tutorial = gm ? gm->TutorialManager() : nullptr) tutorial->HideCurrentPointerOfOrderTable();
  if (BoxUiDetailHandler* card = boxUiDetailHandler.get()) card->HideBoxDetailsUi();
  Show(placeButton, false);
}

void PlayerUiInteractionHandler::EnablePlaceButton(bool isEnable) { Show(placeButton, isEnable); }

// PlaceObject comes here for an empty box as well as for a full slot; either way nothing more can
// be placed and the tutorial is moved on.
void PlayerUiInteractionHandler::HideOnStorageFull() {
  Show(placeButton, false);
  EventManager::ShowNextTutorial();
}

void PlayerUiInteractionHandler::AfterBoxPickAndThrow(bool flag, bool isThrow) {
  Show(throwButton, flag);
  if (isThrow) {
    Show(openButton, flag);
    Show(closeButton, flag);
    return;
  }
  PlayerInteraction* player = Player();
  InteractHandler* box = player ? player->HoldItem() : nullptr;
  // For a picked box the held item must already be set, because its open state selects the button.
  // With flag true, an open box gives openShown false, so close is shown; a closed box gives true,
  // so open is shown. No held box counts as closed.
  bool isOpen = box && box->Open();
  bool openShown = isOpen ? !flag : flag;
  Show(openButton, openShown);
  Show(closeButton, !openShown);
}

void PlayerUiInteractionHandler::OpenAndCloeButton(bool isOpen) {
  Show(closeButton, isOpen);
  Show(openButton, !isOpen);
}

void PlayerUiInteractionHandler::ActiveButtonsOnHoldItem(bool active) {
  Show(rotateLeftButton, active);
  Show(rotateRightButton, active);
  Show(placeFurnitureButton, active);
}

// The argument is inverted: true hides the button, false shows it.
void PlayerUiInteractionHandler::HidePlaceFurnitureButton(bool isHide) { Show(placeFurnitureButton, !isHide); }

void PlayerUiInteractionHandler::ActiveAndFillBar(bool active, float currentFillingValue) {
  if (eng::GameObject* bar = fillingBar.get()) bar->SetActive(active);
  // The value is written even when the bar is being hidden, so one call can both hide the bar and
  // reset it.
  if (eng::FillBar* fill = filler.get()) fill->SetFill(currentFillingValue);
}

// ---------------------------------------------------------------- hint box

void PlayerUiInteractionHandler::ShowActionTextOnDialogueBox(int32_t currentTextIndex, bool isRed,
                                                            const std::string& extraString) {
  // A non-empty extraString takes precedence and the index is then not checked. Otherwise the
  // index must lie within allActionText; with 12 texts, 0 to 11 are valid, while -1 or 12 logs a
  // warning and leaves a hint already on screen, and its timer, untouched.
  std::string text = extraString;
  if (text.empty()) {
    if (currentTextIndex < 0 || currentTextIndex >= static_cast<int32_t>(allActionText.size())) {
      eng::Log::Warning(fmt::format("Hint {} has no text; nothing shown.", currentTextIndex));
      return;
    }
    text = allActionText[static_cast<size_t>(currentTextIndex)];
  }
  // The earlier hint's timer has to stop before the new one starts, or it would close the box too
  // soon. Showing the same hint again therefore restarts its full HintSeconds.
  eng::StopRoutine(_dialogueCoroutine);
  if (eng::GameObject* box = pickTag.get()) box->SetActive(true);
  if (eng::Text* label = dialogueText.get()) {
    label->SetText(text);
    label->color = isRed ? eng::Color::Red() : eng::Color::White();
  }
  _dialogueCoroutine = eng::StartRoutine(*this, HideHintLater(this));
}

eng::Routine PlayerUiInteractionHandler::HideHintLater(PlayerUiInteractionHandler* self) {
  co_await eng::Wait(HintSeconds);
  if (eng::GameObject* box = self->pickTag.get()) box->SetActive(false);
  // Clearing the handle marks that no hint is pending.
  self->_dialogueCoroutine = {};
}

void PlayerUiInteractionHandler::StopShowingDialogueBox() {
  // Acts only while a hint's timer runs, so calling it repeatedly is harmless.
  if (!_dialogueCoroutine.IsRunning()) return;
  eng::StopRoutine(_dialogueCoroutine);
  _dialogueCoroutine = {};
  if (eng::GameObject* box = pickTag.get()) box->SetActive(false);
}

bool PlayerUiInteractionHandler::IsHintShown() const {
  eng::GameObject* box = pickTag.get();
  return box && box->activeInHierarchy();
}

std::string PlayerUiInteractionHandler::HintText() const {
  eng::Text* label = dialogueText.get();
  // Gives an empty string while the box is hidden, even though the label keeps its last text.
  // HintColour makes no such check and still reports the last colour.
  return IsHintShown() && label ? label->text : std::string();
}

eng::Color PlayerUiInteractionHandler::HintColour() const {
  eng::Text* label = dialogueText.get();
  return label ? label->color : eng::Color::White();
}

// ---------------------------------------------------------------- counter fades

void PlayerUiInteractionHandler::FadeCanvas(bool isFadeIn) {
  eng::StopRoutine(_fadeCoroutine);
  _fadeCoroutine = eng::StartRoutine(*this, Fade(this, isFadeIn));
  // The leave button moves opposite to the canvas: fading in sends it away, fading out brings it
  // back. This happens even when there is no canvas group to fade.
  SlideLeaveButton(!isFadeIn);
}

eng::Routine PlayerUiInteractionHandler::Fade(PlayerUiInteractionHandler* self, bool isFadeIn) {
  eng::CanvasGroup* group = self->canvasGroup.get();
  if (!group) co_return;
  eng::Ref<eng::CanvasGroup> groupRef(group);
  if (isFadeIn) group->gameObject().SetActive(true);
  // Starts from the present alpha, so a fade that interrupts another continues without a jump.
  // From 0.4 towards 1, half of fadeDuration gives 0.4 + 0.5 * 0.6 = 0.7.
  float from = group->alpha;
  float to = isFadeIn ? 1.0f : 0.0f;
  float elapsed = 0.0f;
  for (;;) {
    co_await eng::NextFrame();
    // The canvas may be destroyed between frames, so it is fetched again after each wait.
    group = groupRef.get();
    if (!group) co_return;
    elapsed += self->engine().time().deltaTime;
    // A duration of zero or less ends the fade on its first frame and keeps the division below
    // from seeing zero.
    if (self->fadeDuration <= 0.0f || elapsed >= self->fadeDuration) break;
    group->alpha = from + std::clamp(elapsed / self->fadeDuration, 0.0f, 1.0f) * (to - from);
  }
  // Sets the exact end value, as the loop leaves before writing its last step.
  group->alpha = to;
  if (!isFadeIn) group->gameObject().SetActive(false);
}

void PlayerUiInteractionHandler::SlideLeaveButton(bool in) {
  eng::Button* button = leaveCounterButton.get();
  if (!button || !scene().hasEngine()) return;
  eng::GameObject& go = button->gameObject();
  // An earlier slide would keep pulling the button its own way, and an outward one could hide it
  // after it was shown again.
  eng::KillTweens(go);
  if (in) go.SetActive(true);
  eng::Ref<eng::Button> ref(button);
  eng::Tween slide = engine().tweens().To<glm::vec2>(
      [ref] { return ref ? ref->position : glm::vec2(0.0f); },
      [ref](glm::vec2 p) {
        if (eng::Button* b = ref.get()) b->position = p;
      },
      in ? leaveButtonTargetPoint : leaveButtonStartPoint, LeaveButtonSlideSeconds);
  slide.SetEase(eng::Ease::Linear).SetTarget(go);
  // Sliding out hides the button only on arrival, so the movement stays visible.
  if (!in)
    slide.OnComplete([ref] {
      if (eng::Button* b = ref.get()) b->gameObject().SetActive(false);
    });
}

// ---------------------------------------------------------------- one item onto equipment

void PlayerUiInteractionHandler::PlaceObject() {
  PlayerInteraction* player = Player();
  InteractHandler* target = player ? player->CurrentInteractHandler() : nullptr;
  InteractHandler* hold = player ? player->HoldItem() : nullptr;
  EquipmentHandler* equipment = target ? target->EquipmentHandler() : nullptr;
  BoxInteractionHandler* box = hold ? hold->BoxDataHandler() : nullptr;
  if (!equipment || !box) return;
  // The player keeps pointing at a box after letting go of it; only an open
  // box in the hand gives items.
  if (!player->IsHavingObject() || !hold->IsPicked() || !hold->Open()) {
    EnablePlaceButton(false);
    return;
  }
  int32_t slot = target->CurrentId();
  const ItemProperties& boxRow = *box->BoxItemProperties();
  const std::string& name = boxRow.itemName;
  if (box->IsStorageEmpty(0) || equipment->IsStorageFull(slot, name)) {
    HideOnStorageFull();
    return;
  }
  ItemProperties copy = boxRow.Clone();
  auto& rows = equipment->equipmentDetail.ItemProperties();
  // The slot must index an existing, non-empty row. With two rows, slots 0 and 1 can pass; -1 or 2
  // ends here with a warning and the box keeps its item.
  if (slot < 0 || slot >= static_cast<int32_t>(rows.size()) || !rows[static_cast<size_t>(slot)]) {
    eng::Log::Warning(fmt::format("{} has no row for slot {}; nothing placed.", equipment->gameObject().name(), slot));
    return;
  }
  std::shared_ptr<ItemProperties> row = rows[static_cast<size_t>(slot)];
  // An emptied slot is reset before the names are compared, so it can take another food than the
  // one it held before. A row without a name then adopts the box's food.
  if (row->noOfItems <= 0) row->ResetItemPropertyValues();
  if (row->itemName.empty()) row->AssignName(copy.itemName);
  // A slot holds one food at a time.
  if (copy.itemName != row->itemName) {
    ShowActionTextOnDialogueBox(HintSlotHoldsOtherFood, true);
    return;
  }
  EventManager::CompleteCurrentTutorial(TutorialStep::PutFoodInMachine, CurrentTutorialToHide::MachinePointer);
  PointData* point = equipment->GetCurrentPointData(slot, name);
  ItemManage* item = box->GetObjectAndMoveArc(point, 0);
  if (!item) {
    // No item came out of the box, so the point is marked free for a later one.
    if (point) point->isConsume = false;
    return;
  }
  equipment->AssignDetailsAddItems(copy, item);
  item->AssignCurrentEquipment(equipment, point);
  GameManager* gm = _gameManager ? _gameManager.get() : GameManager::instance.get();
  if (ObjectsSpawnManager* world = gm ? gm->ObjectsSpawnManager() : nullptr)
    world->UpdateCookAndServeStorageValue(equipment->equipmentDetail.EquipmentId(), row, slot);
  box->UpdateItemsCount();
  // Only an item that is already cooked announces the equipment as stocked and shows the slot's
  // rate list; raw food put in to cook does neither.
  if (item->IsCooked()) {
    EventManager::EquipmentStocked(equipment);
    equipment->HidAndShowCurrentRateList(true, slot);
  }
}

// ---------------------------------------------------------------- state

std::vector<eng::Button*> PlayerUiInteractionHandler::AllButtons() const {
  // Entries are null where a button is not assigned, so callers must test each one.
  return {pickButton.get(),       throwButton.get(),       openButton.get(),
          closeButton.get(),      placeButton.get(),       rotateLeftButton.get(),
          rotateRightButton.get(), placeFurnitureButton.get(), leaveCounterButton.get()};
}

std::vector<std::string> PlayerUiInteractionHandler::VisibleButtonNames() const {
  std::vector<std::string> names;
  for (eng::Button* b : AllButtons())
    if (b && b->IsVisible()) names.push_back(b->gameObject().name());
  return names;
}

// After cloning, points the scene references at the copies. The cached game manager and player are
// not among them; Start and Player() find those.
void PlayerUiInteractionHandler::RemapReferences(const eng::CloneMap& map) {
  for (auto* ref : {&throwButton, &openButton, &closeButton, &placeButton, &pickButton, &rotateLeftButton,
                    &rotateRightButton, &placeFurnitureButton, &leaveCounterButton})
    map.Remap(*ref);
  map.Remap(pickTag);
  map.Remap(dialogueText);
  map.Remap(boxUiDetailHandler);
  map.Remap(inventoryPanelManager);
  map.Remap(canvasGroup);
  map.Remap(fillingBar);
  map.Remap(filler);
}

game::PlayerUiInteractionHandler* UiManager::PlayerUiInteractionHandler() const {
  return playerUiInteractionHandler.get();
}

}  // namespace game
