#pragma once
// A small world for the storage and equipment tests: holders built by hand
// with slots, point sets and item templates the way the shop builder lays
// them out, a reachable (never started) game manager, a recording audio
// device and a recorder of the tutorial notifications.
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "game/audio/SoundController.h"
#include "game/core/EventManager.h"
#include "game/core/ItemManage.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/equipment/PointsRename.h"
#include "game/equipment/StorageHandler.h"
#include "game/scene/ClassWideState.h"
#include "tests/game/core/CoreWorld.h"

namespace testing_support {

// The tutorial notifications, as "task<index>/<pointer>" and "next".
struct TutorialRecorder {
  std::vector<std::string> log;
  void Task(int32_t index, game::CurrentTutorialToHide pointer) {
    log.push_back("task" + std::to_string(index) + "/" + std::to_string(static_cast<int>(pointer)));
  }
  void Next() { log.push_back("next"); }
};

class EquipmentWorldTest : public CoreWorldTest {
 protected:
  void SetUp() override {
    CoreWorldTest::SetUp();
    audio = std::make_shared<eng::RecordingAudioBackend>();
    eng::Audio::SetBackend(audio);
    // The sounds the machines play, with effects switched on as at a first start.
    eng::GameObject& soundObject = scene().CreateGameObject("SoundController");
    soundObject.SetActive(false);
    auto& sound = soundObject.AddComponent<game::SoundController>();
    for (const char* name : {"Button", "BoxPick", "CheckoutAlert"}) sound.soundEntries.push_back({name, name});
    soundObject.SetActive(true);
    sound.Initialize();
    manager->soundController = &sound;
    game::EventManager::OnCompleteTutorialTask.Add(&tutorial, &TutorialRecorder::Task);
    game::EventManager::OnTaskCompleteShowNextTutorial.Add(&tutorial, &TutorialRecorder::Next);
  }
  void TearDown() override {
    eng::Audio::SetBackend(nullptr);
    CoreWorldTest::TearDown();
    game::ResetClassWideState();  // this world is built by hand, without the scenes' own reset
  }

  // An item template of the kind: raw, cooked and cover looks as children.
  game::ItemManage& Template(const std::string& name) {
    eng::GameObject& go = scene().CreateTemplate(name);
    auto& item = go.AddComponent<game::ItemManage>();
    item.itemName = name;
    item.frozenItem = &Child("Frozen", go);
    item.cookedItem = &Child("Cooked", go);
    item.cover = &Child("Cover", go);
    item.cookedItem->SetActive(false);
    item.cover->SetActive(false);
    return item;
  }
  // A live item of the kind at the origin.
  game::ItemManage& Item(const std::string& name) {
    return *scene().Instantiate(Template(name).gameObject()).GetComponent<game::ItemManage>();
  }

  // Adds a slot to the holder whose points are the children of a new slot
  // object: `points` of them, 0.2 apart along x, for every kind given.
  game::PointsRename& AddSlot(game::StorageHandler& holder, int points, const std::vector<std::string>& kinds,
                              glm::vec3 at = glm::vec3(0.0f)) {
    eng::GameObject& slot =
        Child("slot" + std::to_string(holder.storageDataList.size()), holder.gameObject());
    slot.transform().SetLocalPosition(at);
    eng::GameObject& container = Child("Points", slot);
    for (int i = 0; i < points; ++i)
      Child("Point", container).transform().SetLocalPosition({0.2f * static_cast<float>(i), 0.0f, 0.0f});
    auto& set = container.AddComponent<game::PointsRename>();
    set.RenamePoints();
    game::StorageData data;
    data.index = static_cast<int32_t>(holder.storageDataList.size());
    for (const std::string& kind : kinds) {
      game::PointsProperties p;
      p.itemName = kind;
      p.currentItemPoints = &set;
      data.pointsPropertiesList.push_back(std::move(p));
    }
    holder.storageDataList.push_back(std::move(data));
    return set;
  }

  // A holder of type T on a new object, with an "Items" child as its parent.
  template <class T>
  T& Holder(const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
    eng::GameObject& go = scene().CreateGameObject(name);
    go.transform().SetPosition(at);
    auto& holder = go.AddComponent<T>();
    holder.parent = &Child("Items", go);
    return holder;
  }

  // A cooking machine of one slot for `name` ("Fryer", "Grill", "Oven"),
  // with `points` places for each food it takes, its row and its label.
  game::EquipmentHandler& Machine(const std::string& name, const std::vector<std::string>& foods, int points = 12) {
    auto& machine = Holder<game::EquipmentHandler>(name);
    machine.isCookingEquipment = true;
    machine.nameOfMachine = name;
    AddSlot(machine, points, foods);
    machine.equipmentDetail.itemProperties.push_back(std::make_shared<game::ItemProperties>());
    machine.equipmentDetail.objectToAllowInStorage = foods;
    machine.timerText = &Child("TimerText", machine.gameObject()).AddComponent<eng::WorldLabel>();
    return machine;
  }

  // Puts n items of the kind on the equipment's slot as the place button
  // does: next free point, store, rewrite the row.
  void Fill(game::EquipmentHandler& equipment, const std::string& kind, int n, int32_t slot = 0,
            const std::string& storageType = "Fryer") {
    game::ItemProperties arriving;
    arriving.AssignItemPropertyValues("Food", kind, storageType, 1.5f, 8, 0);
    for (int i = 0; i < n; ++i) {
      game::PointData* point = equipment.GetCurrentPointData(slot, kind);
      ASSERT_NE(point, nullptr) << "no free point for item " << i;
      game::ItemManage& item = Item(kind);
      item.transform().SetPosition(point->currentPoint().position());
      item.AssignCurrentEquipment(&equipment, point);
      equipment.AssignDetailsAddItems(arriving, &item);
    }
  }

  std::vector<std::string> Played() const { return audio->played(); }

  std::shared_ptr<eng::RecordingAudioBackend> audio;
  TutorialRecorder tutorial;
};

}  // namespace testing_support
