/*
 * Checks how a scene finds its components by exact type, base class or plain interface, and which
 * of them each kind of lookup leaves out. Components carry names, so a result can be compared as a
 * list of strings that shows both content and order. The later tests change the scene during a
 * walk and follow the list of moved transforms, which must not keep one whose object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

class Named : public eng::Component {
 public:
  explicit Named(std::string n = "") : name(std::move(n)) {}
  std::string name;
  bool WantsUpdate() const override { return false; }
};
class Shape : public Named {
 public:
  using Named::Named;
};
class Round : public Shape {
 public:
  using Shape::Shape;
};
class Square : public Shape {
 public:
  using Shape::Shape;
};
class Other : public eng::Component {};

// A non-component interface some components also carry.
class Drawable {
 public:
  // Makes the interface polymorphic, which dynamic_cast needs to get from a Drawable pointer
  // across to the Named part of the same object.
  virtual ~Drawable() = default;
};
class Lamp : public Named, public Drawable {
 public:
  using Named::Named;
};

// Works for any pointer type whose objects are also Named. The cast result is used unchecked, so a
// list holding an Other must not be passed in.
template <class T>
std::vector<std::string> Names(const std::vector<T*>& v) {
  std::vector<std::string> out;
  for (T* t : v) out.push_back(dynamic_cast<Named*>(t)->name);
  return out;
}

using V = std::vector<std::string>;

class TypeRegistryTest : public testing_support::WorldTest {
 protected:
  // Gives the object and its component the same name. T must be constructible from a string, as
  // the Named family is.
  template <class T>
  T& Make(const std::string& name, eng::Transform* parent = nullptr) {
    return scene().CreateGameObject(name, parent).AddComponent<T>(name);
  }
};

TEST_F(TypeRegistryTest, LookupsByBaseOrExactTypeKeepCreationOrderAcrossTypes) {
  Make<Round>("r1");
  Make<Square>("s1");
  Make<Lamp>("l1");
  Make<Round>("r2");
  scene().CreateGameObject("o").AddComponent<Other>();

  EXPECT_EQ(Names(scene().FindObjectsOfType<Shape>()), (V{"r1", "s1", "r2"}));
  EXPECT_EQ(Names(scene().FindObjectsOfType<Named>()), (V{"r1", "s1", "l1", "r2"}));
  EXPECT_EQ(Names(scene().FindObjectsOfType<Round>()), (V{"r1", "r2"}));
  EXPECT_EQ(Names(scene().Registry<Shape>()), (V{"r1", "s1", "r2"}));
  // Drawable is not a component type, so the lookup has to test the objects themselves: Lamp is
  // the one class here that carries it.
  EXPECT_EQ(Names(scene().FindObjectsOfType<Drawable>()), (V{"l1"}));
  EXPECT_EQ(dynamic_cast<Named*>(scene().FindObjectOfType<Shape>())->name, "r1");
  EXPECT_EQ(scene().FindObjectsOfType<Other>().size(), 1u);

  // A type that first appears after a question was asked is found by the next one.
  Make<Square>("s2");
  // A class local to the test, so the scene meets the type for the first time below, after
  // questions about Shape have already been answered.
  class Late : public Shape {
   public:
    using Shape::Shape;
  };
  Make<Late>("late");
  EXPECT_EQ(Names(scene().FindObjectsOfType<Shape>()), (V{"r1", "s1", "r2", "s2", "late"}));
}

TEST_F(TypeRegistryTest, ActiveEnabledAndDestroyedComponentsAreTold) {
  auto& parent = scene().CreateGameObject("parent");
  Make<Round>("under", &parent.transform());
  auto& off = Make<Round>("off");
  auto& dying = Make<Round>("dying");
  Make<Round>("kept");
  off.SetEnabled(false);
  parent.SetActive(false);
  // Only marked so far, yet the lookups below already leave it out, before the sweep.
  scene().Destroy(dying.gameObject());

  // Objects active in the hierarchy, whatever the component's own switch.
  EXPECT_EQ(Names(scene().FindObjectsOfType<Round>()), (V{"off", "kept"}));
  // Passing true adds the component under the inactive parent, but still not the destroyed one.
  EXPECT_EQ(Names(scene().FindObjectsOfType<Round>(true)), (V{"under", "off", "kept"}));
  EXPECT_EQ(dynamic_cast<Named*>(scene().FindObjectOfType<Shape>())->name, "off");
  // What is drawn: active and enabled only.
  V seen;
  scene().ForEach<Shape>([&](Shape& s) { seen.push_back(s.name); });
  EXPECT_EQ(seen, (V{"kept"}));

  Step();  // the sweep frees the destroyed one
  parent.SetActive(true);
  off.SetEnabled(true);
  EXPECT_EQ(Names(scene().Registry<Round>()), (V{"under", "off", "kept"}));
  // Destroys the component alone, where the earlier call took a whole object.
  scene().Destroy(off);
  Step();
  EXPECT_EQ(Names(scene().FindObjectsOfType<Round>(true)), (V{"under", "kept"}));

  // Everything of a type gone, then back: the list is found again.
  for (Round* r : scene().FindObjectsOfType<Round>(true)) scene().Destroy(r->gameObject());
  Step();
  EXPECT_EQ(scene().FindObjectOfType<Round>(true), nullptr);
  Make<Round>("again");
  EXPECT_EQ(Names(scene().FindObjectsOfType<Shape>()), (V{"again"}));
}

TEST_F(TypeRegistryTest, AWalkMayChangeTheSceneAndVisitsOnlyWhatWasThere) {
  auto& a = Make<Square>("a");
  auto& b = Make<Square>("b");
  Make<Square>("c");
  V seen;
  scene().ForEach<Square>([&](Square& s) {
    seen.push_back(s.name);
    if (&s == &a) {
      // Switched off before the walk gets to it, so b is skipped, while the component added next
      // is not visited in this walk.
      b.SetEnabled(false);
      Make<Square>("added");
    }
  });
  EXPECT_EQ(seen, (V{"a", "c"}));
}

TEST_F(TypeRegistryTest, MovedTransformsAreToldOnceAndNotAfterTheirObjectGoes) {
  auto& a = scene().CreateGameObject("a");
  auto& b = scene().CreateGameObject("b");
  auto& c = scene().CreateGameObject("c", &a.transform());
  std::vector<eng::Transform*> moved;
  // Taking also empties the scene's list, so this clears the ground for the moves below.
  scene().TakeMovedTransforms(moved);
  EXPECT_TRUE(moved.empty()) << "made, not moved";

  b.transform().SetPosition({1, 0, 0});
  a.transform().SetLocalScale({2, 2, 2});
  // The second change to b adds no second entry: it keeps the place of its first move, ahead of a.
  b.transform().SetLocalEulerAngles({0, 90, 0});
  c.transform().SetParent(nullptr);
  scene().TakeMovedTransforms(moved);
  EXPECT_EQ(moved, (std::vector<eng::Transform*>{&b.transform(), &a.transform(), &c.transform()}));
  // The vector still holds three entries from the last call, so finding it empty shows that taking
  // replaces the content and does not append.
  scene().TakeMovedTransforms(moved);
  EXPECT_TRUE(moved.empty());

  c.transform().SetLocalPosition({0, 1, 0});
  a.transform().SetRotation(glm::quat(1, 0, 0, 0));
  scene().Destroy(c);
  // Frees c while its move is still waiting to be taken. A pointer left in the list would then
  // dangle.
  scene().Sweep();
  scene().TakeMovedTransforms(moved);
  EXPECT_EQ(moved, (std::vector<eng::Transform*>{&a.transform()}));
}

}  // namespace
