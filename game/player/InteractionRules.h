#pragma once
// InteractionRules: what aiming at each kind of interactable object offers,
// and what a tap on it does, as data. PlayerInteraction looks the aimed
// object's kind up here every frame instead of keeping a rule per kind.
//
// A row names a kind and the hands it is for (a rack offers one thing to
// empty hands and another to a carried box), the first tutorial step it is
// offered at, a step at which it pauses, whether it waits while a piece
// follows the aim, what the aim does (the effect), the hint and whether the
// pick button is offered. A kind with no row for the hands is not offered.
//
// A tap on an outlined object with empty hands runs the tap handler of its
// kind. PlayerInteraction keeps its own (taking a box, walking to the cash
// counter); the other subsystems' kinds are registered by the scene, so the
// player never needs to know their code. A kind without a handler ignores
// taps.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "game/core/Enums.h"

namespace eng {
class Engine;
}

namespace game {

class InteractHandler;
class PlayerInteraction;

// Hint numbers (the texts are the HUD's, in this order).
namespace Hint {
inline constexpr int32_t None = -1;  // the row shows no hint of its own
inline constexpr int32_t Box = 0;
inline constexpr int32_t Movable = 1;
inline constexpr int32_t ShopClosed = 2;
inline constexpr int32_t PriceTag = 3;
inline constexpr int32_t CashCounter = 4;
inline constexpr int32_t OrderComputer = 5;
inline constexpr int32_t Dustbin = 6;
inline constexpr int32_t PlaceHere = 7;
inline constexpr int32_t MachineRaw = 9;
inline constexpr int32_t MachineCooked = 10;
inline constexpr int32_t NoRoom = 11;
inline constexpr int32_t ShopOpen = 12;
inline constexpr int32_t BoxClosed = 13;
}  // namespace Hint

enum class Hands : uint8_t { Empty, Full };

// What the aim at an object does once its row applies.
enum class HoverEffect : uint8_t {
  // Green outline, the row's hint, the pick button when the row offers it.
  Offer,
  // A box with contents: Offer, with the box's card beside the pick button.
  BoxCard,
  // Offer, the outline red while the carried box still holds items.
  BinCarriedBox,
  // Green outline, the row's hint and the hold bar's input; the object's
  // equipment (if any) takes it as its interaction object.
  HoldToMove,
  // The machine's state decides the hint; an empty machine can be moved.
  MachineStatus,
  // The carried raw food may go into the machine.
  PlaceInMachine,
  // PlaceInMachine, and not while the fryer cooks.
  PlaceInFryer,
  // The carried cooked food may go on the shelf.
  PlaceOnShelf,
};

struct InteractionRule {
  TypeOfObject kind;
  Hands hands;
  int32_t firstStep;        // the tutorial step from which it is offered
  int32_t pausedStep;       // a step at which it is not offered (NoPausedStep: none)
  bool notWhileFollowing;   // not offered while a piece follows the aim
  HoverEffect effect;
  int32_t hint;             // Hint::None when the effect chooses its own
  bool offerPick;           // the pick button (with a box: its card) is shown
  // When set, chooses the hint in place of `hint` (the shop sign's depends on the shop's state).
  int32_t (*chooseHint)(eng::Engine& engine) = nullptr;

  static constexpr int32_t NoPausedStep = -1;

  // Whether the row is offered at this tutorial step and follow state.
  bool Applies(int32_t tutorialStep, bool pieceFollows) const {
    return tutorialStep >= firstStep && tutorialStep != pausedStep && !(notWhileFollowing && pieceFollows);
  }
};

// Every row, in lookup order.
std::span<const InteractionRule> InteractionRules();
// The row for the kind and hands; null when the kind offers nothing to them.
const InteractionRule* FindInteractionRule(TypeOfObject kind, Hands hands);

// What a tap does, by kind. Registering a kind again replaces its handler.
class TapHandlers {
 public:
  using Handler = std::function<void(PlayerInteraction& player, InteractHandler& target)>;

  void Register(TypeOfObject kind, Handler handler);
  bool Has(TypeOfObject kind) const;
  // Runs the kind's handler; false when the kind has none.
  bool Run(TypeOfObject kind, PlayerInteraction& player, InteractHandler& target) const;

 private:
  std::vector<std::pair<TypeOfObject, Handler>> _handlers;
};

}  // namespace game
