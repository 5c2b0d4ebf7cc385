/*
 * Turns a JSON shop layout and an item catalogue into scene objects: the building, its trigger
 * volumes, templates for foods, boxes, machines and furniture, and the spots where things start.
 * ShopBuilder::Build loads and checks the two documents, then a short-lived Builder runs its steps
 * in a fixed order. The steps share the food templates through a map keyed by name, and hand the
 * finished box, machine and furniture templates to the spawn manager. Small helpers ahead of the
 * class make the single parts, colliders, ghosts and point grids.
 */
#include "game/scene/ShopBuilder.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Transform.h"
#include "game/core/ItemCatalogueTable.h"
#include "game/core/ItemManage.h"
#include "game/core/ItemWrapper.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/equipment/EquipmentSetup.h"
#include "game/equipment/ItemsHolder.h"
#include "game/equipment/PointsRename.h"
#include "game/player/BoxInteractionHandler.h"
#include "game/scene/Scenes.h"
#include "game/world/ObjectsSpawnManager.h"
#include "game/world/SaveSystem.h"

namespace game {

namespace {

using eng::Json;

// ---------------------------------------------------------------- reading the layout

using eng::JsonRead::ColorOf;
using eng::JsonRead::Flag;
using eng::JsonRead::List;
using eng::JsonRead::Number;
using eng::JsonRead::Section;
using eng::JsonRead::Text;
using eng::JsonRead::Vec3;

// The match is exact, so the layout must spell the names as here, "DinningArea" included. An empty
// or unknown name gives IgnoreObject.
AreaState AreaOf(const std::string& name) {
  if (name == "KitchenArea") return AreaState::KitchenArea;
  if (name == "HallArea") return AreaState::HallArea;
  if (name == "LineArea") return AreaState::LineArea;
  if (name == "DinningArea") return AreaState::DinningArea;
  if (name == "RackArea") return AreaState::RackArea;
  return AreaState::IgnoreObject;
}

// Turns about the y axis only, so a layout angle never tilts an object.
glm::quat Yaw(float degrees) { return eng::Transform::EulerToQuat({0.0f, degrees, 0.0f}); }

// ---------------------------------------------------------------- making objects

eng::MeshRenderer& Visual(eng::GameObject& go, eng::PrimitiveShape shape, eng::Color color) {
  auto& mesh = go.AddComponent<eng::MeshRenderer>();
  mesh.shape = shape;
  mesh.color = color;
  // Any alpha below 1 marks the mesh as transparent; callers may still set the flag afterwards.
  mesh.transparent = color.a < 1.0f;
  return mesh;
}

// A visible part: a child at its centre, sized by its scale.
eng::GameObject& Part(eng::Scene& scene, eng::Transform& parent, const Json& part) {
  eng::GameObject& go = scene.CreateGameObject(Text(part, "name", "Part"), &parent);
  go.transform().SetLocalPosition(Vec3(part, "position"));
  go.transform().SetLocalScale(Vec3(part, "size", glm::vec3(1.0f)));
  auto& mesh = Visual(go, eng::PrimitiveShapeFromName(Text(part, "shape", "Box")), ColorOf(part, "color"));
  // The layout flag can only add transparency: a colour with alpha 0.5 stays transparent even when
  // the flag is absent.
  mesh.transparent |= Flag(part, "transparent");
  mesh.surface = eng::SurfaceFromName(Text(part, "surface"));
  return go;
}

// A box collider in the object's local space (scaled by its transform).
eng::BoxCollider& Collider(eng::GameObject& go, glm::vec3 center, glm::vec3 size, bool isTrigger) {
  auto& box = go.AddComponent<eng::BoxCollider>();
  box.center = center;
  box.size = size;
  box.isTrigger = isTrigger;
  return box;
}

// A tagged trigger volume: a child object whose box is its collider.
eng::GameObject& Volume(eng::Scene& scene, eng::Transform* parent, const std::string& name, const std::string& tag,
                        glm::vec3 position, glm::vec3 size) {
  // The size goes into the collider and not into the scale, so a volume is as large as asked only
  // under a parent that is not scaled itself.
  eng::GameObject& go = scene.CreateGameObject(name, parent);
  go.SetTag(tag);
  go.transform().SetLocalPosition(position);
  Collider(go, glm::vec3(0.0f), size, true);
  return go;
}

// The see-through look of a piece while it is moved, the size of its collider.
eng::GameObject& Ghost(eng::Scene& scene, eng::Transform& parent, const char* name, eng::Color color,
                       glm::vec3 center, glm::vec3 size) {
  eng::GameObject& go = scene.CreateGameObject(name, &parent);
  go.transform().SetLocalPosition(center);
  // The scale is the full collider size, which leaves children of the ghost working in a unit box;
  // GhostCross relies on this.
  go.transform().SetLocalScale(size);
  auto& mesh = Visual(go, eng::PrimitiveShape::Box, color);
  mesh.transparent = true;
  mesh.castShadows = false;
  go.SetActive(false);
  return go;
}

// A dark cross through a ghost, seen from the front, the back and the sides:
// bars along the diagonals of the ghost's unit box (its scale stretches them
// onto the faces' diagonals). Hidden until the ghost asks for it.
eng::GameObject& GhostCross(eng::Scene& scene, eng::GameObject& ghost) {
  eng::GameObject& cross = scene.CreateGameObject("Cross", &ghost.transform());
  const eng::Color dark{0.15f, 0.0f, 0.0f, 0.75f};
  // A unit face has a diagonal of about 1.41, so a bar 1.3 long stays within the face: (0.65 +
  // 0.04) * 0.707 is about 0.49, under the half width of 0.5. The 1.02 depth makes it stand out
  // 0.01 beyond each of the two opposite faces. Bars turned about z mark the front and back, those
  // turned about x the two sides.
  const struct {
    glm::vec3 axis;
    float degrees;
    glm::vec3 size;
  } bars[] = {{{0, 0, 1}, 45.0f, {1.3f, 0.08f, 1.02f}},
              {{0, 0, 1}, -45.0f, {1.3f, 0.08f, 1.02f}},
              {{1, 0, 0}, 45.0f, {1.02f, 0.08f, 1.3f}},
              {{1, 0, 0}, -45.0f, {1.02f, 0.08f, 1.3f}}};
  for (const auto& b : bars) {
    eng::GameObject& bar = scene.CreateGameObject("Bar", &cross.transform());
    bar.transform().SetLocalRotation(glm::angleAxis(glm::radians(b.degrees), b.axis));
    bar.transform().SetLocalScale(b.size);
    auto& mesh = Visual(bar, eng::PrimitiveShape::Box, dark);
    mesh.transparent = true;
    mesh.castShadows = false;
  }
  cross.SetActive(false);
  return cross;
}

// The points of one slot: a grid of counts[0] x counts[1] x counts[2] points
// centred on x and z, rising in y, handed out row by row from the front.
PointsRename& Points(eng::Scene& scene, eng::Transform& slot, const Json& grid) {
  eng::GameObject& container = scene.CreateGameObject("Points", &slot);
  glm::vec3 counts = Vec3(grid, "counts", glm::vec3(1.0f));
  glm::vec3 spacing = Vec3(grid, "spacing", glm::vec3(0.1f));
  // Counts are cut to whole numbers and raised to at least one, so even an empty grid section
  // yields one point.
  int nx = std::max(1, static_cast<int>(counts.x));
  int ny = std::max(1, static_cast<int>(counts.y));
  int nz = std::max(1, static_cast<int>(counts.z));
  // The nesting order is the order of the points: x runs fastest, then z, then y, so a layer is
  // complete before the next one above it starts.
  for (int y = 0; y < ny; ++y)
    for (int z = 0; z < nz; ++z)
      for (int x = 0; x < nx; ++x) {
        eng::GameObject& point = scene.CreateGameObject("Point", &container.transform());
        // Subtracting half of (n - 1) centres the row: three points 0.2 apart lie at -0.2, 0 and
        // 0.2, two at -0.1 and 0.1. Height is not centred, so the lowest layer lies at the slot's
        // own level.
        point.transform().SetLocalPosition({(static_cast<float>(x) - static_cast<float>(nx - 1) * 0.5f) * spacing.x,
                                            static_cast<float>(y) * spacing.y,
                                            (static_cast<float>(z) - static_cast<float>(nz - 1) * 0.5f) * spacing.z});
      }
  auto& points = container.AddComponent<PointsRename>();
  // Must follow the loop, when all the points are already under the container.
  points.RenamePoints();
  return points;
}

// ---------------------------------------------------------------- the builder

class Builder {
 public:
  // Keeps references only, so the scene, wiring, layout and catalogue must outlive the builder.
  Builder(eng::Scene& scene, const ShopWiring& wiring, const Json& layout, const ItemWrapper& catalogue)
      : _scene(scene), _wiring(wiring), _layout(layout), _catalogue(catalogue) {}

