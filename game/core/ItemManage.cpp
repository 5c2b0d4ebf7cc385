/*
 * Carries an item's name, price and shelf, switches its cover and highlight, and rings it up on
 * the cash counter.
 */
#include "game/core/ItemManage.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/ICashRegister.h"
#include "game/core/RefAs.h"

namespace game {

namespace {
void SetShown(const eng::Ref<eng::GameObject>& part, bool shown) {
  if (eng::GameObject* go = part.get()) go->SetActive(shown);
}
}  // namespace

void ItemManage::Awake() {
  // Without such a child the handle stays empty, and highlighting then affects the outline alone.
  if (eng::Transform* box = transform().Find(ColliderChildName)) _collider = &box->gameObject();
}

void ItemManage::RemapReferences(const eng::CloneMap& map) {
  // A new handle to an object inside the cloned tree needs a line here, or the copy would keep the
  // original's object.
  map.Remap(currentPlacePositionData);
  map.Remap(cover);
  map.Remap(cookedItem);
  map.Remap(frozenItem);
  map.Remap(currentHighlighter);
  map.Remap(_currentEquipment);
  map.Remap(_collider);
}

// Slot 5 gives shelf 1; a number outside 0 to 7 leaves the earlier shelf unchanged.
void ItemManage::AssignShelfNumber(int32_t number) {
  // A rack's slots 4..7 are the same four shelf heights as 0..3.
  if (number >= 0 && number <= 7) shelfNumber = number % 4;
}

void ItemManage::AssignItemData(std::string name, float price) {
  itemName = std::move(name);
  itemPrice = price;
}

void ItemManage::ActiveCover(bool flag) { SetShown(cover, flag); }

void ItemManage::ActiveHighLight(bool flag) {
  if (eng::Outline* outline = currentHighlighter.get()) outline->highlighted = flag;
  SetShown(_collider, flag);
}

void ItemManage::ShowItemOnScreen() {
  // The counter is fetched from the game manager only while the kept handle yields no register.
  if (!RefAs<ICashRegister>(_cashCounterHandler))
    if (GameManager* gm = GameManager::instance.get()) _cashCounterHandler = gm->cashCounterHandler;
  if (ICashRegister* counter = RefAs<ICashRegister>(_cashCounterHandler))
    counter->CheckAndShowPaymentScreen(itemName, itemPrice);
  else
    eng::Log::Warning("ItemManage: no cash counter to ring the item up on.");
  // Set even when no counter was found.
  isMoving = true;
}

}  // namespace game
