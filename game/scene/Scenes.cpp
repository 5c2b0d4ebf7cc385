#include "game/scene/Scenes.h"

#include <string>

#include "engine/Files.h"
#include "engine/FirstPersonController.h"
#include "engine/Json.h"
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "game/audio/SensitivityController.h"
#include "game/audio/SoundController.h"
#include "game/checkout/PaymentPanelHandler.h"
#include "game/core/CurrencyHandler.h"
#include "game/core/GameManager.h"
#include "game/core/InitializationManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/UiManager.h"
#include "game/customers/CustomerManager.h"
#include "game/daycycle/DailyStatisticsManager.h"
#include "game/daycycle/TimeManager.h"
#include "game/daycycle/TimeUIManager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/TutorialManager.h"
#include "game/ordering/InventoryPanelManager.h"
#include "game/ordering/OrderManager.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerUiInteractionHandler.h"
#include "game/pricing/AllItemsPriceHandler.h"
#include "game/pricing/ItemPricePanelHandler.h"
#include "game/progression/LicenseUiManager.h"
#include "game/progression/ShopManager.h"
#include "game/world/ObjectsSpawnManager.h"
#include "game/scene/CheckoutSetup.h"
#include "game/scene/ClassWideState.h"
#include "game/scene/DaySetup.h"
#include "game/scene/DebugToolsSetup.h"
#include "game/scene/LedgerSetup.h"
#include "game/scene/CustomerSetup.h"
#include "game/scene/LoadingScene.h"
#include "game/scene/OrderingSetup.h"
#include "game/scene/TutorialSetup.h"
#include "game/scene/PlayerHud.h"
#include "game/scene/PlayerSetup.h"
#include "game/scene/PricePanelSetup.h"
#include "game/scene/ProgressionSetup.h"
#include "game/scene/SettingsSetup.h"
#include "game/scene/ShopBuilder.h"
#include "game/scene/StartScreen.h"
#include "game/scene/TrafficSetup.h"
#include "game/scene/UpdateOrder.h"
#include "game/world/FallenObjectCatcher.h"