  // The order matters. Without the item templates made first, the slots of boxes and machines
  // would find no prefabs. The catalogue check asks the spawn manager for kinds, so it would warn
  // about every machine and decoration if it ran before those were registered.
  void Run() {
    eng::GameObject& shop = _scene.CreateGameObject("Shop");
    _shop = &shop.transform();
    _scene.CreateGameObject("SaveSystem", _shop).AddComponent<SaveSystem>();
    BuildStructures();
    BuildVolumes();
    BuildRemovableWalls();
    BuildItemTemplates();
    BuildBoxes();
    BuildMachines();
    BuildFurniture();
    CheckCatalogueHasKinds();
    PlaceStartingPoints();
    PlacePlayer();
    PlaceDeliveryPoint();
  }

 private:
  void BuildStructures() {
    eng::Transform& parent = _scene.CreateGameObject("Building", _shop).transform();
    for (const Json& s : List(_layout, "structures")) {
      eng::GameObject& go = Part(_scene, parent, s);
      // A unit box is enough here, because Part has already scaled this object to its size: a 4 by
      // 3 by 0.2 wall gets a collider of just that size.
      if (Flag(s, "collider")) Collider(go, glm::vec3(0.0f), glm::vec3(1.0f), false);
      // The volume is a sibling of the part and not a child, or the part's scale would stretch it
      // a second time. Adding 0.2 to x and z leaves a margin of 0.1 on each side, so a wall 4 long
      // gets a volume 4.2 long.
      if (Flag(s, "ignoreVolume"))
        Volume(_scene, &parent, go.name() + "IgnoreVolume", "IgnoreObject", Vec3(s, "position"),
               Vec3(s, "size", glm::vec3(1.0f)) + glm::vec3(0.2f, 0.0f, 0.2f));
    }
  }

