#pragma once
// PlayerSetup: the player's scene values, as a level designer would set them:
// the player's body (walking and look controller, capsule, the grab point in
// front of the camera, reach, hold bar, follow motion, counter walk) from the
// packaged "player" text (assets/player.json), and what makes the shop's
// objects interactable: the tag "Interactable", an InteractHandler naming the
// kind with its links, and an outline, on every box, machine, shelf, furniture
// piece and the shop sign.
//
// Scene rules it sets up:
//  - The centre ray meets an object's own collider, so that collider's object
//    carries the tag and the handler. A rack's body stays out of the aim
//    (IgnoreRaycast) so that the ray reaches the shelves inside it; a fryer
//    is its body (tapping, moving) and its basket (putting food in).
//  - Volumes that name a place (floor areas, "IgnoreObject", the shop door,
//    the dustbins' mouths) are on IgnoreRaycast: the aim passes through them.
//  - A box has a body (its mass with the throw impulse decides how far it
//    flies). A piece that can be moved has a trigger box and a kinematic body
//    of its own, both off until follow mode switches them on, so that the
//    placement zones report while it moves, and only then.
//  - The cash counter carries the spots where the player stands to serve and
//    is put back afterwards.
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Scene.h"

namespace game {

class ObjectsSpawnManager;
class PlayerInteraction;

class PlayerSetup {
 public:
  static constexpr const char* TuningResource = "player";
  static constexpr const char* GrabPointName = "ObjectGrabPoint";
  static constexpr const char* CameraName = "PlayerCamera";

  PlayerSetup() = delete;

  // The tuning text; an empty object (logged) when it is missing or broken.
  static eng::Json LoadTuning();
  // The body of the player object (which already carries its camera child)
  // and the interaction's values.
  static void BuildBody(eng::Scene& scene, eng::GameObject& player, PlayerInteraction& interaction,
                        const eng::Json& tuning);
  // Every kind's template of the spawn manager, and the fixed shop objects.
  static void MakeInteractable(eng::Scene& scene, ObjectsSpawnManager& world, const eng::Json& tuning);
  // What a tap does on the kinds other subsystems own (the player's own,
  // boxes and the cash counter, it keeps itself).
  static void RegisterTaps(PlayerInteraction& interaction);
};

}  // namespace game
