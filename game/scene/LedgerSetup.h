#pragma once
// LedgerSetup: the sale-by-sale ledger in the main scene, handed to the game
// manager, with the shelves' price tags as its source of market prices and
// unit costs, and the day-end report's charts page that reads it (its layout
// in assets/day.json).
#include "engine/Scene.h"

namespace game {

class GameManager;
class Ledger;

struct LedgerSetup {
  static Ledger& Build(eng::Scene& scene, GameManager& gm);
};

}  // namespace game
