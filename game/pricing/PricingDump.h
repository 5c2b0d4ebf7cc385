#pragma once
// PricingDump: the pricing state for the state dump: the price book's
// records, every shown shelf tag, and the price panel as it stands (its texts
// as shown and the power charge).
#include "engine/Json.h"

namespace eng {
class Scene;
}

namespace game {

class GameManager;

eng::Json DumpPrices(const eng::Scene& scene, const GameManager& gm);
eng::Json DumpPricePanel(const GameManager& gm);

}  // namespace game
