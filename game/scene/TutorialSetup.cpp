/*
 * Turns the "tutorial" and "missions" layouts into scene objects and hands them to the managers
 * that run the steps. Build makes the dimming layer, the panels, the headers and the pointers in
 * that order; BuildMissionPanel makes the mission card for MissionManager. List order matters: an
 * entry's index in the layout is its index in the list it fills. Existing widgets are found by
 * name, so the HUD must be in place before Build runs. Panels, pointers and new header cards start
 * switched off.
 */
#include "game/scene/TutorialSetup.h"

#include <string>

#include "engine/FirstPersonController.h"
#include "engine/Json.h"
#include "engine/JsonRead.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "game/core/PanelFader.h"
#include "game/missions/MissionManager.h"
#include "game/missions/TutorialArrow.h"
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
using eng::JsonRead::Vec3;

// The pair passed in is the fallback for a key the spec lacks, so a layout may give the position,
// the size, both or neither.
void Place(eng::UIElement& e, const eng::Json& spec, glm::vec2 position, glm::vec2 size) {
  e.position = Vec2(spec, "position", position);
  e.size = Vec2(spec, "size", size);
}

// The object at a path ("Rack#0/tag2": a child of Rack#0), or null.
eng::GameObject* FindPath(eng::Scene& scene, const std::string& path) {
  // Without a slash, substr(0, npos) takes the whole text and the root itself is returned; that
  // test has to come before slash + 1, which would wrap npos to 0. For "Rack#0/tag2" the scene is
  // searched for "Rack#0" and its transform for "tag2".
  const size_t slash = path.find('/');
  eng::GameObject* root = scene.Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  eng::Transform* child = root->transform().Find(path.substr(slash + 1));
  return child ? &child->gameObject() : nullptr;
}

// A downward arrow in the world: a shaft and a diamond whose lower half is the tip.
void BuildWorldArrow(eng::Scene& scene, eng::GameObject& pointer, eng::Color color) {
  PrimitivePart(scene, pointer.transform(), "Shaft", eng::PrimitiveShape::Cylinder, color, {0.0f, 0.3f, 0.0f},
                {0.07f, 0.35f, 0.07f});
  // Equal width and height make the turned box a diamond. Its half diagonal is 0.2 * 0.707 = 0.14,
  // so with its centre at 0.08 the point reaches about 0.06 below the pointer's origin.
  eng::GameObject& head = PrimitivePart(scene, pointer.transform(), "Tip", eng::PrimitiveShape::Box, color,
                                        {0.0f, 0.08f, 0.0f}, {0.2f, 0.2f, 0.05f});
  head.transform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
}

// The twelve pointers, off until their step switches them on.
void BuildPointers(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout, TutorialManager& tutorial) {
  const eng::Json& arrow = Section(layout, "arrow");
  const eng::Color worldColor = ColorOf(arrow, "color", {1.0f, 0.82f, 0.1f, 1.0f});
  const eng::Color hudColor = ColorOf(arrow, "hudColor", worldColor);
  eng::GameObject& worldRoot = scene.CreateGameObject("TutorialPointers");
  eng::GameObject& hudRoot = scene.CreateGameObject("TutorialHudPointers", &canvas);
  const eng::Json& list = List(layout, "pointers");
  // Each pass adds exactly one pointer to allIndicatorObjects, whether or not its target is found,
  // so list index and layout index stay equal.
  for (size_t i = 0; i < list.size(); ++i) {
    const eng::Json& entry = list[i];
    const std::string name = "TutorialPointer" + std::to_string(i);
    const std::string hudName = Text(entry, "hud", "");
    eng::GameObject& pointer = scene.CreateGameObject(name, hudName.empty() ? &worldRoot.transform() : &hudRoot.transform());
    auto& follow = pointer.AddComponent<TutorialArrow>();
    if (!hudName.empty()) {
      // Looked up once, at build time; a widget that is not there leaves hudTarget null.
      eng::GameObject* widgetObject = scene.Find(hudName, true);
      follow.hudTarget = widgetObject ? widgetObject->GetComponent<eng::UIElement>() : nullptr;
      auto& label = scene.CreateGameObject("Arrow", &pointer.transform()).AddComponent<eng::Text>();
      // The entry's own mark wins, then the one shared by the arrows, then ">".
      label.text = Text(entry, "hudText", Text(arrow, "hudText", ">"));
      label.color = hudColor;
      label.fontSize = Number(arrow, "hudFontSize", 72.0f);
      label.size = {120.0f, 100.0f};
      follow.hudArrow = &label;
      follow.hudOffset = Vec2(entry, "hudOffset", follow.hudOffset);
    } else {
      std::vector<std::string> paths;
      // "world" goes first, then the names in "first": this is the order of preference. With world
      // "A" and first ["B", "C"] the arrow goes to A while A is active, else to B, else to C.
      if (std::string one = Text(entry, "world", ""); !one.empty()) paths.push_back(one);
      for (const eng::Json& p : List(entry, "first"))
        if (p.is_string()) paths.push_back(p.get<std::string>());
      eng::Scene* at = &scene;
      // The lookup runs anew on each call, so a target made later or switched off in the meantime
      // is noticed. The paths are copied in because the local list ends with this pass; the scene
      // is a bare pointer and has to outlive the arrow.
      follow.findTarget = [at, paths]() -> eng::GameObject* {
        for (const std::string& path : paths)
          if (eng::GameObject* go = FindPath(*at, path); go && go->activeInHierarchy()) return go;
        return nullptr;
      };
      follow.offset = Vec3(entry, "offset", follow.offset);
      BuildWorldArrow(scene, pointer, worldColor);
    }
    pointer.SetActive(false);
    tutorial.allIndicatorObjects.emplace_back(&pointer);
  }
}