  // Volumes that belong to no visible part. One without a tag in the layout is still made, as
  // "Untagged".
  void BuildVolumes() {
    eng::Transform& parent = _scene.CreateGameObject("Volumes", _shop).transform();
    for (const Json& v : List(_layout, "volumes"))
      Volume(_scene, &parent, Text(v, "name", "Volume"), Text(v, "tag", "Untagged"), Vec3(v, "position"),
             Vec3(v, "size", glm::vec3(1.0f)));
  }

  // A wall in front of an expansion area; the area's floor volume stays off
  // until the expansion opens (the wall is then taken away).
  void BuildRemovableWalls() {
    eng::Transform& parent = _scene.CreateGameObject("Expansions", _shop).transform();
    for (const Json& w : List(_layout, "removableWalls")) {
      // Unlike a plain structure, the wall object keeps its scale and only the "Model" child is
      // stretched. The collider and the volume on and under the wall therefore take the full size.
      eng::GameObject& wall = _scene.CreateGameObject(Text(w, "name", "ExpansionWall"), &parent);
      wall.transform().SetLocalPosition(Vec3(w, "position"));
      glm::vec3 size = Vec3(w, "size", glm::vec3(1.0f));
      eng::GameObject& model = _scene.CreateGameObject("Model", &wall.transform());
      model.transform().SetLocalScale(size);
      Visual(model, eng::PrimitiveShape::Box, ColorOf(w, "color")).surface = eng::SurfaceFromName(Text(w, "surface"));
      Collider(wall, glm::vec3(0.0f), size, false);
      // A child of the wall, so it goes when the wall does.
      Volume(_scene, &wall.transform(), "IgnoreVolume", "IgnoreObject", glm::vec3(0.0f),
             size + glm::vec3(0.2f, 0.0f, 0.2f));
      if (w.contains("area")) {
        const Json& a = w["area"];
        // Placed beside the wall under the common parent, so taking the wall away leaves the area
        // in place to be switched on.
        Volume(_scene, &parent, Text(a, "name", "ExpansionArea"), Text(a, "tag", "Untagged"), Vec3(a, "position"),
               Vec3(a, "size", glm::vec3(1.0f)))
            .SetActive(false);
      }
    }
  }

