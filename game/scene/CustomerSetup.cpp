/*
 * Turns the customers' layout into scene objects and fills the customer manager with references to
 * them. The first Build loads and parses; the second does the work: tuning, queue and watchdog,
 * the list of items gathered from the equipment templates, the customer templates that take that
 * list, then streets, rack paths, door and counter spots. It also adds to the world's own
 * templates, racks gaining an approach path and cash counters a CashCounterHandler, so the machine
 * and furniture types must be filled before it runs. BuildShopSign works on its own and shares no
 * state with Build.
 */
#include "game/scene/CustomerSetup.h"

#include <map>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/JsonRead.h"
#include "game/scene/Scenes.h"
#include "engine/Log.h"
#include "engine/PathMover.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Transform.h"
#include "engine/WayPoint.h"
#include "game/audio/SoundController.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/core/ItemManage.h"
#include "game/traffic/CarCheck.h"
#include "game/customers/AnimatorController.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerWatchdog.h"
#include "game/customers/QueueSystem.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/world/ObjectsSpawnManager.h"
#include "game/player/InteractHandler.h"
#include "game/player/PlayerInteraction.h"
#include "game/progression/ShopManager.h"
#include "game/world/PrefsHandler.h"

namespace game {

namespace {

using eng::Json;
using eng::JsonRead::ColorOf;
using eng::JsonRead::List;
using eng::JsonRead::Number;
using eng::JsonRead::Text;

// An empty, unscaled object to hang parts from. Parts under it keep their sizes in metres, which
// they would not under a stretched box or sphere.
eng::GameObject& Pivot(eng::Scene& scene, eng::Transform& parent, const char* name, glm::vec3 position) {
  eng::GameObject& go = scene.CreateGameObject(name, &parent);
  go.transform().SetLocalPosition(position);
  return go;
}

// A path container whose points are children at the given positions (world
// positions under a root object, local ones under a piece).
eng::WayPoint& Path(eng::Scene& scene, eng::Transform* parent, const std::string& name, const Json& points) {
  eng::GameObject& go = scene.CreateGameObject(name, parent);
  // Anything but an array gives a path without points, so callers get a WayPoint back even for a
  // layout entry that is absent or broken.
  for (const Json& p : points.is_array() ? points : Json::array())
    scene.CreateGameObject("Point", &go.transform()).transform().SetLocalPosition(eng::JsonRead::Vec3Value(p));
  auto& way = go.AddComponent<eng::WayPoint>();
  // Rebuild must follow the loop: the path is made of the children, and before the loop there are
  // none.
  way.Rebuild();
  return way;
}

// The colours a look paints with, read from the customers' content.
std::vector<eng::Color> Palette(const Json& looks, const char* key) {
  // A missing list gives an empty palette, not a default colour.
  std::vector<eng::Color> colours;
  for (const Json& colour : List(looks, key)) colours.push_back(eng::JsonRead::ColorValue(colour));
  return colours;
}

// One part of a customer's look placed from a pivot (the head's centre, a
// hand): painted with one of the look's colours ("paint") or in a fixed colour
// of its own. Fine parts (drawnTo above 0) are left out from that distance.
void LookPart(eng::Scene& scene, eng::Transform& pivot, const Json& part, Customer& customer, float drawnTo) {
  using eng::PrimitiveShape;
  // A shape name that is not known falls back to a sphere, as does a part that names none.
  PrimitiveShape shape = eng::PrimitiveShapeFromName(Text(part, "shape", "Sphere"), PrimitiveShape::Sphere);
  eng::GameObject& go = PrimitivePart(scene, pivot, Text(part, "name", "Part"), shape, ColorOf(part, "color"),
                                      eng::JsonRead::Vec3(part, "position"),
                                      eng::JsonRead::Vec3(part, "size", glm::vec3(0.05f)));
  auto* mesh = go.GetComponent<eng::MeshRenderer>();
  mesh->drawnTo = drawnTo;
  // The part is listed under one of the four paints so that the customer can recolour it later.
  // With any other word, or none, it joins no list and keeps the fixed colour it was made with.
  std::string paint = Text(part, "paint", "");
  if (paint == "skin") customer.skinParts.emplace_back(mesh);
  if (paint == "hair") customer.hairParts.emplace_back(mesh);
  if (paint == "shirt") customer.shirtParts.emplace_back(mesh);
  if (paint == "trousers") customer.trouserParts.emplace_back(mesh);
}

// One customer template: a figure of its own build and hair styles whose arms
// show the poses, with a face, hands, basket, bag, cash, card and change. Its
// colours and which hair it wears are put on each customer made from it.
Customer& CustomerTemplate(eng::Scene& scene, const Json& spec, const Json& looks,
                           std::shared_ptr<const eng::AnimatorController> controller,
                           const std::vector<ItemManage*>& items) {
  using eng::PrimitiveShape;
  // Height and width are factors around 1, not metres. At height 1 the legs reach from 0 to 0.9
  // and the torso from 0.9 to 1.5, as each box is placed by its centre; at 1.1 the legs are 0.99
  // tall and centred at 0.495, so the feet stay on the ground.
  std::string name = Text(spec, "name", "Customer");
  float h = Number(spec, "height", 1.0f);
  float w = Number(spec, "width", 1.0f);
  // Metres from the eye beyond which the face and the hands are left out.
  const float detail = Number(looks, "detailDistance", 6.0f);
  // Stands in on the painted parts until a customer made from the template gets its own colours.
  const eng::Color white = eng::Color::White();

  eng::GameObject& root = scene.CreateTemplate(name);
  // The capsule added below sits on this same root object, so this is the layer that counts for
  // it.
  root.SetLayer(eng::Physics::IgnoreRaycastLayer);
  auto& customer = root.AddComponent<Customer>();
  // A piece of clothing: woven cloth in one of the look's colours.
  auto painted = [](std::vector<eng::Ref<eng::MeshRenderer>>& parts, eng::GameObject& go) {
    auto* mesh = go.GetComponent<eng::MeshRenderer>();
    mesh->surface = eng::Surface::Cloth;
    parts.emplace_back(mesh);
  };
  // The visible figure hangs under this child, while the root carries the components that move,
  // animate and detect it. The figure can thus be handled through customer.character without
  // touching those.
  eng::GameObject& body = scene.CreateGameObject("Character", &root.transform());
  eng::Transform& b = body.transform();
  painted(customer.trouserParts, PrimitivePart(scene, b, "Legs", PrimitiveShape::Box, white, {0.0f, 0.45f * h, 0.0f},
                                               {0.3f * w, 0.9f * h, 0.2f * w}));
  painted(customer.shirtParts, PrimitivePart(scene, b, "Torso", PrimitiveShape::Box, white, {0.0f, 1.2f * h, 0.0f},
                                             {0.42f * w, 0.6f * h, 0.24f * w}));
  // Only the head's place follows the height; its size is a fixed 0.25. The face and hair parts
  // are measured from this centre and shared by all templates, so a head that scaled with the
  // build would no longer fit them.
  const glm::vec3 headCentre{0.0f, 1.62f * h, 0.0f};
  customer.skinParts.emplace_back(
      PrimitivePart(scene, b, "Head", PrimitiveShape::Sphere, white, headCentre, glm::vec3(0.25f))
          .GetComponent<eng::MeshRenderer>());
  eng::GameObject& face = Pivot(scene, b, "Face", headCentre);
  for (const Json& part : List(looks, "face")) LookPart(scene, face.transform(), part, customer, detail);
  eng::GameObject& hair = Pivot(scene, b, "Hair", headCentre);
  const Json& styles = eng::JsonRead::Section(looks, "hairStyles");
  std::vector<std::string> worn;
  for (const Json& style : List(spec, "hairStyles"))
    if (style.is_string()) worn.push_back(style.get<std::string>());
  // A template that names no hairStyles key may wear every style in the layout. One with an empty
  // list gets none, which is a different case: it has no hair groups at all.
  if (!spec.contains("hairStyles"))
    for (const auto& [style, parts] : styles.items()) worn.push_back(style);
  for (const std::string& style : worn) {
    // The group is made even for a style without parts, so such a style still takes a place in the
    // customer's list and can be chosen; it just draws nothing.
    eng::GameObject& group = Pivot(scene, hair.transform(), style.c_str(), glm::vec3(0.0f));
    if (!styles.contains(style))
      eng::Log::Warning("The customer " + name + " wears a hair style with no parts (" + style + "); it shows bald.");
    else
      for (const Json& part : List(styles, style)) LookPart(scene, group.transform(), part, customer, 0.0f);
    // Each style starts hidden. Whoever makes a customer has to switch on the one it wears, or it
    // has no visible hair.
    group.SetActive(false);
    customer.hairStyles.emplace_back(&group);
  }
  // The arm pivots sit at the shoulder and the sleeve's centre half an arm below, so turning a
  // pivot swings the arm from its top end. At height 1 the shoulder is at 1.47 and the arm 0.6
  // long, which puts the hand, 0.04 below the sleeve, at 0.83.
  float shoulder = 1.47f * h, arm = 0.6f * h;
  eng::GameObject& leftArm = Pivot(scene, b, "LeftArm", {-0.26f * w, shoulder, 0.0f});
  painted(customer.shirtParts, PrimitivePart(scene, leftArm.transform(), "Sleeve", PrimitiveShape::Box, white,
                                             {0.0f, -arm * 0.5f, 0.0f}, {0.09f, arm, 0.09f}));
  eng::GameObject& rightArm = Pivot(scene, b, "RightArm", {0.26f * w, shoulder, 0.0f});
  painted(customer.shirtParts, PrimitivePart(scene, rightArm.transform(), "Sleeve", PrimitiveShape::Box, white,
                                             {0.0f, -arm * 0.5f, 0.0f}, {0.09f, arm, 0.09f}));
  // The hands are children of the arm pivots, so they and whatever they hold follow each pose.
  eng::GameObject& rightHand = Pivot(scene, rightArm.transform(), "RightHand", {0.0f, -arm - 0.04f, 0.0f});
  eng::GameObject& leftHand = Pivot(scene, leftArm.transform(), "LeftHand", {0.0f, -arm - 0.04f, 0.0f});
  // Both hands use the same part list with the same offsets; nothing is mirrored for the left one.
  for (eng::GameObject* hand : {&leftHand, &rightHand})
    for (const Json& part : List(looks, "hand")) LookPart(scene, hand->transform(), part, customer, detail);

  customer.customerName = name;
  customer.character = &body;
  // Where a picked item is shown: slightly below and in front of the right hand.
  customer.itemInHandPosition = &Pivot(scene, rightHand.transform(), "ItemInHand", {0.0f, -0.04f, 0.06f});
  // The things a customer holds grow from nothing to their full size (scale 1)
  // when they show, so each is a pivot with its box inside at the box's size.
  auto held = [&](eng::Transform& parent, const char* heldName, eng::Color color, glm::vec3 at,
                  glm::vec3 size) -> eng::GameObject& {
    // The caller gets the pivot, not the box, so scaling or hiding what it returns acts on the
    // whole thing while the box keeps its own proportions.
    eng::GameObject& pivot = Pivot(scene, parent, heldName, at);
    PrimitivePart(scene, pivot.transform(), "Look", PrimitiveShape::Box, color, glm::vec3(0.0f), size);
    return pivot;
  };
  // The basket is 0.2 high and centred 0.1 below the hand, so its top edge meets the hand. The bag
  // below follows the same rule with 0.34 and 0.17.
  eng::GameObject& basket =
      held(leftHand.transform(), "ShoppingBasket", {0.9f, 0.45f, 0.1f, 1.0f}, {0.0f, -0.1f, 0.0f}, {0.34f, 0.2f, 0.24f});
  customer.shoppingBasket = &basket;
  // Hung from the basket and not from the hand, so it moves and hides with it. Its top lies at
  // 0.07 + 0.04 = 0.11 from the basket's centre, just above the rim at 0.1, which makes the
  // contents visible.
  customer.basketInnerItems =
      &held(basket.transform(), "BasketInnerItems", {0.95f, 0.85f, 0.3f, 1.0f}, {0.0f, 0.07f, 0.0f}, {0.29f, 0.08f, 0.19f});
  customer.shoppingBag =
      &held(leftHand.transform(), "ShoppingBag", {0.72f, 0.58f, 0.4f, 1.0f}, {0.0f, -0.17f, 0.0f}, {0.28f, 0.34f, 0.14f});
  customer.cashInHand =
      &held(rightHand.transform(), "CashInHand", {0.35f, 0.7f, 0.35f, 1.0f}, {0.0f, 0.0f, 0.06f}, {0.15f, 0.01f, 0.07f});
  customer.cardInHand =
      &held(rightHand.transform(), "CardInHand", {0.15f, 0.3f, 0.75f, 1.0f}, {0.0f, 0.0f, 0.06f}, {0.085f, 0.006f, 0.054f});
  customer.cashInRightHand = &held(rightHand.transform(), "CashInRightHand", {0.8f, 0.75f, 0.3f, 1.0f},
                                   {0.0f, 0.0f, 0.05f}, {0.08f, 0.02f, 0.08f});
  // The basket's contents are not in this list because they are its child and vanish with it;
  // their own active flag stays on. Something newly held that should start hidden has to be added
  // here.
  for (eng::GameObject* held : {customer.shoppingBasket.get(), customer.shoppingBag.get(),
                                customer.cashInHand.get(), customer.cardInHand.get(),
                                customer.cashInRightHand.get()})
    held->SetActive(false);
  for (ItemManage* item : items) customer.allItemsInGame.emplace_back(item);

  auto& animator = root.AddComponent<eng::Animator>();
  // Without a controller the animator is still added, so code that looks for the component finds
  // it.
  if (controller) animator.SetController(controller);
  auto& driver = root.AddComponent<AnimatorController>();
  // The driver poses the two shoulder pivots made above, not the sleeve boxes; given the boxes, it
  // would turn the arms about their middle.
  driver.customer = &customer;
  driver.leftArm = &leftArm;
  driver.rightArm = &rightArm;
  root.AddComponent<eng::PathMover>();
  // A trigger volume, so the shop door notices the customer; it blocks
  // nothing. It has no body of its own (the door has one), so customers
  // passing each other cost no contact at all.
  // Tagged "Human" so street cars stop for a customer crossing in front.
  root.SetTag(CarCheck::HumanTag);
  auto& capsule = root.AddComponent<eng::CapsuleCollider>();
  // The capsule stands on the ground because its centre is half its height. At height 1 it is 1.75
  // tall, just over the top of the head at 1.62 + 0.125 = 1.745.
  capsule.radius = 0.25f * w;
  capsule.height = 1.75f * h;
  capsule.center = {0.0f, capsule.height * 0.5f, 0.0f};
  capsule.isTrigger = true;
  return customer;
}

// One face of the sign: a thin coloured panel on the street side of the board.
eng::GameObject& SignFace(eng::Scene& scene, eng::GameObject& sign, const char* name, eng::Color color) {
  // Being a child of the sign, the face is placed and sized in the board's own units and follows
  // its scale: 0.9 wide, 0.7 high, and from -0.7 to -0.5 in depth.
  eng::GameObject& face = scene.CreateGameObject(name, &sign.transform());
  face.transform().SetLocalPosition({0.0f, 0.0f, -0.6f});
  face.transform().SetLocalScale({0.9f, 0.7f, 0.2f});
  auto& mesh = face.AddComponent<eng::MeshRenderer>();
  mesh.shape = eng::PrimitiveShape::Box;
  mesh.color = color;
  return face;
}

}  // namespace

void CustomerSetup::Build(eng::Scene& scene, CustomerManager& manager, ObjectsSpawnManager& world) {
  auto text = eng::Resources::LoadText(TuningResource);
  auto parsed = text ? eng::ParseJson(*text) : std::nullopt;
  // Covers a file that is absent, one that does not parse and one whose top level is not an
  // object. The return comes before anything is built, so the manager keeps its own values and has
  // no queue, templates or paths from here.
  if (!parsed || !parsed->is_object()) {
    eng::Log::Warning("Customer layout not found or not readable; no customers come.");
    return;
  }
  Build(scene, manager, world, *parsed);
}

void CustomerSetup::Build(eng::Scene& scene, CustomerManager& manager, ObjectsSpawnManager& world,
                          const Json& tuning) {
  const Json& t = eng::JsonRead::Section(tuning, "tuning");
  // Settings missing from the layout keep the manager's present value. The three whole numbers
  // below differ: they fall back to the figures written here, and the cast drops fractions, so 4.9
  // becomes 4.
  manager.moveSpeed = Number(t, "moveSpeed", manager.moveSpeed);
  manager.yOfCustomers = Number(t, "yOfCustomers", manager.yOfCustomers);
  manager.maxRangOfItemsPick = static_cast<int32_t>(Number(t, "maxRangOfItemsPick", 4.0f));
  manager.delayTimerToEnterInShop = static_cast<int32_t>(Number(t, "delayTimerToEnterInShop", 3.0f));
  manager.maxCustomersInRow = static_cast<int32_t>(Number(t, "maxCustomersInRow", 8.0f));
  manager.customerSpawnDelay = Number(t, "customerSpawnDelay", manager.customerSpawnDelay);

  eng::Transform& managerObject = manager.transform();
  auto& queue = scene.CreateGameObject("QueueSystem", &managerObject).AddComponent<QueueSystem>();
  // Assigns the list and does not append, so this one queue replaces whatever was there.
  manager.customerStalls.customersQueue = {eng::Ref<QueueSystem>(&queue)};
  manager.customerParent = &scene.CreateGameObject("Customers");
  managerObject.gameObject().AddComponent<CustomerWatchdog>().customerManager = &manager;

  // The item templates every sellable food has, to rebuild carried items.
  std::vector<ItemManage*> items;
  // Several kinds of equipment can list the same item, so duplicates and empty references are
  // skipped, leaving each item once in the order first met. Kinds without a template or without an
  // EquipmentHandler add nothing.
  for (const MachineType& kind : world.machineTypes)
    if (eng::GameObject* piece = kind.machinePrefab.get())
      if (EquipmentHandler* equipment = piece->GetComponent<EquipmentHandler>())
        for (const auto& ref : equipment->allItems)
          if (ItemManage* item = ref.get(); item && std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);

  // Loaded once and shared by all the customer templates. When it fails the build goes on, and the
  // templates get an animator with no controller.
  auto controller = eng::AnimatorController::LoadAsset(AnimatorResource);
  if (!controller) eng::Log::Warning("The customers' animations do not load; customers stand still at shelves.");
  const Json& looks = eng::JsonRead::Section(tuning, "looks");
  manager.palettes.skins = Palette(looks, "skin");
  manager.palettes.hairColours = Palette(looks, "hair");
  manager.palettes.shirts = Palette(looks, "shirt");
  manager.palettes.trousers = Palette(looks, "trousers");
  // The templates are built last of these steps because they need the item list, the looks and the
  // controller.
  for (const Json& spec : List(tuning, "templates"))
    manager.customer.emplace_back(&CustomerTemplate(scene, spec, looks, controller, items));

  eng::Transform& paths = scene.CreateGameObject("CustomerPaths").transform();
  // The four lists run in parallel: entry i of the spawn, coming, entrance and exit lists belongs
  // to the same street. Each street therefore adds exactly one entry to each, with an empty path
  // where the layout gives none; skipping one would shift the streets after it.
  for (const Json& street : List(tuning, "streets")) {
    std::string name = Text(street, "name", "Street");
    eng::GameObject& spawn = scene.CreateGameObject(name + "Spawn", &paths);
    spawn.transform().SetPosition(eng::JsonRead::Vec3Value(street.value("spawn", Json::array())));
    manager.spawnPoints.emplace_back(&spawn);
    manager.comingPoints.emplace_back(&Path(scene, &paths, name + "Coming", street.value("coming", Json::array())));
    manager.enterIntoShopPoints.emplace_back(
        &Path(scene, &paths, name + "Entrance", street.value("entrance", Json::array())));
    manager.goingBackFromShop.emplace_back(&Path(scene, &paths, name + "Exit", street.value("exit", Json::array())));
  }
  // Optional: without the key no path is made and the manager's reference stays as it was. The
  // counter path after it is made in either case, which the size check relies on.
  if (tuning.contains("shopExit")) manager.shopExitPoints = &Path(scene, &paths, "ShopExit", tuning["shopExit"]);
  manager.cashCounterPoints = &Path(scene, &paths, "CashCounterPath", tuning.value("counterPath", Json::array()));
  // With 8 places in the line and 6 points on the path this warns, but the path is used as it is
  // and the limit is not lowered.
  if (static_cast<int32_t>(manager.cashCounterPoints->path.size()) < manager.maxCustomersInRow)
    eng::Log::Warning("The counter path has fewer points than places in the line.");

  // Every rack and fridge carries its approach path, so it moves with the piece.
  const Json& approach = eng::JsonRead::Section(tuning, "approachPaths");
  for (const MachineType& kind : world.machineTypes) {
    eng::GameObject* piece = kind.machinePrefab.get();
    EquipmentHandler* equipment = piece ? piece->GetComponent<EquipmentHandler>() : nullptr;
    // Equipment that is not a rack is passed over silently; the warning is kept for racks whose
    // kind the layout forgot.
    if (!equipment || !equipment->isRack) continue;
    if (!approach.contains(kind.machineType)) {
      eng::Log::Warning("Rack kind " + kind.machineType + " has no customer approach path; customers skip it.");
      continue;
    }
    // The path is added to the template, under the piece, so its points are local to the piece and
    // turn and move with whatever is made from it.
    equipment->customerToRackComingPath =
        &Path(scene, &piece->transform(), "CustomerToRackComingPath", approach[kind.machineType]).gameObject();
  }

  // The shop door notices the customers walking through it: its volume gets
  // the body that a trigger contact needs on one side.
  if (eng::GameObject* door = scene.Find("ShopDoor")) {
    // Kinematic and without gravity, so the body serves for contacts alone and the door volume
    // neither falls nor gets pushed.
    auto& body = door->AddComponent<eng::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
  } else {
    eng::Log::Warning("The shop has no ShopDoor volume; customers carry no basket.");
  }

  // The counter's spots for a customer's items.
  for (const FurnitureType& kind : world.furnitureTypes) {
    eng::GameObject* piece = kind.objectPrefab.get();
    // Other furniture is left alone. The handler added here is also what CheckoutSetup::Build
    // looks for when it picks the templates to furnish, so this build has to come first.
    if (!piece || kind.objectType != "CashCounter") continue;
    auto& counter = piece->AddComponent<CashCounterHandler>();
    eng::GameObject& spots = scene.CreateGameObject("ItemSpots", &piece->transform());
    // The spots keep the order of the layout, so an index into allItemPoints is an index into that
    // list.
    for (const Json& p : List(tuning, "counterItemSpots")) {
      eng::GameObject& spot = scene.CreateGameObject("Spot", &spots.transform());
      spot.transform().SetLocalPosition(eng::JsonRead::Vec3Value(p));
      counter.allItemPoints.emplace_back(&spot);
    }
  }
}

void CustomerSetup::BuildShopSign(eng::Scene& scene, ShopManager& shop, PlayerInteraction& interaction,
                                  SoundController& sound) {
  eng::GameObject* sign = scene.Find(SignName);
  if (!sign) {
    eng::Log::Warning("The shop has no ShopSign; the open state shows nowhere.");
  } else {
    shop.openShopSign = &SignFace(scene, *sign, "OpenSign", {0.15f, 0.75f, 0.25f, 1.0f});
    shop.closeShopSign = &SignFace(scene, *sign, "ClosedSign", {0.55f, 0.1f, 0.1f, 1.0f});
    // Both faces start hidden and nothing here chooses between them; the one that fits the shop's
    // state has to be switched on afterwards.
    shop.closeShopSign->SetActive(false);
    shop.openShopSign->SetActive(false);
  }
  // The tap handler outlives this call and keeps plain pointers, so the shop and the sound
  // controller must exist for as long as it can be called.
  ShopManager* shopPtr = &shop;
  SoundController* soundPtr = &sound;
  // Registered even when the sign was not found, as the handler does not use the faces.
  interaction.RegisterTapHandler(TypeOfObject::ShopSign, [shopPtr, soundPtr](PlayerInteraction& player,
                                                                             InteractHandler&) {
    // Leaves before both the change and the sound, so a tap after the day's end does nothing at
    // all.
    if (PrefsHandler::DayEnd(player.engine().settings()) == 1) return;
    shopPtr->ChangeShopOpenState();
    soundPtr->PlaySound("StoreOpenClose");
  });
}

}  // namespace game