namespace game {

eng::GameObject& PrimitivePart(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                               eng::PrimitiveShape shape, eng::Color color, glm::vec3 position, glm::vec3 size) {
  eng::GameObject& go = scene.CreateGameObject(name, &parent);
  go.transform().SetLocalPosition(position);
  go.transform().SetLocalScale(size);
  auto& mesh = go.AddComponent<eng::MeshRenderer>();
  mesh.shape = shape;
  mesh.color = color;
  return go;
}

void ApplyLayout(const eng::Json& layout, const std::string& name, eng::UIElement& element) {
  // A widget the layout does not name keeps every value it has.
  const eng::Json& w = eng::JsonRead::Section(eng::JsonRead::Section(layout, "widgets"), name);
  element.position = eng::JsonRead::Vec2(w, "position", element.position);
  element.size = eng::JsonRead::Vec2(w, "size", element.size);
  element.look = eng::JsonRead::Text(w, "look", element.look);
  if (auto* button = dynamic_cast<eng::Button*>(&element)) button->label = eng::JsonRead::Text(w, "label", button->label);
  if (auto* text = dynamic_cast<eng::Text*>(&element)) {
    text->fontSize = eng::JsonRead::Number(w, "fontSize", text->fontSize);
    text->color = eng::JsonRead::ColorOf(w, "color", text->color);
  }
}

eng::Json LoadLayout(const std::string& name) {
  auto text = eng::Resources::LoadText(name);
  if (!text) {
    eng::Log::Warning("Layout '" + name + "' not found; using default positions.");
    return eng::Json::object();
  }
  auto parsed = eng::ParseJson(*text);
  if (!parsed) {
    eng::Log::Warning("Layout '" + name + "' is not valid JSON; using default positions.");
    return eng::Json::object();
  }
  return *parsed;
}

namespace {

template <class T>
T& Manager(eng::Scene& scene, eng::Transform& parent, const std::string& name) {
  return scene.CreateGameObject(name, &parent).AddComponent<T>();
}

// A start-up step that runs Initialize() on the manager the accessor gives.
template <auto Accessor>
bool InitializeIfSet(GameManager& gm) {
  auto* manager = (gm.*Accessor)();
  if (manager) manager->Initialize();
  return manager != nullptr;
}

// The game manager's start-up steps after its own (money and power), in their
// fixed order. Each reads its manager when it runs, so a reference changed
// after the wiring is the one started.
void AddStartupSteps(GameManager& gm) {
  // The order catalogue, then the licences that show its food rows.
  gm.AddStartupStep("order catalogue", "inventoryPanelManager", [](GameManager& g) {
    auto* panel = g.UiManager() ? g.UiManager()->InventoryPanelManager() : nullptr;
    if (panel) panel->Initialize();
    if (auto* licences = panel ? panel->gameObject().GetComponent<LicenseUiManager>() : nullptr) licences->Initialize();
    return panel != nullptr;
  });
  gm.AddStartupStep("price book", "allItemsPriceHandler", [](GameManager& g) {
    if (auto* prices = g.AllItemsPriceHandler()) prices->LoadData(); else return false;
    return true;
  });
  gm.AddStartupStep("tutorial", "tutorialManager", InitializeIfSet<&GameManager::TutorialManager>);
  // The missions read the tutorial's loaded step.
  gm.AddStartupStep("missions", "missionManager", [](GameManager& g) {
    if (auto* missions = g.MissionManager()) missions->Initialize(g.TutorialManager()); else return false;
    return true;
  });
  gm.AddStartupStep("shop state and level", "shopManager", InitializeIfSet<&GameManager::ShopManager>);
  gm.AddStartupStep("delivery queue", "orderManager", InitializeIfSet<&GameManager::OrderManager>);
  // The world: the first-run shop (with its grant) or the saved world.
  gm.AddStartupStep("world", "objectsSpawnManager", InitializeIfSet<&GameManager::ObjectsSpawnManager>);
  // Customers and their saved queue.
  gm.AddStartupStep("customers", "customerManager", InitializeIfSet<&GameManager::CustomerManager>);
  gm.AddStartupStep("sound", "soundController", [](GameManager& g) {
    if (auto* sound = g.soundController.get()) sound->Initialize(); else return false;
    return true;
  });
  gm.AddStartupStep("look sensitivity", "sensitivityController", [](GameManager& g) {
    if (auto* sensitivity = g.sensitivityController.get()) sensitivity->Initialize(); else return false;
    return true;
  });
  // The game clock (may raise day start or day end).
  gm.AddStartupStep("game clock", "timeManager", InitializeIfSet<&GameManager::TimeManager>);
  gm.AddStartupStep("daily statistics", "dailyStatisticsManager", [](GameManager& g) {
    if (auto* statistics = g.DailyStatisticsManager()) statistics->Initialize(&g); else return false;
    return true;
  });
}

}  // namespace

void BuildLoadingScene(eng::Scene& scene, const SceneOptions& options) {
  auto& loading = scene.CreateGameObject("LoadingScene").AddComponent<LoadingScene>();
  if (!options.startScreen) return;
  loading.waitsForStartScreen = true;
  BuildStartScreen(scene, loading);
}

void BuildMainScene(eng::Scene& scene, const SceneOptions& options) {
  eng::Json hud = LoadLayout("hud");

  scene.CreateGameObject("InitializationManager").AddComponent<InitializationManager>();

  // Managers, each on its own object under one parent.
  eng::Transform& managers = scene.CreateGameObject("Managers").transform();
  auto& orderManager = Manager<OrderManager>(scene, managers, "OrderManager");
  auto& shopManager = Manager<ShopManager>(scene, managers, "ShopManager");
  auto& spawnManager = Manager<ObjectsSpawnManager>(scene, managers, "ObjectsSpawnManager");
  auto& customerManager = Manager<CustomerManager>(scene, managers, "CustomerManager");
  auto& timeManager = Manager<TimeManager>(scene, managers, "TimeManager");
  auto& soundController = Manager<SoundController>(scene, managers, "SoundController");
  auto& sensitivity = Manager<SensitivityController>(scene, managers, "SensitivityController");
  auto& tutorialManager = Manager<TutorialManager>(scene, managers, "TutorialManager");
  auto& missionManager = Manager<MissionManager>(scene, managers, "MissionManager");
  auto& statistics = Manager<DailyStatisticsManager>(scene, managers, "DailyStatisticsManager");
  auto& prices = Manager<AllItemsPriceHandler>(scene, managers, "AllItemsPriceHandler");

  // The player.
  eng::GameObject& playerRoot = scene.CreateGameObject("Player");
  auto& playerManager = playerRoot.AddComponent<PlayerManager>();
  auto& interaction = scene.CreateGameObject("PlayerInteraction", &playerRoot.transform())
                          .AddComponent<PlayerInteraction>();
  eng::GameObject& furnitureSpawnPoint = scene.CreateGameObject("FurnitureSpawnPoint");
  playerManager.playerInteraction = &interaction;
  playerManager.furnitureSpawnPoint = &furnitureSpawnPoint;

  // The shop: building, areas, kinds and templates, starting points (assets/shop_layout.json).
  eng::GameObject& deliveryPoint = scene.CreateGameObject("DeliveryPoint");
  ShopBuilder::Build(scene, {&spawnManager, &playerRoot, &furnitureSpawnPoint, &deliveryPoint});
  orderManager.spawnPoint = &deliveryPoint;
  // The net under the floor: whatever falls through comes back to the delivery point.
  auto& net = scene.CreateGameObject("FallenObjectCatcher").AddComponent<FallenObjectCatcher>();
  net.returnPoint = &deliveryPoint;
  net.Build();
  // Cars on the street outside (assets/traffic.json).
  TrafficSetup::Build(scene, LoadLayout(TrafficSetup::Resource));
  // The customers, their streets and paths, the racks' approach paths and the counter's item spots (assets/customers.json).
  CustomerSetup::Build(scene, customerManager, spawnManager);
  // The player's body and reach, and what in the shop can be acted on (assets/player.json).
  eng::Json playerTuning = PlayerSetup::LoadTuning();
  PlayerSetup::BuildBody(scene, playerRoot, interaction, playerTuning);
  PlayerSetup::MakeInteractable(scene, spawnManager, playerTuning);
  PlayerSetup::RegisterTaps(interaction);
  // The shop sign's faces and its tap.
  CustomerSetup::BuildShopSign(scene, shopManager, interaction, soundController);

  // The HUD and panels.
  eng::GameObject& canvas = scene.CreateGameObject("Canvas");
  auto& uiManager = canvas.AddComponent<UiManager>();
  eng::GameObject& topBar = scene.CreateGameObject("TopBar", &canvas.transform());
  auto& currency = topBar.AddComponent<CurrencyHandler>();
  auto& coinsText = scene.CreateGameObject("CoinsText", &topBar.transform()).AddComponent<eng::Text>();
  auto& powerText = scene.CreateGameObject("PowerText", &topBar.transform()).AddComponent<eng::Text>();
  ApplyLayout(hud, "CoinsText", coinsText);
  ApplyLayout(hud, "PowerText", powerText);
  currency.coinsText = &coinsText;
  currency.powerText = &powerText;
  uiManager.currencyHandler = &currency;
  auto& playerHud = PlayerHud::Build(scene, canvas.transform(), hud);
  // The shop level in the HUD (assets/progression.json).
  eng::Json progression = LoadLayout(ProgressionSetup::Resource);
  ProgressionSetup::BuildLevelDisplay(scene, canvas.transform(), progression, shopManager);
  // The clock on the HUD, the sky and light (assets/day.json).
  auto& timeUi = DaySetup::Build(scene, canvas.transform(), managers, timeManager, statistics);
  TutorialSetup::Build(scene, canvas.transform(), tutorialManager);
  // The mission panel; at the day's end it closes an open shop as the sign does
  // (the day's end raised again at start-up leaves a closed shop closed).
  eng::Ref<ShopManager> shopRef(&shopManager);
  TutorialSetup::BuildMissionPanel(scene, canvas.transform(), missionManager, [shopRef] {
    if (ShopManager* shop = shopRef.get(); shop && shop->IsShopOpen()) shop->ChangeShopOpenState();
  });
  uiManager.playerUiInteractionHandler = &playerHud;
  uiManager.itemPricePanelHandler = &PricePanelSetup::Build(scene, canvas.transform(), hud);
  // The register, drawer and payment panels (assets/checkout.json).
  uiManager.paymentPanelHandler =
      &CheckoutSetup::Build(scene, canvas.transform(), spawnManager, LoadLayout(CheckoutSetup::Resource));
  uiManager.inventoryPanelManager =
      &scene.CreateGameObject("InventoryPanel", &canvas.transform()).AddComponent<InventoryPanelManager>();
  playerHud.inventoryPanelManager = uiManager.inventoryPanelManager;
  OrderingSetup::BuildInventoryPanel(scene, *uiManager.inventoryPanelManager, hud, orderManager);
  OrderingSetup::BuildTimerTab(scene, canvas.transform(), hud, orderManager);
  // The day-end report over the panels (assets/day.json).
  DaySetup::BuildReport(scene, canvas.transform(), timeUi, statistics);
  // The licences and expansions, the level-up panel (assets/progression.json).
  ProgressionSetup::BuildLicences(scene, progression, *uiManager.inventoryPanelManager);
  ProgressionSetup::BuildLevelUpPanel(scene, canvas.transform(), progression, shopManager);
  ProgressionSetup::BuildLevelSystem(scene, managers, progression, options.cheats);
  // Sounds, music and the settings panel with the look sensitivity (assets/sound.json).
  SettingsSetup::Build(scene, canvas.transform(), soundController, sensitivity,
                       playerRoot.GetComponent<eng::FirstPersonController>());
  // The play-testing tools (assets/cheats.json).
  DebugToolsSetup::Build(scene, canvas.transform(), options.cheats);

  // The game manager, with every reference a designer would drag in.
  auto& gm = scene.CreateGameObject("GameManager").AddComponent<GameManager>();
  gm.orderManager = &orderManager;
  gm.playerManager = &playerManager;
  gm.uiManager = &uiManager;
  gm.objectsSpawnManager = &spawnManager;
  gm.shopManager = &shopManager;
  gm.customerManager = &customerManager;
  gm.timeManager = &timeManager;
  gm.soundController = &soundController;
  gm.timeUIManager = &timeUi;
  gm.missionManager = &missionManager;
  gm.tutorialManager = &tutorialManager;
  gm.dailyStatisticsManager = &statistics;
  gm.allItemsPriceHandler = &prices;
  gm.sensitivityController = &sensitivity;
  // Every sale and purchase, one by one, in the settings database.
  LedgerSetup::Build(scene, gm);
  AddStartupSteps(gm);

  ApplyGameUpdateOrder(scene);
}

void RegisterScenes(eng::SceneManager& scenes, SceneOptions options) {
  scenes.Register(LoadingSceneName, [options](eng::Scene& scene) { BuildLoadingScene(scene, options); });
  scenes.Register(MainSceneName, [options](eng::Scene& scene) { BuildMainScene(scene, options); });
  scenes.SetUnloadHandler([](const std::string&) { ResetClassWideState(); });
}

}  // namespace game
