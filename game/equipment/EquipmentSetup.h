#pragma once
// EquipmentSetup: the equipment's own scene values, as a level designer would
// set them on each machine template: cooking time, the countdown label, the
// fryer basket, the oven door, the grill flip and one price tag per rack or
// fridge shelf. Read from the packaged "equipment" text (assets/equipment.json),
// keyed by machine kind; a kind without an entry keeps its defaults.
#include <string>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Scene.h"

namespace game {

class EquipmentHandler;

class EquipmentSetup {
 public:
  static constexpr const char* TuningResource = "equipment";

  EquipmentSetup() = delete;

  // The tuning text; an empty object (logged) when it is missing or broken.
  static eng::Json LoadTuning();
  // Adds the parts and values of the kind to a machine template whose slots
  // are already laid out (one slot object per slot, holding its points).
  static void Apply(eng::Scene& scene, eng::GameObject& machine, EquipmentHandler& equipment,
                    const std::string& kind, const eng::Json& tuning);
};

}  // namespace game
