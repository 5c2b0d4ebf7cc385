/*
 * Builds the JSON snapshot by going from the game manager, the scene or the engine to one
 * subsystem after another. The usual block fetches a pointer if its key is wanted and its owner
 * exists, and a null pointer leaves the key out. Subsystems with a dump method describe
 * themselves; the others are read field by field here. Without a game manager, money and power
 * still appear as 0, while the blocks reached through it are absent.
 */
#include "game/debug/StateDump.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/PathMover.h"
#include "game/audio/SensitivityController.h"
#include "game/audio/SoundController.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/checkout/PaymentPanelHandler.h"
#include "game/core/GameManager.h"
#include "game/core/UiManager.h"
#include "game/daycycle/DailyStatisticsManager.h"
#include "game/daycycle/DayEndPanelHandler.h"
#include "game/daycycle/SkyboxController.h"
#include "game/daycycle/TimeUIManager.h"
#include "game/ledger/Ledger.h"
#include "game/missions/MissionManager.h"
#include "game/missions/TutorialManager.h"
#include "game/ordering/InventoryPanelManager.h"
#include "game/ordering/OrderManager.h"
#include "game/missions/TutorialPanelHandler.h"
#include "game/player/PlayerInteraction.h"
#include "game/pricing/PricingDump.h"
#include "game/traffic/CarSpawner.h"
#include "game/world/ObjectsSpawnManager.h"
#include "game/progression/LicenseUiManager.h"
#include "game/progression/ShopManager.h"
#include "game/progression/ShopProgressHandler.h"
#include "game/customers/CustomerManager.h"
#include "game/equipment/EquipmentHandler.h"

