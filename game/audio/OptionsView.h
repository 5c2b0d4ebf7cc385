#pragma once
// OptionsView: the helper and accessibility switches on the settings panel,
// one button each ("Option_<key>"), labelled with the option and its state.
// A press flips the switch (text scale steps 100, 125 ... 200 and back to 100)
// and stores it at once; see game/core/PlayerOptions.h for what each does.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Settings.h"
#include "engine/UI.h"

namespace game {

class OptionsView : public eng::Component {
 public:
  struct Option {
    std::string key;    // the settings key (PlayerOptions)
    std::string title;  // e.g. "Change helper"
    eng::Ref<eng::Button> button;
  };
  std::vector<Option> options;

  // Acts on the named option as its button does; unknown keys do nothing.
  void Press(const std::string& key);
  // Rewrites every label from the stored values.
  void Refresh();
  static std::string LabelFor(const eng::SettingsStore& s, const std::string& key, const std::string& title);

  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
