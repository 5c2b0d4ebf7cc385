/*
 * Builds the settings panel and fills the sound and look-sensitivity controllers from one asset,
 * which serves both as data and as the layout that places the widgets. The view sits on a root
 * object, and the panel is a child of it that starts hidden. Buttons and the slider are handed by
 * pointer to the components that act on them, so pressing one leads into those components rather
 * than back here. The callbacks check at call time that their target still exists.
 */
#include "game/scene/SettingsSetup.h"

#include "engine/Json.h"
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "game/audio/QualitySwitch.h"
#include "game/audio/SensitivityController.h"
#include "game/audio/OptionsView.h"
#include "game/audio/SettingsView.h"
#include "game/audio/SoundController.h"
#include "game/core/PlayerOptions.h"
#include "game/scene/Scenes.h"

namespace game {

namespace {


// Appends to the controller's entry list without clearing it, so it is meant to run once per
// controller. The music clip is set before the empty check and is kept even when there are no
// entries.
void ReadEntries(const eng::Json& asset, SoundController& sound) {
  sound.musicClip = eng::JsonRead::Text(asset, "music", "Music");
  const eng::Json& entries = eng::JsonRead::List(asset, "entries");
  if (entries.empty()) {
    eng::Log::Warning("The sound list has no entries; every sound is missing.");
    return;
  }
  for (const eng::Json& e : entries) {
    std::string name = eng::JsonRead::Text(e, "name", "");
    if (name.empty()) continue;
    // A missing clip falls back to the entry's own name: {"name": "Click"} becomes the pair Click,
    // Click.
    sound.soundEntries.push_back({name, eng::JsonRead::Text(e, "clip", name)});
  }
}

}  // namespace

void SettingsSetup::Build(eng::Scene& scene, eng::Transform& canvas, SoundController& sound,
                          SensitivityController& sensitivity, eng::FirstPersonController* look) {
  eng::Json asset = LoadLayout(Resource);
  ReadEntries(asset, sound);
  const eng::Json& tuning = eng::JsonRead::Section(asset, "sensitivity");
  // The controller's current value is the fallback, so a key absent from the asset changes
  // nothing. The cast drops any fraction: 2.7 becomes 2.
  sensitivity.minValue = static_cast<int32_t>(eng::JsonRead::Number(tuning, "min", sensitivity.minValue));
  sensitivity.maxValue = static_cast<int32_t>(eng::JsonRead::Number(tuning, "max", sensitivity.maxValue));
  sensitivity.defaultSensitivity =
      static_cast<int32_t>(eng::JsonRead::Number(tuning, "default", sensitivity.defaultSensitivity));
  sensitivity.cameraLook = look;

  // The view stays active so its controls stay wired; the panel under it comes and goes.
  eng::GameObject& root = scene.CreateGameObject("SettingsView", &canvas);
  auto& view = root.AddComponent<SettingsView>();
  SettingsViewRef& r = view.settingsViewRef;
  // Hangs from the root and not from the panel, so it can still be pressed while the panel is
  // hidden.
  r.openSettingPanelButton = &LaidOutWidget<eng::Button>(scene, root.transform(), "OpenSettings", asset);
  eng::GameObject& panel = scene.CreateGameObject("SettingsPanel", &root.transform());
  r.settingsPanel = &panel;
  eng::Transform& p = panel.transform();
  LaidOutWidget<eng::Image>(scene, p, "SettingsBackground", asset).color = {0.08f, 0.09f, 0.12f, 0.92f};
  LaidOutWidget<eng::Text>(scene, p, "SettingsTitle", asset).SetText("Settings");
  LaidOutWidget<eng::Text>(scene, p, "SensitivityLabel", asset).SetText("Look sensitivity");
  r.musicOnButton = &LaidOutWidget<eng::Button>(scene, p, "MusicOn", asset);
  r.musicOffButton = &LaidOutWidget<eng::Button>(scene, p, "MusicOff", asset);
  r.soundOnButton = &LaidOutWidget<eng::Button>(scene, p, "SoundOn", asset);
  r.soundOffButton = &LaidOutWidget<eng::Button>(scene, p, "SoundOff", asset);
  r.vibrationOnButton = &LaidOutWidget<eng::Button>(scene, p, "VibrationOn", asset);
  r.vibrationOffButton = &LaidOutWidget<eng::Button>(scene, p, "VibrationOff", asset);
  r.closeSettingPanelButton = &LaidOutWidget<eng::Button>(scene, p, "CloseSettings", asset);
  auto& quality = root.AddComponent<QualitySwitch>();
  auto& qualityButton = LaidOutWidget<eng::Button>(scene, p, "Quality", asset);
  quality.button = &qualityButton;
  eng::Ref<QualitySwitch> qualityRef(&quality);
  qualityButton.AddListener([qualityRef] {
    if (QualitySwitch* q = qualityRef.get()) q->Toggle();
  });
  auto& slider = LaidOutWidget<eng::Slider>(scene, p, "SensitivitySlider", asset);
  slider.wholeNumbers = true;
  sensitivity.sensitivitySlider = &slider;
  eng::Ref<SensitivityController> controller(&sensitivity);
  // The slider's own value is ignored: CustomUpdate takes no argument, and the controller was
  // given the slider just above.
  slider.AddListener([controller](float) {
    if (SensitivityController* c = controller.get()) c->CustomUpdate();
  });
  // The helper and accessibility switches, in a column of their own.
  LaidOutWidget<eng::Text>(scene, p, "AccessibilityTitle", asset).SetText("Helpers and access");
  auto& options = scene.CreateGameObject("OptionsView", &p).AddComponent<OptionsView>();
  // The option key also forms the widget name, so each key needs a layout entry called "Option_"
  // plus that key; without one the button keeps its default place and label.
  for (auto [key, title] : {std::pair{PlayerOptions::ChangeHelperKey, "Change helper"},
                            std::pair{PlayerOptions::TextScaleKey, "Text size"},
                            std::pair{PlayerOptions::ColourFreeCuesKey, "Cues beyond colour"},
                            std::pair{PlayerOptions::HoldToRepeatKey, "Hold to repeat"},
                            std::pair{PlayerOptions::ReducedCameraMotionKey, "Reduced camera motion"}})
    options.options.push_back(
        {key, title, &LaidOutWidget<eng::Button>(scene, p, std::string("Option_") + key, asset)});
  panel.SetActive(false);
  sound.settingsView = &view;
}

}  // namespace game
