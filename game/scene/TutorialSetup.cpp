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

using eng::JsonRead::ColorOf;
using eng::JsonRead::Flag;
using eng::JsonRead::List;
using eng::JsonRead::Number;
using eng::JsonRead::Section;
using eng::JsonRead::Text;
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
  dim.color = ColorOf(faderSpec, "color", {0, 0, 0, 0.25f});
  auto& group = faderObject.AddComponent<eng::CanvasGroup>();
  group.blocksRaycasts = false;  // the world stays tappable: step 2 asks for a tap
  auto& fader = faderObject.AddComponent<PanelFader>();
  fader.fadeDuration = Number(faderSpec, "fadeDuration", fader.fadeDuration);
  faderObject.SetActive(false);
  panels.panelFader = &fader;

  const eng::Json& panelSpec = Section(layout, "panel");
  const eng::Json& textSpec = Section(layout, "text");
  const eng::Json& buttonSpec = Section(layout, "button");
  const eng::Json& list = List(layout, "panels");
  for (size_t i = 0; i < list.size(); ++i) {
    const eng::Json& entry = list[i];
    eng::GameObject& panel = scene.CreateGameObject("TutorialPanel" + std::to_string(i), &root.transform());
    auto& background = panel.AddComponent<eng::Image>();
    Place(background, panelSpec, {960, 220}, {900, 200});
    background.color = {0.1f, 0.12f, 0.18f, 0.9f};
    auto& text = scene.CreateGameObject("Text", &panel.transform()).AddComponent<eng::Text>();
    Place(text, textSpec, {960, 200}, {860, 120});
    text.fontSize = Number(textSpec, "fontSize", text.fontSize);
    text.text = Text(entry, "text", text.text);
    // Panels whose step has no task of its own are dismissed by the player.
    if (Flag(entry, "dismiss")) {
      auto& ok = scene.CreateGameObject("tutorialNextButton" + std::to_string(i), &panel.transform())
                     .AddComponent<eng::Button>();
      Place(ok, buttonSpec, {960, 290}, {220, 60});
      ok.label = Text(buttonSpec, "label", "OK");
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
