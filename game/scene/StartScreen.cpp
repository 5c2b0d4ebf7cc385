/*
 * Offers the choice between continuing a saved shop and starting a new one, and puts the old save
 * aside once a new game is confirmed. Button presses reach StartScreen through listeners set by
 * BuildStartScreen; both choices end in StartShop, which hides the screen and tells the loading
 * scene to load. A confirmed new game goes through SavedShop::PutAside first and loads only if
 * that succeeds. A saved shop is spread over four files and the settings store, so Exists and
 * PutAside share one file list.
 */
#include "game/scene/StartScreen.h"

#include <array>
#include <map>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SafeJsonFile.h"
#include "engine/Scene.h"
#include "game/audio/QualitySwitch.h"
#include "game/audio/SensitivityController.h"
#include "game/audio/SoundController.h"
#include "game/core/PlayerOptions.h"
#include "game/core/UiWidgets.h"
#include "game/customers/CustomerManager.h"
#include "game/ledger/LedgerBook.h"
#include "game/pricing/AllItemsPriceHandler.h"
#include "game/scene/LoadingScene.h"
#include "game/scene/Scenes.h"
#include "game/world/ObjectsSpawnManager.h"
#include "game/world/SaveSystem.h"

namespace game {

namespace {

constexpr const char* kAsideSuffix = ".old";
constexpr const char* kStoreNotKeptText =
    "The settings store could not be copied aside: the saved shop is left as it was.";
constexpr const char* kFilesNotKeptText =
    "A saved file could not be moved aside: the saved shop is left as it was.";
constexpr const char* kNotWritableText = "The data folder or the settings store cannot be written: no new game.";

// The shop's own files; the settings store is copied, not moved.
constexpr std::array<const char*, 4> kShopFiles = {ObjectsSpawnManager::SaveFileName, SaveSystem::SaveFileName,
                                                   CustomerManager::SaveFileName, AllItemsPriceHandler::SaveFileName};

// The player's own choices, kept across shops: sound, look, quality,
// accessibility, and the window's size and mode.
bool IsPreference(const std::string& key) {
  // A preference stored under a new key has to be listed here or start with "Desktop"; otherwise
  // PutAside deletes it along with the progress.
  static const std::array<const char*, 10> keys = {
      SoundController::MusicOnKey,         SoundController::SoundOnKey,         SoundController::VibrationOnKey,
      SensitivityController::SensitivityKey, QualitySwitch::kKey,               PlayerOptions::ChangeHelperKey,
      PlayerOptions::TextScaleKey,         PlayerOptions::ColourFreeCuesKey,    PlayerOptions::HoldToRepeatKey,
      PlayerOptions::ReducedCameraMotionKey};
  for (const char* k : keys)
    if (key == k) return true;
  // rfind with start 0 can match only at the very beginning: "DesktopMode" would pass, "MyDesktop"
  // would not.
  return key.rfind("Desktop", 0) == 0;
}

eng::Color Colour(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }

eng::Button& StartButton(eng::Scene& scene, eng::Transform& parent, const std::string& name, const std::string& label,
                         glm::vec2 at, glm::vec2 size, eng::Color colour, const eng::Json& layout) {
  // The values given here are defaults: the layout entry of the same name is applied last, so
  // whatever it sets stands.
  auto& button = ui::Widget<eng::Button>(scene, parent, name, at, size);
  button.label = label;
  button.color = colour;
  ApplyLayout(layout, name, button);
  return button;
}

}  // namespace

// One trace is enough: IsFirstTimeKey in the store, whatever its value, or any one of the four
// files. A shop with only part of its files still counts as saved.
bool SavedShop::Exists(eng::Engine& engine) {
  eng::DataFolder& folder = engine.dataFolder();
  if (engine.settings().HasKey(ObjectsSpawnManager::IsFirstTimeKey)) return true;
  for (const char* name : kShopFiles)
    if (eng::SafeJsonFile(folder.PathOf(name)).HasAnyFile()) return true;
  return false;
}

// Works in the order check, copy, move, clear. The progress keys are deleted last, so each failed
// return leaves them in the store.
bool SavedShop::PutAside(eng::Engine& engine) {
  eng::DataFolder& folder = engine.dataFolder();
  eng::SettingsStore& store = engine.settings();
  if (!folder.isWritable() || !store.isPersistent()) {
    eng::Log::Error(kNotWritableText);
    return false;
  }
  // The whole store (progress, preferences, the ledger) as it stands now, copied
  // beside it from its fresh last-good copy.
  store.SavePoint();
  auto copy = eng::Files::ReadText(store.backupPath());
  // Only names the copy: the text itself came from the backup path. FreeName starts from
  // "settings.db.old" so that an earlier copy is not overwritten.
  const std::string storePath = folder.PathOf("settings.db");
  if (!copy || !eng::Files::WriteAtomic(eng::Files::FreeName(storePath + kAsideSuffix), *copy)) {
    eng::Log::Error(kStoreNotKeptText);
    return false;
  }
  for (const char* name : kShopFiles)
    if (!eng::SafeJsonFile(folder.PathOf(name)).KeepAside(kAsideSuffix)) {
      eng::Log::Error(kFilesNotKeptText);
      return false;
    }
  // Only then is the progress cleared, so that the shop loads as on a first start.
  std::map<std::string, eng::SettingsStore::Value> kept;
  // Preferences are gathered before DeleteAll, because that call empties the store they are read
  // from.
  for (const auto& [key, value] : store.All())
    if (IsPreference(key)) kept.emplace(key, value);
  store.DeleteAll();
  // Each value goes back through the setter of the type it was held as. A further type in the
  // Value variant would need its own branch: the last one assumes a string, and std::get throws on
  // anything else.
  for (const auto& [key, value] : kept) {
    if (auto* i = std::get_if<int32_t>(&value))
      store.SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value))
      store.SetFloat(key, *f);
    else
      store.SetString(key, std::get<std::string>(value));
  }
  store.Flush();
  // The old shop's sales stay in the copy put aside; the new shop's book starts empty.
  LedgerBook(store).Clear();
  eng::Log::Info("The saved shop was put aside (\".old\"): starting a new game.");
  return true;
}

