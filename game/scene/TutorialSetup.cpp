#include "game/scene/TutorialSetup.h"

#include <string>

#include "engine/FirstPersonController.h"
#include "engine/Json.h"
#include "engine/JsonRead.h"
#include "engine/UI.h"
#include "game/core/PanelFader.h"
#include "game/missions/TutorialManager.h"
#include "game/missions/TutorialPanelHandler.h"
#include "game/player/MovementJoystick.h"
#include "game/scene/Scenes.h"

namespace game {

namespace {

using eng::JsonRead::Section;
using eng::JsonRead::Vec2;

void Place(eng::UIElement& e, const eng::Json& spec, glm::vec2 position, glm::vec2 size) {
  e.position = Vec2(spec, "position", position);
  e.size = Vec2(spec, "size", size);
}

}  // namespace

void TutorialSetup::Build(eng::Scene& scene, eng::Transform& canvas, TutorialManager& tutorial) {
  eng::Json layout = LoadLayout("tutorial");
  eng::GameObject& root = scene.CreateGameObject("TutorialPanels", &canvas);
  auto& panels = root.AddComponent<TutorialPanelHandler>();
  panels.tutorialManager = &tutorial;
  tutorial.tutorialPanelHandler = &panels;

  // The dimming layer behind a panel; hidden until a panel shows.
  const eng::Json& faderSpec = Section(layout, "fader");
  eng::GameObject& faderObject = scene.CreateGameObject("TutorialFader", &root.transform());
  auto& dim = faderObject.AddComponent<eng::Image>();
  Place(dim, faderSpec, {960, 540}, {1920, 1080});
  dim.color = {0, 0, 0, 0.25f};
  if (faderSpec.contains("color") && faderSpec["color"].is_array() && faderSpec["color"].size() == 4) {
    const eng::Json& c = faderSpec["color"];
    if (c[0].is_number() && c[1].is_number() && c[2].is_number() && c[3].is_number())
      dim.color = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
  }
  auto& group = faderObject.AddComponent<eng::CanvasGroup>();
  group.blocksRaycasts = false;  // the world stays tappable: step 2 asks for a tap
  auto& fader = faderObject.AddComponent<PanelFader>();
  if (faderSpec.contains("fadeDuration") && faderSpec["fadeDuration"].is_number())
    fader.fadeDuration = faderSpec["fadeDuration"].get<float>();
  faderObject.SetActive(false);
  panels.panelFader = &fader;

  const eng::Json& panelSpec = Section(layout, "panel");
  const eng::Json& textSpec = Section(layout, "text");
  const eng::Json& buttonSpec = Section(layout, "button");
  const eng::Json list = layout.is_object() && layout.contains("panels") && layout["panels"].is_array()
                             ? layout["panels"]
                             : eng::Json::array();
  for (size_t i = 0; i < list.size(); ++i) {
    const eng::Json& entry = list[i];
    eng::GameObject& panel = scene.CreateGameObject("TutorialPanel" + std::to_string(i), &root.transform());
    auto& background = panel.AddComponent<eng::Image>();
    Place(background, panelSpec, {960, 220}, {900, 200});
    background.color = {0.1f, 0.12f, 0.18f, 0.9f};
    auto& text = scene.CreateGameObject("Text", &panel.transform()).AddComponent<eng::Text>();
    Place(text, textSpec, {960, 200}, {860, 120});
    if (textSpec.contains("fontSize") && textSpec["fontSize"].is_number()) text.fontSize = textSpec["fontSize"].get<float>();
    if (entry.is_object() && entry.contains("text") && entry["text"].is_string()) text.text = entry["text"].get<std::string>();
    // Panels whose step has no task of its own are dismissed by the player.
    if (entry.is_object() && entry.contains("dismiss") && entry["dismiss"].is_boolean() && entry["dismiss"].get<bool>()) {
      auto& ok = scene.CreateGameObject("tutorialNextButton" + std::to_string(i), &panel.transform())
                     .AddComponent<eng::Button>();
      Place(ok, buttonSpec, {960, 290}, {220, 60});
      ok.label = buttonSpec.contains("label") && buttonSpec["label"].is_string() ? buttonSpec["label"].get<std::string>() : "OK";
      eng::Ref<TutorialPanelHandler> handler(&panels);
      const int32_t index = static_cast<int32_t>(i);
      ok.AddListener([handler, index] {
        if (TutorialPanelHandler* h = handler.get()) h->HideCurrentPanel(index);
      });
    }
    panel.SetActive(false);
    panels.tutorialPanels.emplace_back(&panel);
  }

  tutorial.cameraLook = scene.FindObjectOfType<eng::FirstPersonController>(true);
  // The walk task: moving the joystick (WASD on the desktop) reports it.
  root.AddComponent<MovementJoystick>();
}

}  // namespace game