  // One item template per food: a raw and a cooked look, a cover, an outline
  // and its own collision box (off until it may be tapped on the counter).
  void BuildItemTemplates() {
    // Starts from the built-in names and adds catalogue foods not yet listed. The duplicate test
    // keeps one template per name; a second would replace the first in the map.
    std::vector<std::string> foods = ItemCatalogueTable::KnownItemNames();
    for (const auto& row : _catalogue.Items())
      if (row.itemType == "Food" && std::find(foods.begin(), foods.end(), row.itemName) == foods.end())
        foods.push_back(row.itemName);
    const Json& defaults = Section(_layout, "itemDefaults");
    const Json& looks = Section(_layout, "items");
    for (const std::string& name : foods) {
      // Fallback works at two levels: a food without an entry uses the defaults as a whole, and an
      // entry that gives only some keys takes the others from the defaults one by one.
      const Json& look = looks.is_object() && looks.contains(name) ? looks[name] : defaults;
      eng::PrimitiveShape shape = eng::PrimitiveShapeFromName(Text(look, "shape", Text(defaults, "shape", "Box")));
      glm::vec3 size = Vec3(look, "size", Vec3(defaults, "size", glm::vec3(0.1f)));
      // The item's origin is at its base: a food 0.1 high has its centre at 0.05, so it stands on
      // a point instead of sinking into it.
      glm::vec3 center(0.0f, size.y * 0.5f, 0.0f);
      // Metres from the eye beyond which a food of several parts is drawn as one.
      const float detailDistance = Number(look, "detailDistance", Number(defaults, "detailDistance", 6.0f));

      eng::GameObject& item = _scene.CreateTemplate(name);
      auto& manage = item.AddComponent<ItemManage>();
      manage.itemName = name;
      // Makes a look from a single shape, centred on the food's bounds. The size is passed in so
      // that the cover can be larger than the food.
      auto look_part = [&](const char* partName, eng::Color color, glm::vec3 scale, bool shown) -> eng::GameObject& {
        eng::GameObject& go = _scene.CreateGameObject(partName, &item.transform());
        go.transform().SetLocalPosition(center);
        go.transform().SetLocalScale(scale);
        Visual(go, shape, color);
        go.SetActive(shown);
        return go;
      };
      // A food drawn from several parts (a carton and its fries, the layers of
      // a burger): each part has its raw and cooked colour (or one "color" for
      // both), placed from the item's base; "size" stays the food's bounds.
      auto built_look = [&](const char* partName, const char* state, bool shown) -> eng::GameObject& {
        eng::GameObject& go = _scene.CreateGameObject(partName, &item.transform());
        for (const Json& part : List(look, "parts")) {
          // The colour is searched from the most particular to the most general: the part's colour
          // for this state, the part's "color", the food's colour for this state, then the default
          // for this state.
          eng::Color color = ColorOf(part, state, ColorOf(part, "color", ColorOf(look, state, ColorOf(defaults, state))));
          eng::GameObject& p = PrimitivePart(_scene, go.transform(), Text(part, "name", "Part"),
                                             eng::PrimitiveShapeFromName(Text(part, "shape", "Box")), color,
                                             Vec3(part, "position"), Vec3(part, "size", glm::vec3(0.05f)));
          auto* mesh = p.GetComponent<eng::MeshRenderer>();
          mesh->surface = eng::SurfaceFromName(Text(part, "surface"));
          mesh->transparent = color.a < 1.0f;
          // The same distance ends the detailed parts here and starts the single far part below,
          // so one takes over where the other stops.
          mesh->drawnTo = detailDistance;
        }
        // Farther away the food is one part: its biggest part's shape and
        // colour, the size of the whole food.
        const Json* biggest = nullptr;
        // Starting below zero lets even a part of zero volume be chosen, so `biggest` is set for
        // an ordinary list with at least one part. The comparison is strict, so the first of two
        // equal parts wins. For example, 0.1 x 0.1 x 0.1 (0.001) beats 0.2 x 0.2 x 0.02 (0.0008).
        float biggestVolume = -1.0f;
        for (const Json& part : List(look, "parts")) {
          glm::vec3 s = Vec3(part, "size", glm::vec3(0.05f));
          if (s.x * s.y * s.z > biggestVolume) biggestVolume = s.x * s.y * s.z, biggest = &part;
        }
        eng::Color farColor =
            ColorOf(*biggest, state, ColorOf(*biggest, "color", ColorOf(look, state, ColorOf(defaults, state))));
        eng::GameObject& far =
            PrimitivePart(_scene, go.transform(), "Far", eng::PrimitiveShapeFromName(Text(*biggest, "shape", "Box")),
                          farColor, center, size);
        auto* farMesh = far.GetComponent<eng::MeshRenderer>();
        farMesh->surface = eng::SurfaceFromName(Text(*biggest, "surface"));
        farMesh->transparent = farColor.a < 1.0f;
        farMesh->drawnFrom = detailDistance;
        go.SetActive(shown);
        return go;
      };
      // built_look dereferences the biggest part, so it may be called only with a list that is not
      // empty; this test ensures that. In both branches the raw look starts shown and the cooked
      // one hidden.
      if (!List(look, "parts").empty()) {
        manage.frozenItem = &built_look("Frozen", "raw", true);
        manage.cookedItem = &built_look("Cooked", "cooked", false);
      } else {
        manage.frozenItem = &look_part("Frozen", ColorOf(look, "raw", ColorOf(defaults, "raw")), size, true);
        manage.cookedItem = &look_part("Cooked", ColorOf(look, "cooked", ColorOf(defaults, "cooked")), size, false);
      }
      // Grown by 15 percent about the same centre so that it encloses the food: 0.1 becomes 0.115.
      manage.cover = &look_part("Cover", ColorOf(look, "cover", ColorOf(defaults, "cover")), size * 1.15f, false);
      // The child takes its name from ItemManage's constant, so the two agree on it. Being a
      // separate object, it can be switched on and off without touching the looks.
      eng::GameObject& collider = _scene.CreateGameObject(ItemManage::ColliderChildName, &item.transform());
      Collider(collider, center, size, true);
      collider.SetTag("Item");
      collider.SetActive(false);
      auto& outline = item.AddComponent<eng::Outline>();
      manage.currentHighlighter = &outline;
      // Later steps find the template by this name when they fill slots.
      _itemTemplates[name] = &manage;
    }
  }

