#pragma once
// RefAs: the object behind a handle, seen through an interface it implements.
// It needs no complete type for T, so a lower layer can keep a handle to a
// higher layer's class (forward-declared) and still call it through an
// interface of its own. Null when the handle is empty or the object does not
// implement the interface.
#include <memory>

#include "engine/Object.h"

namespace game {

template <class I, class T>
I* RefAs(const eng::Ref<T>& ref) {
  std::shared_ptr<const eng::Object> target = ref.weak().lock();
  return target ? dynamic_cast<I*>(const_cast<eng::Object*>(target.get())) : nullptr;
}

}  // namespace game
