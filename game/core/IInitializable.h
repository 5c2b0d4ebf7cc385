#pragma once
// IInitializable: a component that the initialisation registry starts in a
// fixed order once the main scene has started.

namespace game {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

}  // namespace game