  // The slot of a holder for the given foods, all laid out on one set of points.
  StorageData Slot(int index, PointsRename* points, const std::vector<std::string>& foods) {
    // Each food gets its own entry, but all entries point at the same set of points. A food
    // without a template keeps its entry and merely has no prefab set. `points` may be null, as
    // for a box whose layout has no slot.
    StorageData slot;
    slot.index = index;
    for (const std::string& food : foods) {
      PointsProperties p;
      p.itemName = food;
      p.currentItemPoints = points;
      auto it = _itemTemplates.find(food);
      if (it != _itemTemplates.end()) p.objectPrefab = it->second;
      slot.pointsPropertiesList.push_back(std::move(p));
    }
    return slot;
  }

  // Warns when a slot cannot take the largest box of a food it accepts.
  void CheckCapacity(const std::string& where, const StorageData& slot) {
    // Only foods that the slot lists are compared. A box of 16 against a capacity of 12 logs a
    // warning, and the template is built and registered all the same.
    for (const auto& row : _catalogue.Items()) {
      if (row.itemType != "Food") continue;
      bool accepted = std::any_of(slot.pointsPropertiesList.begin(), slot.pointsPropertiesList.end(),
                                  [&](const PointsProperties& p) { return p.itemName == row.itemName; });
      if (accepted && slot.GetMaximumCapacity(row.itemName) < row.noOfItems)
        eng::Log::Warning(fmt::format("{} has {} places for {}, but one box holds {}.", where,
                                      slot.GetMaximumCapacity(row.itemName), row.itemName, row.noOfItems));
    }
  }

  // The normal look, the ghosts and the solid box of a piece that can be moved.
  void Looks(eng::GameObject& root, const Json& spec, ItemsHolder& holder) {
    // Shared by machines and furniture. The root keeps its scale, and the visible parts go under
    // "Model" so that the whole normal look can be swapped for a ghost at once.
    eng::GameObject& model = _scene.CreateGameObject("Model", &root.transform());
    for (const Json& part : List(spec, "parts")) Part(_scene, model.transform(), part);
    const Json& c = Section(spec, "collider");
    // By default a box one unit high with its centre at 0.5, which therefore reaches from the
    // piece's base up to 1.
    glm::vec3 center = Vec3(c, "center", glm::vec3(0.0f, 0.5f, 0.0f));
    glm::vec3 size = Vec3(c, "size", glm::vec3(1.0f));
    Collider(root, center, size, false);
    holder.defaultObject = &model;
    holder.greenTransparentObject = &Ghost(_scene, root.transform(), "GreenGhost", {0, 1, 0, 0.4f}, center, size);
    holder.redTransparentObject = &Ghost(_scene, root.transform(), "RedGhost", {1, 0, 0, 0.4f}, center, size);
    // The cross hangs under the red ghost, so it can be seen only while that ghost is active.
    holder.redPatternObject = &GhostCross(_scene, *holder.redTransparentObject);
    // A piece without an "area" in the layout ends up as IgnoreObject, through AreaOf.
    holder.areaState = AreaOf(Text(spec, "area"));
  }

