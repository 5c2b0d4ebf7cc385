/*
 * Switches the order computer between its pages, keeping one index as the record of which is
 * shown. Start connects each page's plain face to SwitchTo, which turns the old page off, the new
 * one on, and then updates the index.
 */
#include "game/ordering/AllInventoryPanelHandler.h"

#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/audio/SoundController.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

// One body serves both Properties overloads: Self is deduced as const or not, and the returned
// reference follows it.
template <class Self>
auto& PropertiesOf(Self& self, AllInventoryPanelHandler::Page page) {
  if (page == AllInventoryPanelHandler::Licences) return self.licensePanelProperty;
  if (page == AllInventoryPanelHandler::Hiring) return self.hiringPanelProperty;
  return self.shopPanelProperty;
}

}  // namespace

PanelProperties& AllInventoryPanelHandler::Properties(Page page) { return PropertiesOf(*this, page); }
const PanelProperties& AllInventoryPanelHandler::Properties(Page page) const { return PropertiesOf(*this, page); }

const PanelProperties* AllInventoryPanelHandler::CurrentActivePanel() const {
  if (_currentActivePanel < 0) return nullptr;
  return &Properties(static_cast<Page>(_currentActivePanel));
}

void AllInventoryPanelHandler::SwitchTo(Page page) {
  // Before start the shop page is the one shown, as it was built.
  if (_currentActivePanel < 0) _currentActivePanel = Shop;
  // Off comes before on, so choosing the page already shown leaves it on.
  Properties(static_cast<Page>(_currentActivePanel)).OnOffPanel(false);
  Properties(page).OnOffPanel(true);
  _currentActivePanel = page;
  GameManager* gm = GameManager::instance.get();
  if (auto* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound("Button");
}

void AllInventoryPanelHandler::Start() {
  // A switch in the frame the computer first opened has already chosen the page.
  if (_currentActivePanel < 0) _currentActivePanel = Shop;
  for (int i = 0; i < PageCount; ++i) {
    eng::GameObject* face = Properties(static_cast<Page>(i)).DisableButton();
    auto* button = face ? face->GetComponent<eng::Button>() : nullptr;
    // A page with no face or no button is skipped; SwitchTo can still show it from code.
    if (!button) continue;
    // The listener holds a Ref and checks it at each press, so it does nothing once the handler is
    // gone. The page is captured by value because i changes with the loop.
    button->AddListener([self = eng::Ref<AllInventoryPanelHandler>(this), page = static_cast<Page>(i)] {
      if (AllInventoryPanelHandler* s = self.get()) s->SwitchTo(page);
    });
  }
}

void AllInventoryPanelHandler::RemapReferences(const eng::CloneMap& map) {
  // Each page's three references go through the clone map, so a cloned computer can switch its own
  // pages rather than those of its source.
  for (PanelProperties* p : {&shopPanelProperty, &licensePanelProperty, &hiringPanelProperty}) {
    map.Remap(p->disableButton); map.Remap(p->enableButton); map.Remap(p->currentPanel);
  }
}

}  // namespace game