namespace game {

eng::Json BuildStateDump(eng::Engine& engine) { return BuildStateDump(engine, {}); }

eng::Json BuildStateDump(eng::Engine& engine, std::initializer_list<std::string_view> blocks) {
  // The match is on the exact text, so a block name misspelled by a caller raises no error and
  // simply yields no key.
  auto want = [&blocks](std::string_view key) {
    return blocks.size() == 0 || std::find(blocks.begin(), blocks.end(), key) != blocks.end();
  };
  eng::Json dump = eng::Json::object();
  GameManager* gm = GameManager::instance.get();
  if (want("money")) dump["money"] = gm ? gm->TotalMoney() : 0.0f;
  if (want("power")) dump["power"] = gm ? gm->ExtraPower() : 0.0f;

  if (want("settings")) {
    eng::Json settings = eng::Json::object();
    // Numbers keep their type in the JSON instead of turning into text. std::get throws
    // std::bad_variant_access for anything but a string, so a further value type would need its
    // own branch before the last one.
    for (const auto& [key, value] : engine.settings().All()) {
      if (auto* i = std::get_if<int32_t>(&value))
        settings[key] = *i;
      else if (auto* f = std::get_if<float>(&value))
        settings[key] = *f;
      else
        settings[key] = std::get<std::string>(value);
    }
    dump["settings"] = settings;
  }

  if (want("log")) {
    eng::Json log = eng::Json::array();
    for (const auto& line : eng::Log::Captured())
      log.push_back(eng::Json{{"level", eng::LogLevelName(line.level)}, {"text", line.text}});
    dump["log"] = log;
  }
  // The conditional binds looser than &&, so this reads (gm && want) ? manager : nullptr, and gm
  // is not dereferenced when it is null. The blocks below repeat the form.
  if (ObjectsSpawnManager* world = gm && want("world") ? gm->ObjectsSpawnManager() : nullptr)
    dump["world"] = world->DumpRegistries();
  // Done in two steps because either the player manager or its player may be absent; both cases
  // leave the key out.
  PlayerManager* playerManager = gm && want("player") ? gm->PlayerManager() : nullptr;
  if (PlayerInteraction* player = playerManager ? playerManager->PlayerInteraction() : nullptr)
    dump["player"] = player->DumpState();
  if (TutorialManager* tutorial = gm && want("tutorial") ? gm->TutorialManager() : nullptr) {
    const TutorialPanelHandler* panels = tutorial->tutorialPanelHandler.get();
    eng::Json shown = nullptr;  // the instruction panel on screen, if any
    // There is no break, so the highest active index wins: with panels 2 and 5 active the dump
    // says 5. With no active panel, or no panel handler, the value stays JSON null.
    for (size_t i = 0; panels && i < panels->tutorialPanels.size(); ++i)
      if (const eng::GameObject* p = panels->tutorialPanels[i].get(); p && p->activeInHierarchy())
        shown = static_cast<int64_t>(i);
    eng::Json pointers = eng::Json::array();
    for (int p : tutorial->ActivePointers()) pointers.push_back(p);
    dump["tutorial"] = eng::Json{{"step", tutorial->CurrentTutorialIndex()},
                                 {"completed", tutorial->IsTutorialCompleted()},
                                 {"panel", shown},
                                 {"pointers", pointers}};
  }
  if (const MissionManager* missions = gm && want("missions") ? gm->MissionManager() : nullptr) {
    const TextGroup* group = missions->GetCurrentTextGroup();
    const eng::Text* heading = missions->headingText.get();
    const eng::Text* text = missions->displayText.get();
    // Missing text objects give empty strings, and a missing group or one without a goal gives
    // target 0, so the block has the same keys whatever the mission state.
    dump["missions"] = eng::Json{{"heading", heading ? heading->text : ""},
                                 {"text", text ? text->text : ""},
                                 {"count", missions->CompletedTargetCount()},
                                 {"target", group && group->HasGoal() ? group->targetCount : 0},
                                 {"index", missions->CurrentMissionIndex()}};
  }
  if (SoundController* sound = gm && want("audio") ? gm->soundController.get() : nullptr) {
    eng::Json played = eng::Json::array();
    for (const PlayedSound& p : sound->Played()) played.push_back(eng::Json{{"name", p.name}, {"time", p.time}});
    dump["audio"] = eng::Json{{"music", sound->IsMusicOn()},
                              {"effects", sound->IsSoundOn()},
                              {"vibration", sound->IsVibrationOn()},
                              {"played", played},
                              {"musicPlaying", sound->IsMusicPlaying()}};
  }
  if (SensitivityController* sensitivity = gm && want("sensitivity") ? gm->sensitivityController.get() : nullptr)
    dump["sensitivity"] = sensitivity->Sensitivity();
  // Looked up in the scene, not through the game manager, so this block can appear without one.
  if (const CarSpawner* traffic = want("cars") ? engine.scene().FindObjectOfType<CarSpawner>() : nullptr) {
    eng::Json cars = eng::Json::array();
    for (const auto& ref : traffic->Cars()) {
      const eng::GameObject* car = ref.get();
      // Empty references are skipped, so the array can be shorter than Cars() and its positions
      // are not spawner indices.
      if (!car) continue;
      glm::vec3 p = car->transform().position();
      const eng::PathMover* mover = car->GetComponent<eng::PathMover>();
      // "moving" is false both for a car whose mover is idle and for a car that has no PathMover.
      cars.push_back(eng::Json{{"name", car->name()}, {"position", {p.x, p.y, p.z}}, {"moving", mover && mover->isMoving()}});
    }
    dump["cars"] = cars;
  }
  // The price dumps take the manager by reference, so gm has to be tested before it is
  // dereferenced here.
  if (gm && want("prices")) dump["prices"] = DumpPrices(engine.scene(), *gm);
  if (gm && want("pricePanel")) dump["pricePanel"] = DumpPricePanel(*gm);
  // The delivery queue and the order computer's cart.
  if (OrderManager* orders = gm && want("orders") ? gm->OrderManager() : nullptr) dump["orders"] = orders->DumpState();
  if (InventoryPanelManager* panel =
          gm && want("cart") && gm->UiManager() ? gm->UiManager()->InventoryPanelManager() : nullptr)
    dump["cart"] = panel->DumpCart();
  if (ShopManager* shop = gm && want("shop") ? gm->ShopManager() : nullptr) {
    eng::Json stocked = eng::Json::array();
    for (const auto& ref : shop->ListOfEquipmentHavingItems())
      if (const EquipmentHandler* equipment = ref.get()) stocked.push_back(equipment->gameObject().name());
    dump["shop"] = eng::Json{{"open", shop->IsShopOpen()}, {"stocked", stocked}};
    // These keys are added to the "shop" object stored just above, and are absent when the shop
    // has no progress handler.
    if (const ShopProgressHandler* progress = shop->shopProgressHandler.get()) {
      dump["shop"]["level"] = progress->CurrentLevel();
      dump["shop"]["served"] = progress->CurrentCustomers();
      dump["shop"]["target"] = progress->TargetCustomers();
    }
  }
  if (const LicenseUiManager* licences =
          want("licences") ? engine.scene().FindObjectOfType<LicenseUiManager>() : nullptr)
    dump["licences"] = licences->DumpState();
  if (CustomerManager* customers = gm && want("customers") ? gm->CustomerManager() : nullptr)
    dump["customers"] = customers->DumpState();
  // The day: the clock with the HUD's texts, the sky, the day's figures with the report.
  if (TimeUIManager* day = gm && want("clock") ? gm->TimeUIManager() : nullptr) dump["clock"] = day->DumpState();
  // The loop assigns the same key each time, so with several controllers the last one found is
  // kept, and with none there is no key.
  if (want("sky"))
    for (const SkyboxController* sky : engine.scene().FindObjectsOfType<SkyboxController>())
      dump["sky"] = sky->DumpState();
  if (DailyStatisticsManager* stats = gm && want("stats") ? gm->DailyStatisticsManager() : nullptr) {
    dump["stats"] = stats->DumpState();
    // The report is nested in the stats block, so that block must be stored first; assigned
    // afterwards, it would overwrite the report.
    if (const DayEndPanelHandler* report = stats->DayEndPanelHandler()) dump["stats"]["report"] = report->DumpState();
  }
  // The cash counter in use and the payment panels.
  if (CashCounterHandler* counter = gm && want("checkout") ? gm->CashCounterHandler() : nullptr) {
    eng::Json checkout = counter->DumpState();
    PaymentPanelHandler* payment = gm->UiManager() ? gm->UiManager()->PaymentPanelHandler() : nullptr;
    // The fallback has the two keys read below, so without a payment panel handler the checkout
    // block still holds a null panel and an empty input.
    eng::Json panel = payment ? payment->DumpState() : eng::Json{{"panel", nullptr}, {"input", ""}};
    // Just these two keys are taken over, and they replace any of the same name in the counter's
    // own dump.
    checkout["panel"] = panel["panel"];
    checkout["input"] = panel["input"];
    dump["checkout"] = checkout;
  }
  // The sale-by-sale ledger: how many entries, and today's sales.
  if (Ledger* ledger = gm && want("ledger") ? gm->ledger.get() : nullptr) dump["ledger"] = ledger->DumpState();
  // The scene name and frame count come straight from the engine and need no game manager.
  if (want("scene")) dump["scene"] = engine.scenes().activeSceneName();
  if (want("frame")) dump["frame"] = engine.time().frameCount;
  return dump;
}

}  // namespace game