  void BuildBoxes() {
    BoxType group;
    std::vector<std::string> foods;
    // Any food may arrive in any food box, so the full list of template names is gathered once for
    // all boxes. It comes out in the map's sorted order.
    for (const auto& [name, item] : _itemTemplates) foods.push_back(name);
    for (const Json& spec : List(_layout, "boxes")) {
      std::string kind = Text(spec, "typeOfObject");
      // An entry without a kind could not be looked up later, so it is passed over without a
      // message.
      if (kind.empty()) continue;
      eng::GameObject& box = _scene.CreateTemplate(kind);
      box.SetTag("Box");
      eng::GameObject& model = _scene.CreateGameObject("Model", &box.transform());
      for (const Json& part : List(spec, "parts")) Part(_scene, model.transform(), part);
      const Json& c = Section(spec, "collider");
      Collider(box, Vec3(c, "center"), Vec3(c, "size", glm::vec3(0.5f)), false);
      eng::GameObject& items = _scene.CreateGameObject("Items", &box.transform());

      auto& handler = box.AddComponent<BoxInteractionHandler>();
      // A box arrives closed: its lid is on and the food inside is not seen.
      // What only the open box shows (its plain body, where the shut one is a
      // taped body drawn as one mesh) waits until it is opened.
      auto look = [&](const char* key, const char* name, bool shown) -> eng::GameObject* {
        // Without such parts no empty group is made, and the handler's pointer is null.
        if (List(spec, key).empty()) return nullptr;
        eng::GameObject& group = _scene.CreateGameObject(name, &box.transform());
        for (const Json& part : List(spec, key)) Part(_scene, group.transform(), part);
        group.SetActive(shown);
        return &group;
      };
      handler.lid = look("lid", "Lid", true);
      handler.openedLook = look("opened", "Opened", false);
      // Only a food box hides its contents at the start; the "Items" object of a furniture box
      // stays active.
      if (!Flag(spec, "furnitureBox")) items.SetActive(false);
      handler.isFurnitureBox = Flag(spec, "furnitureBox");
      handler.parent = &items;
      PointsRename* points = nullptr;
      if (spec.contains("slot")) {
        const Json& s = spec["slot"];
        eng::GameObject& slot = _scene.CreateGameObject(Text(s, "name", "Contents"), &box.transform());
        slot.transform().SetLocalPosition(Vec3(s, "position"));
        points = &Points(_scene, slot.transform(), Section(s, "grid"));
      }
      // Each box gets exactly one storage entry, with index 0. A furniture box's entry accepts no
      // foods, which is why the capacity check is skipped for it.
      handler.storageDataList.push_back(Slot(0, points, handler.isFurnitureBox ? std::vector<std::string>{} : foods));
      if (!handler.isFurnitureBox) CheckCapacity(kind, handler.storageDataList.front());
      // Delivered boxes appear a moment after they are made.
      box.SetActive(false);
      group.allBoxTypes.push_back({kind, &box});
    }
    // All box kinds go in as a single group, moved in once the loop has filled it.
    _wiring.spawnManager->boxTypes.push_back(std::move(group));
  }

  void BuildMachines() {
    // Loaded once and shared by all machines in the loop.
    const Json tuning = EquipmentSetup::LoadTuning();
    for (const Json& spec : List(_layout, "machines")) {
      std::string kind = Text(spec, "machineType");
      if (kind.empty()) continue;
      eng::GameObject& machine = _scene.CreateTemplate(kind);
      auto& holder = machine.AddComponent<ItemsHolder>();
      // Must come before the slots: it sets defaultObject, under which the slot boards are placed.
      Looks(machine, spec, holder);
      eng::GameObject& items = _scene.CreateGameObject("Items", &machine.transform());
      holder.itemParentObject = &items;

      auto& equipment = machine.AddComponent<EquipmentHandler>();
      holder.equipmentHandler = &equipment;
      equipment.parent = &items;
      equipment.isRack = Flag(spec, "rack");
      // A rack is never a cooking machine: with both flags set in the layout, "rack" wins.
      equipment.isCookingEquipment = Flag(spec, "cooking") && !equipment.isRack;
      // A name that does not parse leaves the handler's own default untouched.
      if (auto type = ParseEquipmentType(Text(spec, "selectedEquipment", "None"))) equipment.selectedEquipment = *type;
      equipment.nameOfMachine = Text(spec, "nameOfMachine");
      // The foods come from the catalogue table and not from the layout, and every slot of the
      // machine accepts the same list.
      std::vector<std::string> held = ItemCatalogueTable::ItemsHeldBy(kind);
      equipment.equipmentDetail.objectToAllowInStorage = held;
      // Foods without a template are left out, so allItems can be shorter than the list of allowed
      // names.
      for (const std::string& food : held)
        if (auto it = _itemTemplates.find(food); it != _itemTemplates.end()) equipment.allItems.emplace_back(it->second);

      int index = 0;
      for (const Json& s : List(spec, "slots")) {
        std::string slotName = Text(s, "name", fmt::format("slot{}", index));
        eng::GameObject& slot = _scene.CreateGameObject(slotName, &machine.transform());
        slot.transform().SetLocalPosition(Vec3(s, "position"));
        if (s.contains("board")) {
          // A copy, since the layout is read-only here. Its position is zeroed because the real
          // one is set after Part returns.
          Json board = s["board"];
          board["name"] = slotName + "Board";
          board["position"] = Json::array({0.0f, 0.0f, 0.0f});
          eng::GameObject& b = Part(_scene, holder.defaultObject->transform(), board);
          // The board goes under the normal look, so it disappears with it while a ghost is shown.
          // Its centre lies 0.015 below the slot: a slot at height 0.9 has its board at 0.885.
          b.transform().SetLocalPosition(Vec3(s, "position") - glm::vec3(0.0f, 0.015f, 0.0f));
        }
        glm::vec3 volume = Vec3(s, "volume", glm::vec3(0.5f));
        // The trigger rises from the slot's level: a height of 0.5 puts its centre at 0.25.
        Collider(slot, glm::vec3(0.0f, volume.y * 0.5f, 0.0f), volume, true);
        PointsRename& points = Points(_scene, slot.transform(), Section(s, "grid"));
        // The slot index equals its place in storageDataList, because both grow by one per slot.
        equipment.storageDataList.push_back(Slot(index, &points, held));
        CheckCapacity(kind + "/" + slotName, equipment.storageDataList.back());
        ++index;
      }
      // Called after the loop, so it works on a handler whose storages are already filled.
      EquipmentSetup::Apply(_scene, machine, equipment, kind, tuning);
      // The count is optional in the layout; if it is left out, the number of slots laid out is
      // used and no warning follows.
      int32_t storages = static_cast<int32_t>(Number(spec, "numberOfStorages", static_cast<float>(index)));
      if (storages != index)
        eng::Log::Warning(fmt::format("{} counts {} storages but lays out {} slots.", kind, storages, index));
      machine.SetActive(false);
      // The smaller number is registered, so there is never a storage without a slot: 4 counted
      // with 3 laid out gives 3, and 2 counted with 3 laid out gives 2.
      _wiring.spawnManager->machineTypes.push_back({kind, &machine, std::min(storages, index)});
    }
  }

