/*
 * Equips a built scene so the player can act in it: objects get a tag, an interaction handler and
 * an outline, the player gets a controller, capsule and grab point, and taps get an action by kind
 * of object. MakeInteractable treats boxes, machines, furniture and the shop sign first and takes
 * place volumes out of the aim last, since that step goes by the tags set before it. The tuning is
 * one JSON object from LoadTuning, and values missing from it fall back to defaults.
 */
#include "game/scene/PlayerSetup.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/FirstPersonController.h"
#include "engine/Log.h"
#include "engine/JsonRead.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Transform.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/core/GameManager.h"
#include "game/core/UiManager.h"
#include "game/ordering/InventoryPanelManager.h"
#include "game/core/OutlineHandler.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/equipment/ItemsHolder.h"
#include "game/equipment/PointsRename.h"
#include "game/player/BoxInteractionHandler.h"
#include "game/player/InteractHandler.h"
#include "game/player/PlayerInteraction.h"
#include "game/pricing/RateListHandler.h"
#include "game/world/ObjectsSpawnManager.h"

namespace game {

namespace {

using eng::Json;

using eng::JsonRead::Number;
using eng::JsonRead::Section;
using eng::JsonRead::Vec3;

// The tag, the handler and the outline of one interactable object.
InteractHandler& Interactable(eng::GameObject& go, TypeOfObject kind) {
  // PlaceVolumesOutOfAim later passes over objects with this tag, so their trigger boxes do not
  // cost them the aim.
  go.SetTag(InteractHandler::InteractableTag);
  auto& handler = go.AddComponent<InteractHandler>();
  handler.typeOfObject = kind;
  // The object's own outline when it has one (a price tag's is also the tutorial's).
  eng::Outline* outline = go.GetComponent<eng::Outline>();
  if (!outline) outline = &go.AddComponent<eng::Outline>();
  auto& glow = go.AddComponent<OutlineHandler>();
  glow.highlighter = outline;
  handler.outlineHandler = &glow;
  return handler;
}

// The piece's own trigger box (the size of its body) and kinematic body,
// both off: follow mode switches them on while the piece moves.
void FollowParts(eng::GameObject& root) {
  // Takes the first box that is not a trigger as the piece's body. The search comes before the new
  // trigger box is added, whose centre and size are copied from it.
  eng::BoxCollider* solid = nullptr;
  for (eng::BoxCollider* box : root.GetComponents<eng::BoxCollider>())
    if (!box->isTrigger) {
      solid = box;
      break;
    }
  if (!solid) {
    eng::Log::Warning("Piece " + root.name() + " has no body box; it cannot be checked against floor areas.");
    return;
  }
  auto& volume = root.AddComponent<eng::BoxCollider>();
  volume.center = solid->center;
  volume.size = solid->size;
  volume.isTrigger = true;
  volume.SetEnabled(false);
  auto& body = root.AddComponent<eng::Rigidbody>();
  // Kinematic and without gravity, so switching the body on does not make the piece fall or get
  // pushed.
  body.SetKinematic(true);
  body.SetUseGravity(false);
  body.SetEnabled(false);
}

void LinkHolder(eng::GameObject& root, InteractHandler& handler) {
  if (auto* holder = root.GetComponent<ItemsHolder>()) holder->interactHandler = &handler;
}

void Boxes(ObjectsSpawnManager& world, const Json& tuning) {
  const Json& values = Section(tuning, "box");
  float mass = Number(values, "mass", 100.0f);
  float throwForce = Number(values, "throwForce", InteractHandler::DefaultThrowForce);
  for (const BoxType& group : world.boxTypes)
    for (const AllBoxTypes& kind : group.allBoxTypes) {
      eng::GameObject* box = kind.boxPrefab.get();
      if (!box) continue;
      // The body first: the handler finds it in the world when the box appears.
      box->AddComponent<eng::Rigidbody>().SetMass(mass);
      InteractHandler& handler = Interactable(*box, TypeOfObject::Box);
      handler.throwForce = throwForce;
      if (auto* contents = box->GetComponent<BoxInteractionHandler>()) {
        handler.boxDataHandler = contents;
        contents->interactHandler = &handler;
      }
    }
}

void Machines(ObjectsSpawnManager& world) {
  for (const MachineType& kind : world.machineTypes) {
    eng::GameObject* machine = kind.machinePrefab.get();
    if (!machine) continue;
    EquipmentHandler* equipment = machine->GetComponent<EquipmentHandler>();
    if (!equipment) continue;
    TypeOfObject body = TypeOfObject::CompleteRack;
    TypeOfObject slot = TypeOfObject::Rack;
    // The rack flag wins over the name. Racks and fryers give body and slots different kinds,
    // while a grill or an oven uses one kind for both, so a tap handler for that kind answers on
    // either.
    if (equipment->isRack) {
      body = TypeOfObject::CompleteRack;
      slot = TypeOfObject::Rack;
    } else if (equipment->nameOfMachine == "Fryer") {
      body = TypeOfObject::CompleteFryerMachine;
      slot = TypeOfObject::Fryer;
    } else if (equipment->nameOfMachine == "Grill") {
      body = slot = TypeOfObject::Grill;
    } else if (equipment->nameOfMachine == "Oven") {
      body = slot = TypeOfObject::Oven;
    } else {
      // An unknown machine is skipped as a whole: no handlers, and no follow parts either.
      eng::Log::Warning("Machine kind " + kind.machineType + " is neither a rack nor a known cooking machine; it is not interactable.");
      continue;
    }
    InteractHandler& root = Interactable(*machine, body);
    root.equipmentHandler = equipment;
    LinkHolder(*machine, root);
    // The shelves sit inside the rack's body: the aim reaches them through it.
    if (equipment->isRack) machine->SetLayer(eng::Physics::IgnoreRaycastLayer);
    for (size_t i = 0; i < equipment->storageDataList.size(); ++i) {
      eng::Transform* slotTransform = equipment->SlotTransform(i);
      if (!slotTransform) continue;
      eng::GameObject* slotObject = &slotTransform->gameObject();
      InteractHandler& shelf = Interactable(*slotObject, slot);
      // The id is the slot's index in storageDataList, not a running count: if slot 1 of three has
      // no transform, the others still get 0 and 2.
      shelf.currentId = static_cast<int32_t>(i);
      shelf.equipmentHandler = equipment;
    }
    // The price tags, tapped with empty hands to set the shelf's price.
    for (const auto& ref : equipment->rateListHandlers) {
      RateListHandler* tag = ref.get();
      // The handler goes on the object the tag shows, not on the tag itself; the tap action finds
      // the tag again through that object's parent.
      eng::GameObject* shown = tag ? tag->rateList.get() : nullptr;
      if (!shown) continue;
      InteractHandler& handler = Interactable(*shown, TypeOfObject::RateList);
      // Taken from the tag, so currentIndex must be set before this runs.
      handler.currentId = tag->currentIndex;
      handler.equipmentHandler = equipment;
    }
    FollowParts(*machine);
  }
}

// Places a named child in the parent's own space, so it moves and turns with the piece. Missing
// values give the parent's origin and no turn.
eng::GameObject& Spot(eng::Scene& scene, eng::GameObject& parent, const char* name, const Json& place) {
  eng::GameObject& spot = scene.CreateGameObject(name, &parent.transform());
  spot.transform().SetLocalPosition(Vec3(place, "position", glm::vec3(0.0f)));
  spot.transform().SetLocalRotation(eng::Transform::EulerToQuat({0.0f, Number(place, "yaw", 0.0f), 0.0f}));
  return spot;
}

void Furniture(eng::Scene& scene, ObjectsSpawnManager& world, const Json& tuning) {
  const Json& counter = Section(tuning, "counter");
  for (const FurnitureType& kind : world.furnitureTypes) {
    eng::GameObject* piece = kind.objectPrefab.get();
    if (!piece) continue;
    // A type not named below stays plain furniture and is still interactable, unlike an unknown
    // machine.
    TypeOfObject type = TypeOfObject::Furniture;
    if (kind.objectType == "Dustbin") type = TypeOfObject::Dustbin;
    if (kind.objectType == "CashCounter") type = TypeOfObject::CashCounter;
    if (kind.objectType == "OrderCounter") type = TypeOfObject::OrderCounter;
    InteractHandler& handler = Interactable(*piece, type);
    LinkHolder(*piece, handler);
    if (type == TypeOfObject::CashCounter) {
      handler.cashCounterHandler = piece->GetComponentInChildren<CashCounterHandler>(true);
      // The names come from PlayerInteraction, so both sides agree on what the two points are
      // called.
      Spot(scene, *piece, PlayerInteraction::TargetCounterPointName, Section(counter, "stand"));
      Spot(scene, *piece, PlayerInteraction::LeaveCounterPointName, Section(counter, "leave"));
    }
    FollowParts(*piece);
  }
}

// Volumes that name a place are not things to aim at.
void PlaceVolumesOutOfAim(eng::Scene& scene) {
  for (const auto& go : scene.objects()) {
    // Objects with some other tag are taken for place volumes if they have a trigger box. The
    // layer belongs to the object, so one such box is enough to take the whole object out of the
    // aim.
    if (go->CompareTag("Untagged") || go->CompareTag(InteractHandler::InteractableTag)) continue;
    for (eng::BoxCollider* box : go->GetComponents<eng::BoxCollider>())
      if (box->isTrigger) {
        go->SetLayer(eng::Physics::IgnoreRaycastLayer);
        break;
      }
  }
}

}  // namespace

void PlayerSetup::RegisterTaps(PlayerInteraction& interaction) {
  // A machine holding food starts cooking it, or hands over what it has cooked.
  auto cookOrCollect = [](PlayerInteraction&, InteractHandler& machine) {
    // Does nothing for a missing machine or an empty slot. CurrentId picks the slot to test, while
    // the storage type comes from entry 0; without a row it is an empty string.
    EquipmentHandler* equipment = machine.EquipmentHandler();
    if (!equipment || equipment->IsStorageEmpty(machine.CurrentId())) return;
    ItemProperties* row = equipment->equipmentDetail.GetCurrentItemProperties(0);
    equipment->CheckForCooking(row ? row->storageType : std::string());
  };
  for (TypeOfObject kind : {TypeOfObject::CompleteFryerMachine, TypeOfObject::Grill, TypeOfObject::Oven})
    interaction.RegisterTapHandler(kind, cookOrCollect);
  // A price tag opens the price panel on its shelf.
  interaction.RegisterTapHandler(TypeOfObject::RateList, [](PlayerInteraction&, InteractHandler& shown) {
    // Without a parent, or a handler on it, the tap does nothing.
    eng::Transform* holder = shown.transform().parent();
    if (RateListHandler* tag = holder ? holder->gameObject().GetComponent<RateListHandler>() : nullptr) tag->ActivePanel();
  });
  // The order counter's computer opens the catalogue.
  interaction.RegisterTapHandler(TypeOfObject::OrderCounter, [](PlayerInteraction&, InteractHandler&) {
    // Looked up at the time of the tap, so the managers need not exist when taps are registered; a
    // null along the chain ends the tap quietly.
    GameManager* gm = GameManager::instance.get();
    UiManager* ui = gm ? gm->UiManager() : nullptr;
    if (InventoryPanelManager* panel = ui ? ui->InventoryPanelManager() : nullptr) panel->ActiveInventoryPanel();
  });
}

// A failed read gives an empty object, not an error, so the callers' lookups end at their
// fallbacks.
Json PlayerSetup::LoadTuning() {
  auto text = eng::Resources::LoadText(TuningResource);
  auto parsed = text ? eng::ParseJson(*text) : std::nullopt;
  if (!parsed || !parsed->is_object()) {
    eng::Log::Warning("Player tuning not found or not readable; the player keeps its defaults.");
    return Json::object();
  }
  return *parsed;
}

void PlayerSetup::BuildBody(eng::Scene& scene, eng::GameObject& player, PlayerInteraction& interaction,
                            const Json& tuning) {
  // The controller needs a pivot and the grab point a parent, so a missing camera child is made
  // here, 1.6 above the player's origin.
  eng::Transform* eye = player.transform().Find(CameraName);
  if (!eye) {
    eng::Log::Warning("The player has no camera; one is added at eye height.");
    eng::GameObject& cam = scene.CreateGameObject(CameraName, &player.transform());
    cam.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    cam.AddComponent<eng::Camera>();
    eye = &cam.transform();
  }
  const Json& body = Section(tuning, "body");
  auto& controller = player.AddComponent<eng::FirstPersonController>();
  controller.cameraPivot = &eye->gameObject();
  // Passing the field's own value as the fallback lets an absent key leave it unchanged.
  controller.moveSpeed = Number(body, "walkSpeed", controller.moveSpeed);
  controller.lookSensitivity = Number(body, "lookSensitivity", controller.lookSensitivity);
  auto& capsule = player.AddComponent<eng::CapsuleCollider>();
  capsule.radius = Number(body, "capsuleRadius", 0.3f);
  capsule.height = Number(body, "capsuleHeight", 1.8f);
  // Half the height puts the capsule's foot at the player's origin: 1.8 gives a centre at 0.9 and
  // a span from 0 to 1.8.
  capsule.center = {0.0f, capsule.height * 0.5f, 0.0f};

  // A child of the eye, so the grab point follows where the player looks, not just where the body
  // stands.
  eng::GameObject& grab = scene.CreateGameObject(GrabPointName, eye);
  grab.transform().SetLocalPosition(Vec3(tuning, "grabPoint", {0.4f, -0.4f, 0.9f}));
  interaction.objectGrabPoint = &grab;
  interaction.range = Number(tuning, "range", interaction.range);
  const Json& hold = Section(tuning, "holdBar");
  interaction.fillSpeed = Number(hold, "fillSpeed", interaction.fillSpeed);
  interaction.fillDuration = Number(hold, "fillDuration", interaction.fillDuration);
  const Json& follow = Section(tuning, "follow");
  interaction.moveSpeed = Number(follow, "moveSpeed", interaction.moveSpeed);
  interaction.smoothTime = Number(follow, "smoothTime", interaction.smoothTime);
  interaction.minDistanceThreshold = Number(follow, "minDistanceThreshold", interaction.minDistanceThreshold);
  interaction.duration = Number(Section(tuning, "counter"), "walkSeconds", interaction.duration);
}

void PlayerSetup::MakeInteractable(eng::Scene& scene, ObjectsSpawnManager& world, const Json& tuning) {
  Boxes(world, tuning);
  Machines(world);
  Furniture(scene, world, tuning);
  if (eng::GameObject* sign = scene.Find("ShopSign"))
    Interactable(*sign, TypeOfObject::ShopSign);
  else
    eng::Log::Warning("The shop has no ShopSign; it cannot be opened from outside.");
  // Run any earlier, this would take an object that still carries another tag for a place volume
  // before Interactable could retag it.
  PlaceVolumesOutOfAim(scene);
}

}  // namespace game
