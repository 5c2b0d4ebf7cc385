#pragma once
// A shop past the tutorial with one customer restored at the counter holding
// two items (Fries at 2.50 and 4.95), for tests that serve at the counter.
#include <cstdint>
#include <string>

#include "Runner.h"
#include "engine/Files.h"
#include "game/customers/CustomerManager.h"

namespace testing_support {

// Writes the saved line of that one customer into the data folder.
inline bool WriteCounterCustomer(const std::string& dataDir) {
  return eng::Files::WriteAtomic(dataDir + "/" + game::CustomerManager::SaveFileName,
                                 R"({"customerInQueue": [{"customerName": "Female2", "listOfItemsCustomerHave": [)"
                                 R"({"itemName": "Fries", "itemPrice": 2.5}, {"itemName": "Fries", "itemPrice": 4.95}]}]})");
}

// Runner options for that folder: the tutorial done and the customers' first
// run behind them, so the saved line is restored.
inline RunnerOptions PastTutorialOptions(const std::string& dataDir, uint64_t seed) {
  RunnerOptions o;
  o.dataDir = dataDir;
  o.seed = seed;
  o.consoleLog = false;
  o.settings = {{"CurrentTutorialIndex", int32_t{19}},
                {"IsTutorialCompleted", int32_t{1}},
                {game::CustomerManager::FirstTimeKey, int32_t{1}}};
  return o;
}

}  // namespace testing_support
