#include "game/player/InteractionRules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Engine.h"
#include "game/missions/TutorialSteps.h"
#include "game/world/PrefsHandler.h"

namespace game {

namespace {

int32_t ShopSignHint(eng::Engine& engine) {
  return PrefsHandler::IsShopOpen(engine.settings()) ? Hint::ShopOpen : Hint::ShopClosed;
}

constexpr int32_t Always = TutorialStep::PickUpBox;  // nothing at all is offered before it
constexpr int32_t NoPause = InteractionRule::NoPausedStep;
constexpr bool Waits = true;    // not offered while a piece follows the aim
constexpr bool Anyway = false;  // offered while a piece follows the aim
constexpr bool Pick = true;
constexpr bool NoPick = false;

using enum TypeOfObject;
using enum HoverEffect;

// The store room and loose items have no row: aiming at them offers nothing.
const std::array Rules{
    // kind, hands, first step, paused step, follow, effect, hint, pick (, hint chooser)
    // Not while a piece follows: a furniture box opened then would put its piece
    // in the follow slot and leave the first one see-through and unaimable.
    InteractionRule{Box, Hands::Empty, Always, NoPause, Waits, BoxCard, Hint::Box, Pick},
    InteractionRule{Furniture, Hands::Empty, Always, NoPause, Waits, HoldToMove, Hint::Movable, NoPick},
    // The bin pauses while the rack is stocked: that step's box is still needed.
    InteractionRule{Dustbin, Hands::Full, TutorialStep::BinEmptyBox, TutorialStep::StockShelf, Waits, BinCarriedBox,
                    Hint::Dustbin, NoPick},
    InteractionRule{CashCounter, Hands::Empty, TutorialStep::GoToCounter, NoPause, Waits, Offer, Hint::CashCounter,
                    Pick},
    InteractionRule{OrderCounter, Hands::Empty, TutorialStep::OrderStock, NoPause, Waits, Offer, Hint::OrderComputer,
                    Pick},
    InteractionRule{Fryer, Hands::Full, Always, NoPause, Anyway, PlaceInFryer, Hint::None, NoPick},
    // Nothing is collected from a machine while a piece follows the aim.
    InteractionRule{CompleteFryerMachine, Hands::Empty, Always, NoPause, Waits, MachineStatus, Hint::None, NoPick},
    InteractionRule{Rack, Hands::Empty, Always, NoPause, Anyway, HoldToMove, Hint::Movable, NoPick},
    InteractionRule{Rack, Hands::Full, Always, NoPause, Anyway, PlaceOnShelf, Hint::None, NoPick},
    InteractionRule{ShopSign, Hands::Empty, TutorialStep::OpenShop, NoPause, Waits, Offer, Hint::ShopClosed, Pick,
                    ShopSignHint},
    InteractionRule{CompleteRack, Hands::Empty, Always, NoPause, Waits, HoldToMove, Hint::Movable, NoPick},
    InteractionRule{RateList, Hands::Empty, TutorialStep::SetPrice, NoPause, Waits, Offer, Hint::PriceTag, Pick},
    InteractionRule{Grill, Hands::Full, Always, NoPause, Anyway, PlaceInMachine, Hint::None, NoPick},
    InteractionRule{Grill, Hands::Empty, Always, NoPause, Waits, MachineStatus, Hint::None, NoPick},
    InteractionRule{Oven, Hands::Full, Always, NoPause, Anyway, PlaceInMachine, Hint::None, NoPick},
    InteractionRule{Oven, Hands::Empty, Always, NoPause, Waits, MachineStatus, Hint::None, NoPick},
};

}  // namespace

std::span<const InteractionRule> InteractionRules() { return Rules; }

const InteractionRule* FindInteractionRule(TypeOfObject kind, Hands hands) {
  for (const InteractionRule& rule : Rules)
    if (rule.kind == kind && rule.hands == hands) return &rule;
  return nullptr;
}

void TapHandlers::Register(TypeOfObject kind, Handler handler) {
  auto at = std::find_if(_handlers.begin(), _handlers.end(), [kind](const auto& entry) { return entry.first == kind; });
  if (at != _handlers.end())
    at->second = std::move(handler);
  else
    _handlers.emplace_back(kind, std::move(handler));
}

bool TapHandlers::Has(TypeOfObject kind) const {
  return std::any_of(_handlers.begin(), _handlers.end(),
                     [kind](const auto& entry) { return entry.first == kind && entry.second; });
}

bool TapHandlers::Run(TypeOfObject kind, PlayerInteraction& player, InteractHandler& target) const {
  for (const auto& [registered, handler] : _handlers)
    if (registered == kind && handler) {
      handler(player, target);
      return true;
    }
  return false;
}

}  // namespace game
