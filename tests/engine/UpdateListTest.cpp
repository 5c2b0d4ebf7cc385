#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

// Logs each Update as its id; an optional hook runs inside the Update.
class Ticker : public eng::Component {
 public:
  Ticker(std::vector<std::string>* log, std::string id) : _log(log), _id(std::move(id)) {}
  std::function<void()> onUpdate;
  void Update() override {
    _log->push_back(_id);
    if (onUpdate) onUpdate();
  }

 private:
  std::vector<std::string>* _log;
  std::string _id;
};

class Quiet : public Ticker {
 public:
  using Ticker::Ticker;
  bool WantsUpdate() const override { return false; }
};

class UpdateListTest : public testing_support::WorldTest {
 protected:
  template <class T = Ticker>
  T& Make(const std::string& id) {
    return scene().CreateGameObject(id).AddComponent<T>(&log, id);
  }
  std::vector<std::string> Frame() {
    log.clear();
    Step();
    return log;
  }
  std::vector<std::string> log;
};

using V = std::vector<std::string>;

TEST_F(UpdateListTest, LeavingAndJoiningKeepCreationOrderAndTakeEffectWhenTheyShould) {
  Ticker& a = Make("a");
  Quiet& b = Make<Quiet>("b");
  Ticker& c = Make("c");
  EXPECT_EQ(Frame(), (V{"a", "c"}));
  EXPECT_EQ(scene().updateListSize(), 2u);

  // a leaves c at once (c is later in this pass) and calls b in: b first runs next frame.
  a.onUpdate = [&] {
    c.SetWantsUpdate(false);
    b.SetWantsUpdate(true);
    a.onUpdate = nullptr;
  };
  EXPECT_EQ(Frame(), (V{"a"}));
  EXPECT_EQ(Frame(), (V{"a", "b"}));
  EXPECT_EQ(scene().updateListSize(), 2u);

  // c joins again between frames and takes its place after b; a leaves itself in its Update.
  c.SetWantsUpdate(true);
  a.onUpdate = [&] { a.SetWantsUpdate(false); };
  EXPECT_EQ(Frame(), (V{"a", "b", "c"}));
  EXPECT_EQ(Frame(), (V{"b", "c"}));
  EXPECT_FALSE(a.wantsUpdate());
  EXPECT_EQ(scene().updateListSize(), 2u);
}

TEST_F(UpdateListTest, ChangingTheWishTwiceBeforeAPassLeavesOneEntry) {
  Ticker& a = Make("a");
  Quiet& b = Make<Quiet>("b");
  Step();
  a.SetWantsUpdate(false);
  a.SetWantsUpdate(true);  // still in the list: no second entry
  b.SetWantsUpdate(true);
  b.SetWantsUpdate(false);  // left before it was merged in
  EXPECT_EQ(Frame(), (V{"a"}));
  EXPECT_EQ(scene().updateListSize(), 1u);
  b.SetWantsUpdate(true);
  EXPECT_EQ(Frame(), (V{"a", "b"}));
}

TEST_F(UpdateListTest, DestroyedComponentsLeaveTheListAlsoWhileWaitingToJoin) {
  // A lone component and a whole object are swept by different paths.
  Make("a");
  Quiet& b = Make<Quiet>("b");
  Quiet& c = Make<Quiet>("c");
  Step();
  b.SetWantsUpdate(true);
  scene().Destroy(b);
  scene().Sweep();  // freed before it was merged in
  EXPECT_EQ(scene().updateListSize(), 1u);
  c.SetWantsUpdate(true);
  scene().Destroy(c.gameObject());
  scene().Sweep();
  EXPECT_EQ(scene().updateListSize(), 1u);
  Make("d");
  EXPECT_EQ(Frame(), (V{"a", "d"}));
}

}  // namespace