// Looks at the files and the store again on each call instead of remembering the answer. It also
// closes the question, which ConfirmNewGame relies on after a failure.
void StartScreen::Refresh() {
  const bool saved = SavedShop::Exists(engine());
  if (eng::Button* b = continueButton.get()) b->gameObject().SetActive(saved);
  if (eng::GameObject* panel = confirmPanel.get()) panel->SetActive(false);
}

void StartScreen::Continue() { StartShop(); }

void StartScreen::NewGame() {
  if (!SavedShop::Exists(engine())) {
    StartShop();  // nothing to put aside
    return;
  }
  if (eng::GameObject* panel = confirmPanel.get()) panel->SetActive(true);
}

void StartScreen::ConfirmNewGame() {
  if (!SavedShop::PutAside(engine())) {
    if (eng::Text* t = message.get()) t->SetText(NotPutAsideText);
    Refresh();
    return;
  }
  StartShop();
}

void StartScreen::CancelNewGame() {
  if (eng::GameObject* panel = confirmPanel.get()) panel->SetActive(false);
}

void StartScreen::StartShop() {
  // One choice only: the buttons go with the screen when the shop replaces it.
  gameObject().SetActive(false);
  if (LoadingScene* l = loading.get()) l->LoadScene();
}

StartScreen& BuildStartScreen(eng::Scene& scene, LoadingScene& loading) {
  eng::Json layout = LoadLayout("hud");
  eng::GameObject& canvas = scene.CreateGameObject(StartScreen::ObjectName);
  auto& screen = canvas.AddComponent<StartScreen>();
  screen.loading = eng::Ref<LoadingScene>(&loading);
  eng::Transform& root = canvas.transform();

  auto& backdrop = ui::Widget<eng::Image>(scene, root, "StartBackdrop", {960.0f, 540.0f}, {1920.0f, 1080.0f});
  backdrop.color = Colour(0.16f, 0.2f, 0.26f);
  ApplyLayout(layout, "StartBackdrop", backdrop);
  auto& title = ui::Label(scene, root, "StartTitle", {960.0f, 300.0f}, {1200.0f, 160.0f}, 120.0f,
                          Colour(1.0f, 0.85f, 0.4f));
  title.text = "Shopkeeper";
  ApplyLayout(layout, "StartTitle", title);

  const glm::vec2 buttonSize{520.0f, 110.0f};
  auto& continueButton = StartButton(scene, root, "StartContinue", "Continue", {960.0f, 560.0f}, buttonSize,
                                     Colour(0.3f, 0.7f, 0.35f), layout);
  auto& newGameButton = StartButton(scene, root, "StartNewGame", "New game", {960.0f, 700.0f}, buttonSize,
                                    Colour(0.3f, 0.5f, 0.8f), layout);
  auto& message = ui::Widget<eng::Text>(scene, root, "StartMessage", {960.0f, 830.0f}, {1600.0f, 60.0f});
  message.fontSize = 36.0f;
  ApplyLayout(layout, "StartMessage", message);

  // The question over the buttons, shown only while it is asked.
  eng::GameObject& confirm = scene.CreateGameObject("StartConfirm", &root);
  auto& panel = confirm.AddComponent<eng::Image>();
  // Positions are centres on a 1920 by 1080 canvas. The panel spans 350 to 770 in height and 410
  // to 1510 across, which covers both buttons, while the message at 830 stays visible below it.
  panel.position = {960.0f, 560.0f};
  panel.size = {1100.0f, 420.0f};
  panel.color = Colour(0.1f, 0.1f, 0.13f, 0.97f);
  ApplyLayout(layout, "StartConfirm", panel);
  auto& question =
      ui::Widget<eng::Text>(scene, confirm.transform(), "StartConfirmText", {960.0f, 470.0f}, {1000.0f, 120.0f});
  question.text = StartScreen::ConfirmText;
  question.fontSize = 44.0f;
  ApplyLayout(layout, "StartConfirmText", question);
  // The two centres lie 180 to either side of 960; at a width of 300 that leaves 60 between the
  // buttons.
  auto& yes = StartButton(scene, confirm.transform(), "StartNewGameYes", "Yes", {780.0f, 650.0f}, {300.0f, 100.0f},
                          Colour(0.8f, 0.35f, 0.3f), layout);
  auto& no = StartButton(scene, confirm.transform(), "StartNewGameNo", "No", {1140.0f, 650.0f}, {300.0f, 100.0f},
                         Colour(0.45f, 0.45f, 0.5f), layout);

  // The listeners hold a Ref and test it on each press, so a press does nothing once the Ref gives
  // null.
  eng::Ref<StartScreen> ref(&screen);
  continueButton.AddListener([ref] { if (StartScreen* s = ref.get()) s->Continue(); });
  newGameButton.AddListener([ref] { if (StartScreen* s = ref.get()) s->NewGame(); });
  yes.AddListener([ref] { if (StartScreen* s = ref.get()) s->ConfirmNewGame(); });
  no.AddListener([ref] { if (StartScreen* s = ref.get()) s->CancelNewGame(); });
  screen.continueButton = eng::Ref<eng::Button>(&continueButton);
  screen.newGameButton = eng::Ref<eng::Button>(&newGameButton);
  screen.confirmPanel = eng::Ref<eng::GameObject>(&confirm);
  screen.message = eng::Ref<eng::Text>(&message);
  // Has to follow the assignments above: Refresh skips references that are null, and the question
  // would then stay open on the first view.
  screen.Refresh();
  return screen;
}

}  // namespace game