// Header objects: an object of the scene by name, or a small card of its own.
void BuildHeaders(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout, TutorialManager& tutorial) {
  for (const eng::Json& entry : List(layout, "headers")) {
    if (std::string existing = Text(entry, "object", ""); !existing.empty()) {
      // A name that is not found still takes a slot, which keeps the headers after it at their
      // index.
      tutorial.allHeaderObjects.emplace_back(scene.Find(existing, true));
      continue;
    }
    eng::GameObject& card = scene.CreateGameObject(Text(entry, "name", "TutorialHeader"), &canvas);
    auto& back = card.AddComponent<eng::Image>();
    Place(back, entry, {960, 1000}, {320, 100});
    back.color = {0.08f, 0.1f, 0.16f, 0.75f};
    auto& text = scene.CreateGameObject("Text", &card.transform()).AddComponent<eng::Text>();
    // Positions are not relative to the parent, so the text takes over the card's own. Taking 20
    // off both dimensions leaves a margin of 10 on each side: 320 by 100 gives 300 by 80.
    text.position = back.position;
    text.size = back.size - glm::vec2(20.0f);
    text.fontSize = Number(entry, "fontSize", 20.0f);
    text.text = Text(entry, "text", "");
    card.SetActive(false);
    tutorial.allHeaderObjects.emplace_back(&card);
  }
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
  const eng::Json& hintSpec = Section(layout, "hint");
  const eng::Json& list = List(layout, "panels");
  for (size_t i = 0; i < list.size(); ++i) {
    // An entry that leaves out "dims" counts as dimming; it takes "dims": false to get the slim
    // card.
    const eng::Json& entry = list[i];
    // A panel that does not dim is a slim card above the view, so the shop stays in sight.
    const bool dims = !entry.contains("dims") || Flag(entry, "dims");
    eng::GameObject& panel = scene.CreateGameObject("TutorialPanel" + std::to_string(i), &root.transform());
    auto& background = panel.AddComponent<eng::Image>();
    background.color = {0.1f, 0.12f, 0.18f, 0.9f};
    auto& text = scene.CreateGameObject("Text", &panel.transform()).AddComponent<eng::Text>();
    if (dims) {
      Place(background, panelSpec, {960, 220}, {900, 200});
      Place(text, textSpec, {960, 200}, {860, 120});
      text.fontSize = Number(textSpec, "fontSize", text.fontSize);
    } else {
      Place(background, hintSpec, {960, 200}, {900, 80});
      text.position = background.position;
      // With the default card of 900 by 80 this gives 860 by 40, a margin of 20 on each side.
      // Another card size in the layout changes the text with it, unless "textSize" is given.
      text.size = Vec2(hintSpec, "textSize", background.size - glm::vec2(40.0f));
      text.fontSize = Number(hintSpec, "fontSize", 28.0f);
    }
    text.text = Text(entry, "text", text.text);
    // Panels whose step has no task of its own are dismissed by the player.
    if (Flag(entry, "dismiss")) {
      auto& ok = scene.CreateGameObject("tutorialNextButton" + std::to_string(i), &panel.transform())
                     .AddComponent<eng::Button>();
      Place(ok, buttonSpec, {960, 290}, {220, 60});
      ok.label = Text(buttonSpec, "label", "OK");
      eng::Ref<TutorialPanelHandler> handler(&panels);
      // A copy made for the listener, so each button reports the panel it belongs to although i
      // moves on.
      const int32_t index = static_cast<int32_t>(i);
      ok.AddListener([handler, index] {
        if (TutorialPanelHandler* h = handler.get()) h->HideCurrentPanel(index);
      });
    }
    panel.SetActive(false);
    panels.tutorialPanels.emplace_back(&panel);
    // Runs parallel to tutorialPanels: both get one entry per pass, and adding to one list alone
    // would shift the flags of the panels after it.
    panels.panelDims.push_back(dims);
  }

  BuildHeaders(scene, canvas, layout, tutorial);
  // Comes after the panels, so a pointer can also name one of their "tutorialNextButton" objects
  // as its target.
  BuildPointers(scene, canvas, layout, tutorial);
  if (eng::GameObject* leave = scene.Find("leaveCounterButton", true)) tutorial.leaveButton = leave;
  tutorial.cameraLook = scene.FindObjectOfType<eng::FirstPersonController>(true);
  // The walk task: moving the joystick (WASD on the desktop) reports it.
  root.AddComponent<MovementJoystick>();
}

