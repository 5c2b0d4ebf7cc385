/*
 * Turns the tuning JSON into parts and values on a machine template. LoadTuning parses the text
 * into one object, and Apply picks the section of a kind from it, overwrites the plain numbers and
 * hands each optional part to its helper when the section has the key. The helpers look up or
 * create objects under the machine and store references to them in the EquipmentHandler, so the
 * slots must exist before Apply runs. A basket or door part that can't be found is logged and left
 * out, and the rest of the setup goes on.
 */
#include "game/equipment/EquipmentSetup.h"

#include <fmt/format.h>

#include "engine/Files.h"
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Transform.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/pricing/RateListHandler.h"

namespace game {

namespace {

using eng::Json;

using eng::JsonRead::Number;
using eng::JsonRead::Section;
using eng::JsonRead::Text;
using eng::JsonRead::Vec3;

void TimerLabel(eng::Scene& scene, eng::GameObject& machine, EquipmentHandler& equipment, const Json& spec) {
  eng::GameObject& go = scene.CreateGameObject("TimerText", &machine.transform());
  go.transform().SetLocalPosition(Vec3(spec, "position"));
  auto& label = go.AddComponent<eng::WorldLabel>();
  label.fontSize = 36.0f;
  equipment.timerText = &label;
}

// The basket is the slot object itself; the food hangs in it, so it goes
// down into the oil and up again with the basket.
void Basket(EquipmentHandler& equipment, eng::GameObject& machine, const Json& spec) {
  eng::Transform* basket = machine.transform().Find(Text(spec, "slot"));
  if (!basket) {
    eng::Log::Warning("Equipment tuning: " + machine.name() + " has no basket part " + Text(spec, "slot") + ".");
    return;
  }
  // The height found here counts as raised, and the lowered one is derived from it: a basket at
  // local y 0.9 with the default drop of 0.1 gets an endValue of about 0.8.
  equipment.fryerParent = &basket->gameObject();
  equipment.startValue = basket->localPosition().y;
  equipment.endValue = equipment.startValue - Number(spec, "drop", 0.1f);
  if (eng::GameObject* items = equipment.parent.get()) items->transform().SetParent(basket, true);
}

// A door hinged at its top edge: open it swings out and up, closed it hangs.
void Door(eng::Scene& scene, EquipmentHandler& equipment, eng::GameObject& machine, const Json& spec) {
  eng::Transform* door = machine.transform().Find(Text(spec, "part"));
  // The hinge is created beside the door, under the same parent, so a door without a parent can't
  // be hinged.
  if (!door || !door->parent()) {
    eng::Log::Warning("Equipment tuning: " + machine.name() + " has no door part " + Text(spec, "part") + ".");
    return;
  }
  eng::GameObject& hinge = scene.CreateGameObject("DoorHinge", door->parent());
  hinge.transform().SetLocalPosition(Vec3(spec, "hinge"));
  // The door is attached while the hinge is still unturned; the turn that follows then carries the
  // door with it, leaving it open.
  door->SetParent(&hinge.transform(), true);
  hinge.transform().SetLocalEulerAngles({EquipmentHandler::OvenDoorOpenAngle, 0.0f, 0.0f});
  equipment.ovenDoor = &hinge;
}

// One tag per shelf, a part of the rack named "tag" + the shelf's index, in
// front of the shelf. Its shown part carries the text, the tutorial outline
// and the box the player's aim meets.
void PriceTags(eng::Scene& scene, eng::GameObject& machine, EquipmentHandler& equipment, const Json& spec) {
  glm::vec3 offset = Vec3(spec, "offset");
  glm::vec3 size = Vec3(spec, "size", {0.3f, 0.1f, 0.04f});
  float multiplier = Number(spec, "marketValueMultiplier", 1.3f);
  for (size_t i = 0; i < equipment.storageDataList.size(); ++i) {
    eng::Transform* slot = equipment.SlotTransform(i);
    if (!slot) {
      // With three slots and slot 1 missing, the tag of slot 2 still lands at index 2. Entries are
      // appended, so the list has to be empty on entry.
      equipment.rateListHandlers.emplace_back();  // keeps tags in slot order
      continue;
    }
    eng::GameObject& holder = scene.CreateGameObject(fmt::format("tag{}", i), &machine.transform());
    // The offset is in the slot's own space but the holder hangs under the machine, so the point
    // goes through world space into the machine's.
    holder.transform().SetLocalPosition(machine.transform().InverseTransformPoint(slot->TransformPoint(offset)));
    auto& tag = holder.AddComponent<RateListHandler>();
    tag.currentIndex = static_cast<int32_t>(i);
    tag.equipmentHandler = &equipment;
    tag.marketValueMultiplier = multiplier;
    eng::GameObject& shown = scene.CreateGameObject("Tag", &holder.transform());
    auto& text = shown.AddComponent<eng::WorldLabel>();
    text.fontSize = 20.0f;
    text.maxDistance = 6.0f;
    auto& outline = shown.AddComponent<eng::Outline>();
    auto& box = shown.AddComponent<eng::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    // Only the child is switched off; the holder carrying the RateListHandler stays active.
    shown.SetActive(false);
    tag.rateList = &shown;
    tag.currentTagPrice = &text;
    tag.currentHighlighter = &outline;
    equipment.rateListHandlers.emplace_back(&tag);
  }
}

}  // namespace

eng::Json EquipmentSetup::LoadTuning() {
  auto text = eng::Resources::LoadText(TuningResource);
  if (!text) {
    eng::Log::Warning("Equipment tuning not found; machines keep their defaults.");
    return Json::object();
  }
  auto parsed = eng::ParseJson(*text);
  // Valid JSON that is not an object, such as an array, is refused too, because Apply looks kinds
  // up by key.
  if (!parsed || !parsed->is_object()) {
    eng::Log::Warning("Equipment tuning is not valid JSON; machines keep their defaults.");
    return Json::object();
  }
  return *parsed;
}

void EquipmentSetup::Apply(eng::Scene& scene, eng::GameObject& machine, EquipmentHandler& equipment,
                           const std::string& kind, const eng::Json& tuning) {
  const Json& spec = Section(tuning, kind);
  // Each fallback is the value already set, so a missing key changes nothing. The cast drops
  // fractions: 12.9 becomes 12 seconds.
  equipment.timerDuration = static_cast<int32_t>(Number(spec, "timerDuration", static_cast<float>(equipment.timerDuration)));
  equipment.moveHeight = Number(spec, "moveHeight", equipment.moveHeight);
  equipment.animationDuration = Number(spec, "animationDuration", equipment.animationDuration);
  if (spec.contains("timerLabel")) TimerLabel(scene, machine, equipment, Section(spec, "timerLabel"));
  if (spec.contains("basket")) Basket(equipment, machine, Section(spec, "basket"));
  if (spec.contains("door")) Door(scene, equipment, machine, Section(spec, "door"));
  if (equipment.isRack && spec.contains("priceTags")) PriceTags(scene, machine, equipment, Section(spec, "priceTags"));
}

}  // namespace game
