#pragma once
// PanelProperties: one tab of a tabbed screen: its plain face (shown while
// the tab is not selected, and pressed to select it), its highlighted face
// and its page. Tabbed screens switch every tab with OnOffPanel.
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class PanelProperties {
 public:
  eng::Ref<eng::GameObject> disableButton;  // plain face
  eng::Ref<eng::GameObject> enableButton;   // highlighted face
  eng::Ref<eng::GameObject> currentPanel;   // the tab's page

  eng::GameObject* DisableButton() const { return disableButton.get(); }

  // isOn: highlighted face and page shown, plain face hidden; off: the reverse.
  void OnOffPanel(bool isOn) const;
};

}  // namespace game