  // Furniture shares the holder and looks of a machine but has no equipment handler and no slots.
  // Its volumes are children of the piece, so they move along with it.
  void BuildFurniture() {
    for (const Json& spec : List(_layout, "furniture")) {
      std::string kind = Text(spec, "objectType");
      if (kind.empty()) continue;
      eng::GameObject& piece = _scene.CreateTemplate(kind);
      auto& holder = piece.AddComponent<ItemsHolder>();
      Looks(piece, spec, holder);
      for (const Json& v : List(spec, "volumes"))
        Volume(_scene, &piece.transform(), Text(v, "name", "Volume"), Text(v, "tag", "Untagged"), Vec3(v, "center"),
               Vec3(v, "size", glm::vec3(1.0f)));
      piece.SetActive(false);
      _wiring.spawnManager->furnitureTypes.push_back({kind, &piece});
    }
  }

  // Every machine and decoration the player can order has a kind to unpack into.
  void CheckCatalogueHasKinds() {
    // These checks only log; a catalogue item without a kind does not stop the build.
    for (const auto& row : _catalogue.Items()) {
      if (row.itemType == "Equipment" && !_wiring.spawnManager->GetMachineType(row.itemName))
        eng::Log::Warning("The shop layout has no machine for catalogue item " + row.itemName + ".");
      if (row.itemType == "Decorations" && !_wiring.spawnManager->GetFurnitureObject(row.itemName))
        eng::Log::Warning("The shop layout has no furniture for catalogue item " + row.itemName + ".");
    }
  }

  void PlaceStartingPoints() {
    eng::Transform& parent = _scene.CreateGameObject("StartingPoints", _shop).transform();
    ObjectsSpawnManager& m = *_wiring.spawnManager;
    // Pairs each layout key with the spawn manager's reference it fills, so a new starting point
    // needs just one more row here.
    const std::pair<const char*, eng::Ref<eng::GameObject>*> points[] = {
        {"startingPositionOfMachine", &m.startingPositionOfMachine},
        {"startingPositionOfItemShelf", &m.startingPositionOfItemShelf},
        {"startingPositionOfCashCounter", &m.startingPositionOfCashCounter},
        {"startingPositionOfOrderCounter", &m.startingPositionOfOrderCounter},
        {"startingPositionOfDustbin1", &m.startingPositionOfDustbin1},
        {"startingPositionOfDustbin2", &m.startingPositionOfDustbin2},
        {"startingPositionOfFoodBox", &m.startingPositionOfFoodBox},
    };
    const Json& spec = Section(_layout, "spawnPoints");
    for (const auto& [key, ref] : points) {
      // A missing point leaves its reference as it was, and the remaining points are still placed.
      if (!spec.is_object() || !spec.contains(key)) {
        eng::Log::Warning(std::string("The shop layout has no ") + key + ".");
        continue;
      }
      std::string name = key;
      // Raises the first letter for the object's name: "startingPositionOfMachine" becomes
      // "StartingPositionOfMachine". The arithmetic needs a lower-case letter, which all keys in
      // the table have.
      name[0] = static_cast<char>(name[0] - 'a' + 'A');
      eng::GameObject& point = _scene.CreateGameObject(name, &parent);
      point.transform().SetPosition(Vec3(spec[key], "position"));
      point.transform().SetRotation(Yaw(Number(spec[key], "yaw", 0.0f)));
      *ref = &point;
    }
    m.furnitureParent = &_scene.CreateGameObject("Furniture", _shop);
  }

