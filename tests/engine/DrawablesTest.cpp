#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "support/TestWorld.h"

namespace {

const std::vector<eng::MeshRenderer*>& Listed(eng::Scene& s, eng::MeshRenderer*) { return s.drawables().meshes.items(); }
const std::vector<eng::Outline*>& Listed(eng::Scene& s, eng::Outline*) { return s.drawables().outlines.items(); }
const std::vector<eng::WorldLabel*>& Listed(eng::Scene& s, eng::WorldLabel*) { return s.drawables().labels.items(); }
const std::vector<eng::UIElement*>& Listed(eng::Scene& s, eng::UIElement*) { return s.drawables().widgets.items(); }

template <class T>
class DrawablesTest : public testing_support::WorldTest {
 protected:
  // The listed components of this kind, as the kind the scene lists them by.
  template <class Base>
  std::vector<Base*> ListedAs(Base* kind) {
    return Listed(scene(), kind);
  }
  auto List() {
    if constexpr (std::is_base_of_v<eng::UIElement, T>)
      return ListedAs(static_cast<eng::UIElement*>(nullptr));
    else
      return ListedAs(static_cast<T*>(nullptr));
  }
  template <class... C>
  auto Want(C*... c) {
    return decltype(List()){c...};
  }
};

using Kinds = ::testing::Types<eng::MeshRenderer, eng::Outline, eng::WorldLabel, eng::Button, eng::Text>;
TYPED_TEST_SUITE(DrawablesTest, Kinds);

// Every kind the desktop client draws is listed exactly while it is enabled
// and active, in creation order, without the renderer looking through the scene.
TYPED_TEST(DrawablesTest, ListedWhileEnabledAndActiveInCreationOrder) {
  eng::Scene& s = this->scene();
  auto& a = s.CreateGameObject("A").template AddComponent<TypeParam>();
  eng::GameObject& parent = s.CreateGameObject("Parent");
  auto& b = s.CreateGameObject("B", &parent.transform()).template AddComponent<TypeParam>();
  EXPECT_EQ(this->List(), this->Want(&a, &b));

  a.SetEnabled(false);
  EXPECT_EQ(this->List(), this->Want(&b));
  a.SetEnabled(true);
  EXPECT_EQ(this->List(), this->Want(&a, &b)) << "back in creation order, not in order of enabling";
  parent.SetActive(false);
  EXPECT_EQ(this->List(), this->Want(&a)) << "an inactive parent hides its children";

  // Templates never show; their copies do, and so does a parent switched back on.
  eng::GameObject& kept = s.CreateTemplate("Kept");
  kept.template AddComponent<TypeParam>();
  EXPECT_EQ(this->List(), this->Want(&a));
  auto& copy = *s.Instantiate(kept).template GetComponent<TypeParam>();
  parent.SetActive(true);
  EXPECT_EQ(this->List(), this->Want(&a, &b, &copy));

  // Made while loading: listed once the load ends.
  s.BeginLoad();
  auto& loaded = s.CreateGameObject("Loaded").template AddComponent<TypeParam>();
  EXPECT_EQ(this->List(), this->Want(&a, &b, &copy));
  s.EndLoad();
  EXPECT_EQ(this->List(), this->Want(&a, &b, &copy, &loaded));

  // Destroyed: still listed but marked until the end of the frame, then gone.
  s.Destroy(parent);
  s.Destroy(copy);
  EXPECT_TRUE(b.IsDestroyed());
  this->Step();
  EXPECT_EQ(this->List(), this->Want(&a, &loaded));
  s.ClearNonPersistent();
  EXPECT_TRUE(this->List().empty());
}

// Many switched off and some back on, in no particular order: the list stays
// the enabled ones in creation order however its holes were closed up.
TEST(DrawablesListTest, ManySwitchesKeepCreationOrder) {
  eng::Scene s;
  std::vector<eng::MeshRenderer*> all;
  for (int i = 0; i < 60; ++i) all.push_back(&s.CreateGameObject("M").AddComponent<eng::MeshRenderer>());
  for (int i = 0; i < 60; i += 2) all[static_cast<size_t>(i)]->SetEnabled(false);
  for (int i : {40, 2, 58, 0}) all[static_cast<size_t>(i)]->SetEnabled(true);
  for (int i : {1, 3}) all[static_cast<size_t>(i)]->gameObject().SetActive(false);
  auto enabled = [&] {
    std::vector<eng::MeshRenderer*> want;
    for (eng::MeshRenderer* m : all)
      if (m->isActiveAndEnabled()) want.push_back(m);
    return want;
  };
  EXPECT_EQ(s.drawables().meshes.size(), enabled().size());
  EXPECT_EQ(s.drawables().meshes.items(), enabled());
  all[3]->gameObject().SetActive(true);  // after the list was read and closed up
  all[20]->SetEnabled(true);
  EXPECT_EQ(s.drawables().meshes.items(), enabled());

  // Made switched off (never listed), then switched on newest first, some
  // switched off again before the list is read: as a shop of boxes appears.
  std::vector<eng::GameObject*> late;
  for (int i = 0; i < 40; ++i) {
    eng::GameObject& go = s.CreateGameObject("Late");
    go.SetActive(false);
    all.push_back(&go.AddComponent<eng::MeshRenderer>());
    late.push_back(&go);
  }
  for (auto it = late.rbegin(); it != late.rend(); ++it) (*it)->SetActive(true);
  for (int i : {5, 39, 0}) late[static_cast<size_t>(i)]->SetActive(false);
  all[7]->SetEnabled(false);
  EXPECT_EQ(s.drawables().meshes.size(), enabled().size());
  EXPECT_EQ(s.drawables().meshes.items(), enabled());
  late[5]->SetActive(true);
  EXPECT_EQ(s.drawables().meshes.items(), enabled());
}

}  // namespace