void TutorialSetup::BuildMissionPanel(eng::Scene& scene, eng::Transform& canvas, MissionManager& missions,
                                      std::function<void()> changeShopOpenState) {
  eng::Json layout = LoadLayout("missions");
  eng::GameObject& panel = scene.CreateGameObject("MissionPanel", &canvas);
  auto& group = panel.AddComponent<eng::CanvasGroup>();
  group.alpha = 0.0f;  // slides in with the first screen
  // Taps pass through the card to what lies under it.
  group.blocksRaycasts = false;
  auto& background = panel.AddComponent<eng::Image>();
  const eng::Json& panelSpec = Section(layout, "panel");
  // By default the card spans 1470 to 1910 across and 335 to 465 in height. The heading ends at
  // 373 and the text begins at 375, so they do not overlap. Each part has an absolute position, so
  // a layout that moves the card has to move its parts too.
  Place(background, panelSpec, {1690, 400}, {440, 130});
  background.color = ColorOf(panelSpec, "color", {0.08f, 0.1f, 0.16f, 0.85f});

  const eng::Json& headingSpec = Section(layout, "heading");
  auto& heading = scene.CreateGameObject("MissionHeading", &panel.transform()).AddComponent<eng::Text>();
  Place(heading, headingSpec, {1690, 355}, {420, 36});
  heading.fontSize = Number(headingSpec, "fontSize", 26.0f);
  heading.color = ColorOf(headingSpec, "color", heading.color);
  const eng::Json& textSpec = Section(layout, "text");
  auto& text = scene.CreateGameObject("MissionText", &panel.transform()).AddComponent<eng::Text>();
  Place(text, textSpec, {1690, 415}, {420, 80});
  text.fontSize = Number(textSpec, "fontSize", 24.0f);

  const eng::Json& iconSpec = Section(layout, "checkIcon");
  eng::GameObject& iconObject = scene.CreateGameObject("MissionCheckIcon", &panel.transform());
  auto& icon = iconObject.AddComponent<eng::Image>();
  Place(icon, iconSpec, {1690, 405}, {90, 90});
  icon.color = ColorOf(iconSpec, "color", {0.2f, 0.8f, 0.3f, 1.0f});
  auto& tick = scene.CreateGameObject("Label", &iconObject.transform()).AddComponent<eng::Text>();
  tick.position = icon.position;
  tick.size = icon.size;
  tick.fontSize = 24.0f;
  tick.text = Text(iconSpec, "label", "Done!");
  iconObject.SetActive(false);

  const eng::Json& markerSpec = Section(layout, "messenger");
  eng::GameObject& marker = scene.CreateGameObject("MissionMessenger", &panel.transform());
  auto& dot = marker.AddComponent<eng::Image>();
  // With its centre at 1450 and a width of 40 the marker ends at 1470, exactly at the card's left
  // edge.
  Place(dot, markerSpec, {1450, 350}, {40, 40});
  dot.color = ColorOf(markerSpec, "color", {1.0f, 0.85f, 0.3f, 1.0f});
  auto& bang = scene.CreateGameObject("Label", &marker.transform()).AddComponent<eng::Text>();
  bang.position = dot.position;
  bang.size = dot.size;
  bang.fontSize = 30.0f;
  bang.color = {0.1f, 0.1f, 0.1f, 1.0f};
  bang.text = Text(markerSpec, "text", "!");
  marker.SetActive(false);

  missions.animator = &group;
  // The manager's present value is the fallback, so a layout without this key leaves the duration
  // unchanged.
  missions.animationDuration = Number(layout, "animationDuration", missions.animationDuration);
  missions.headingText = &heading;
  missions.displayText = &text;
  missions.checkIcon = &icon;
  // Taken after Place, so it holds the layout's size where one is given.
  missions.checkIconSize = icon.size;
  missions.messengerIndicator = &marker;
  missions.textGroups = ReadTextGroups(List(layout, "textGroups"));
  missions.tutorialTask = ReadTextGroups(List(layout, "tutorialTask"));
  missions.missionTask = ReadTextGroups(List(layout, "missionTask"));
  missions.changeShopOpenState = std::move(changeShopOpenState);
}

}  // namespace game