  void PlacePlayer() {
    const Json& p = Section(_layout, "player");
    // Without a player the whole step is skipped: no camera is made and the furniture spawn point
    // stays where it was.
    if (eng::GameObject* player = _wiring.player) {
      player->transform().SetPosition(Vec3(p, "position"));
      player->transform().SetRotation(Yaw(Number(p, "yaw", 0.0f)));
      eng::GameObject& eye = _scene.CreateGameObject("PlayerCamera", &player->transform());
      eye.transform().SetLocalPosition({0.0f, Number(p, "eyeHeight", 1.6f), 0.0f});
      eye.AddComponent<eng::Camera>();
      if (eng::GameObject* point = _wiring.furnitureSpawnPoint) {
        const Json& f = Section(_layout, "furnitureSpawnPoint");
        // Becomes a child of the player, so the spot for new furniture moves and turns with the
        // player. The local position and rotation are then set outright; by default the point is 2
        // units along the player's z axis.
        point->transform().SetParent(&player->transform(), false);
        point->transform().SetLocalPosition(Vec3(f, "localPosition", glm::vec3(0.0f, 0.0f, 2.0f)));
        // glm takes w first, so this is the identity: the point faces the way the player does.
        point->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      }
    }
  }

  // Where ordered boxes arrive: on the pavement outside the shop door.
  void PlaceDeliveryPoint() {
    eng::GameObject* point = _wiring.deliveryPoint;
    // The delivery point is optional in the wiring; without one there is nothing to place.
    if (!point) return;
    const Json& d = Section(_layout, "deliveryPoint");
    // Only a warning: the fallback position below is used, and the point still ends up in a
    // defined place.
    if (!d.is_object() || !d.contains("position")) eng::Log::Warning("The shop layout has no deliveryPoint.");
    point->transform().SetPosition(Vec3(d, "position", glm::vec3(-1.6f, 0.05f, -4.7f)));
    point->transform().SetRotation(Yaw(Number(d, "yaw", 0.0f)));
  }

  eng::Scene& _scene;
  const ShopWiring& _wiring;
  const Json& _layout;
  const ItemWrapper& _catalogue;
  // Null until Run creates the "Shop" object, the parent of the groups made by the other steps.
  eng::Transform* _shop = nullptr;
  // Plain pointers to components on the scene's templates; the map does not own them.
  std::map<std::string, ItemManage*> _itemTemplates;
};

// Returns nothing, with a logged reason, both when the text is not found and when it does not
// parse.
std::optional<Json> LoadResource(const std::string& name) {
  auto text = eng::Resources::LoadText(name);
  if (!text) {
    eng::Log::Warning("Resource '" + name + "' not found; the shop is not built.");
    return std::nullopt;
  }
  auto parsed = eng::ParseJson(*text);
  if (!parsed) {
    eng::Log::Warning("Resource '" + name + "' is not valid JSON; the shop is not built.");
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

bool ShopBuilder::Build(eng::Scene& scene, const ShopWiring& wiring) {
  auto layout = LoadResource(LayoutResource);
  auto catalogue = LoadResource(CatalogueResource);
  // Tested only after both loads, so if both resources are bad, one run logs both.
  if (!layout || !catalogue) return false;
  return Build(scene, wiring, *layout, *catalogue);
}

bool ShopBuilder::Build(eng::Scene& scene, const ShopWiring& wiring, const eng::Json& layout,
                        const eng::Json& catalogue) {
  // Builder uses the spawn manager without checking it, so a null one has to be turned away here,
  // before any object is created.
  if (!wiring.spawnManager || !layout.is_object()) {
    eng::Log::Warning("The shop layout is not an object; the shop is not built.");
    return false;
  }
  auto items = ItemWrapper::FromJson(catalogue);
  if (!items) {
    eng::Log::Warning("The item catalogue does not read; the shop is built without it.");
    // With an empty catalogue the built-in foods still get their templates, while the checks that
    // walk the catalogue rows find nothing to compare.
    items = ItemWrapper{};
  }
  Builder(scene, wiring, layout, *items).Run();
  return true;
}

}  // namespace game
