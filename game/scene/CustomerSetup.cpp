#include "game/scene/CustomerSetup.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Transform.h"
#include "game/audio/SoundController.h"
#include "game/player/InteractHandler.h"
#include "game/player/PlayerInteraction.h"
#include "game/progression/ShopManager.h"
#include "game/world/PrefsHandler.h"

namespace game {

namespace {

// One face of the sign: a thin coloured panel on the street side of the board.
eng::GameObject& SignFace(eng::Scene& scene, eng::GameObject& sign, const char* name, eng::Color color) {
  eng::GameObject& face = scene.CreateGameObject(name, &sign.transform());
  face.transform().SetLocalPosition({0.0f, 0.0f, -0.6f});
  face.transform().SetLocalScale({0.9f, 0.7f, 0.2f});
  auto& mesh = face.AddComponent<eng::MeshRenderer>();
  mesh.shape = eng::PrimitiveShape::Box;
  mesh.color = color;
  return face;
}

}  // namespace

void CustomerSetup::BuildShopSign(eng::Scene& scene, ShopManager& shop, PlayerInteraction& interaction,
                                  SoundController& sound) {
  eng::GameObject* sign = scene.Find(SignName);
  if (!sign) {
    eng::Log::Warning("The shop has no ShopSign; the open state shows nowhere.");
  } else {
    shop.openShopSign = &SignFace(scene, *sign, "OpenSign", {0.15f, 0.75f, 0.25f, 1.0f});
    shop.closeShopSign = &SignFace(scene, *sign, "ClosedSign", {0.55f, 0.1f, 0.1f, 1.0f});
    shop.closeShopSign->SetActive(false);
    shop.openShopSign->SetActive(false);
  }
  ShopManager* shopPtr = &shop;
  SoundController* soundPtr = &sound;
  interaction.RegisterTapHandler(TypeOfObject::ShopSign, [shopPtr, soundPtr](PlayerInteraction& player,
                                                                             InteractHandler&) {
    if (PrefsHandler::DayEnd(player.engine().settings()) == 1) return;
    shopPtr->ChangeShopOpenState();
    soundPtr->PlaySound("StoreOpenClose");
  });
}

}  // namespace game
