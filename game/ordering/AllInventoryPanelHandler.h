#pragma once
// AllInventoryPanelHandler: the top-level pages of the order computer: the
// shop (catalogue and cart), the licences and the hiring page. Pressing a
// page's plain face switches the shown page off and the chosen one on, and
// plays "Button". At start the shop page is taken as the shown one as it
// was built; nothing is switched then.
//
// Pressable names: "Page_Shop", "Page_Licences", "Page_Hiring".
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/core/PanelProperties.h"

namespace game {

class AllInventoryPanelHandler : public eng::Component {
 public:
  enum Page { Shop, Licences, Hiring, PageCount };

  PanelProperties shopPanelProperty, licensePanelProperty, hiringPanelProperty;

  PanelProperties& Properties(Page page);
  const PanelProperties& Properties(Page page) const;
  // Shows the chosen page in place of the current one.
  void SwitchTo(Page page);
  // The shown page; none before start.
  const PanelProperties* CurrentActivePanel() const;

  void Start() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  int _currentActivePanel = -1;  // a Page, or -1 before start and before any switch
};

}  // namespace game
