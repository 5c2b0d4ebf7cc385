// Customers' looks: each customer made is dressed from the palettes, the same
// on every run of a seed, and its parts (face, hands, one hair style) show it.
#include <gtest/gtest.h>

#include <set>

#include "engine/Render.h"
#include "game/customers/CustomerLook.h"
#include "tests/game/customers/CustomerWorld.h"

namespace {

using game::CustomerLook;
using game::CustomerPalettes;

// Makes palettes of n colours that differ in at least one channel, so an index can be told by its
// colour. The channel v is i / n and stays below 1: with n = 6, entry 3 has v = 0.5. With n = 0
// the loop does not run, so nothing is divided by zero and the palettes are empty.
CustomerPalettes Palettes(size_t n) {
  CustomerPalettes p;
  for (size_t i = 0; i < n; ++i) {
    float v = static_cast<float>(i) / static_cast<float>(n);
    p.skins.push_back({v, 0.5f, 0.5f, 1});
    p.hairColours.push_back({0.5f, v, 0.5f, 1});
    p.shirts.push_back({0.5f, 0.5f, v, 1});
    p.trousers.push_back({v, v, 0.5f, 1});
  }
  return p;
}

TEST(CustomerLookTest, ALookDependsOnlyOnTheSeedAndTheCustomersNumber) {
  const CustomerPalettes p = Palettes(6);
  const std::vector<std::string> styles{"short", "long", "bun"};
  std::vector<CustomerLook> seven, other;
  // The two seeds are asked in turn and the first one again at once, so a choice that drew on
  // state kept between calls would differ on the second asking.
  for (int32_t n = 0; n < 16; ++n) {
    seven.push_back(p.Choose(7, n, styles));
    other.push_back(p.Choose(8, n, styles));
    EXPECT_EQ(p.Choose(7, n, styles), seven.back()) << "asked again, customer " << n;
  }
  // Compares the whole lists; one differing look among the 16 is enough.
  EXPECT_NE(seven, other) << "another seed brings other people";

  std::set<int32_t> skins, hairs, shirts, trousers;
  std::set<std::string> worn;
  std::set<std::string> distinct;
  for (const CustomerLook& look : seven) {
    skins.insert(look.skin), hairs.insert(look.hairColour), shirts.insert(look.shirt), trousers.insert(look.trousers);
    worn.insert(look.hairStyle);
    // The look's JSON text serves as the set's key, so two looks count as one when all that they
    // dump is equal.
    distinct.insert(look.ToJson().dump());
    for (int32_t i : {look.skin, look.hairColour, look.shirt, look.trousers}) {
      EXPECT_GE(i, 0);
      EXPECT_LT(i, 6);
    }
  }
  // Leaves room for chance: up to two of the 16 customers may repeat a look. Likewise 16 draws
  // need to reach just four of a palette's six entries.
  EXPECT_GE(distinct.size(), 14u) << "nearly every customer looks different";
  for (const auto* used : {&skins, &hairs, &shirts, &trousers}) EXPECT_GE(used->size(), 4u) << "the palettes are used";
  EXPECT_EQ(worn, (std::set<std::string>{"short", "long", "bun"})) << "only the figure's styles, all of them";

  // A figure without hair styles gets an empty style name, which the dump writes as "none".
  CustomerLook bare = p.Choose(7, 0, {});
  EXPECT_EQ(bare.hairStyle, "");
  EXPECT_EQ(bare.ToJson()["hair"], "none");
}

class CustomerLookWorldTest : public testing_support::CustomerWorldTest {};

// On the real scene: the parts exist and wear the look the dump shows.
TEST_F(CustomerLookWorldTest, EachCustomerWearsItsLookOnItsFaceHairAndClothes) {
  StartShop();
  const CustomerPalettes& palettes = customers().palettes;
  ASSERT_GE(palettes.skins.size(), 3u);
  ASSERT_GE(palettes.shirts.size(), 3u);
  std::vector<game::Customer*> made;
  // The spawn argument alternates between 0 and 1, so the eight customers do not all come from the
  // same choice.
  for (int i = 0; i < 8; ++i) made.push_back(&Spawn(i % 2));
  Step(1);

  // Finds the renderer at a path below the root. A path that does not exist gives null, so a
  // missing part can be reported by name.
  auto mesh = [](eng::GameObject& root, const std::string& path) -> eng::MeshRenderer* {
    eng::Transform* t = root.transform().Find(path);
    return t ? t->gameObject().GetComponent<eng::MeshRenderer>() : nullptr;
  };
  std::set<std::string> looks, styles;
  std::set<int32_t> skins, shirts;
  // Taken once, after all eight are made; each customer is looked up in it by its object's name
  // further down.
  eng::Json active = customersDump()["active"];
  for (game::Customer* c : made) {
    const CustomerLook& look = c->Look();
    eng::GameObject& go = c->gameObject();
    SCOPED_TRACE(go.name());
    looks.insert(look.ToJson().dump());
    styles.insert(look.hairStyle);
    skins.insert(look.skin), shirts.insert(look.shirt);

    eng::MeshRenderer* head = mesh(go, "Character/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->color, palettes.Skin(look));
    EXPECT_EQ(mesh(go, "Character/Torso")->color, palettes.Shirt(look));
    EXPECT_EQ(mesh(go, "Character/Legs")->color, palettes.Trousers(look));
    EXPECT_EQ(mesh(go, "Character/LeftArm/Sleeve")->color, palettes.Shirt(look));
    for (const char* part : {"LeftEye", "RightEye", "Nose", "Mouth"}) {
      eng::MeshRenderer* m = mesh(go, std::string("Character/Face/") + part);
      ASSERT_NE(m, nullptr) << part;
      EXPECT_TRUE(m->isActiveAndEnabled()) << part;
      EXPECT_GT(m->drawnTo, 0.0f) << part << " is left out from afar";
    }
    EXPECT_EQ(mesh(go, "Character/Face/Nose")->color, palettes.Skin(look));
    EXPECT_EQ(mesh(go, "Character/RightArm/RightHand/Hand")->color, palettes.Skin(look));

    // One hair style shows, one of the figure's, in the look's hair colour.
    std::vector<std::string> own = c->HairStyleNames();
    ASSERT_FALSE(own.empty());
    EXPECT_NE(std::find(own.begin(), own.end(), look.hairStyle), own.end());
    int shown = 0;
    // Each style must exist as a group under Hair, shown or not. The hidden ones are skipped and
    // the rest counted, which catches both a bald customer and one wearing two styles at once.
    for (const std::string& style : own) {
      eng::Transform* group = go.transform().Find("Character/Hair/" + style);
      ASSERT_NE(group, nullptr) << style;
      // Looks at the parents too: a group that is itself active but hangs under an inactive object
      // is not on show.
      if (!group->gameObject().activeInHierarchy()) continue;
      ++shown;
      EXPECT_EQ(style, look.hairStyle);
      // An empty group would pass the colour loop below without a single check.
      ASSERT_GT(group->childCount(), 0);
      for (int i = 0; i < group->childCount(); ++i)
        EXPECT_EQ(group->GetChild(i)->gameObject().GetComponent<eng::MeshRenderer>()->color, palettes.Hair(look));
    }
    EXPECT_EQ(shown, 1);

    bool dumped = false;
    // Stays false when the name is not in the dump at all, so a customer left out fails just as a
    // wrong look does.
    for (const eng::Json& a : active)
      if (a["name"] == go.name()) dumped = a["look"] == look.ToJson();
    EXPECT_TRUE(dumped) << "the dump shows the look";
  }
  // Seven of eight allows one pair to look alike by chance.
  EXPECT_GE(looks.size(), 7u) << "customers differ";
  EXPECT_GE(styles.size(), 3u);
  EXPECT_GE(skins.size(), 3u);
  EXPECT_GE(shirts.size(), 4u);
}

}  // namespace
