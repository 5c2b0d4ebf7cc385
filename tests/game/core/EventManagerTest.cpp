/*
 * Exercises the static event hub and eng::Event: who is called, in what order, and when a change
 * to a subscriber list takes effect. The hub tests use Listener components that subscribe in
 * OnEnable and write to one shared log, whose order is then compared. The event tests attach plain
 * structs to local events instead. Because the hub's events are static, subscriptions could
 * outlive a test, so the fixture clears them before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "support/TestWorld.h"

namespace {

using game::CurrentTutorialToHide;
using game::EventManager;

// A listener that subscribes while active, as the game's listeners do.
class Listener : public eng::Component {
 public:
  // Make assigns this only after AddComponent returns, so no event may be raised in between: the
  // handlers dereference it unchecked.
  std::vector<std::string>* log = nullptr;
  std::string id;
  void OnEnable() override {
    EventManager::OnDayStart.Add(this, &Listener::DayStarted);
    EventManager::OnItemUnlocked.Add(this, &Listener::Unlocked);
    EventManager::OnCompleteTutorialTask.Add(this, &Listener::TaskDone);
  }
  // Mirrors OnEnable pair by pair. A pair added there but not removed here would stay on a static
  // list after the component is switched off, and would still be called.
  void OnDisable() override {
    EventManager::OnDayStart.Remove(this, &Listener::DayStarted);
    EventManager::OnItemUnlocked.Remove(this, &Listener::Unlocked);
    EventManager::OnCompleteTutorialTask.Remove(this, &Listener::TaskDone);
  }
  void DayStarted() { log->push_back(id + ":day"); }
  void Unlocked(std::string text) { log->push_back(id + ":" + text); }
  // The enum is logged as its number, which is why index 16 with CounterPointer appears as
  // "task16/10".
  void TaskDone(int32_t index, CurrentTutorialToHide pointer) {
    log->push_back(id + ":task" + std::to_string(index) + "/" + std::to_string(static_cast<int>(pointer)));
  }
};

class EventHubTest : public testing_support::WorldTest {
 protected:
  // Clearing comes before the base set-up, so leftovers go without dropping anything that the
  // set-up itself may subscribe.
  void SetUp() override {
    EventManager::ClearAll();
    WorldTest::SetUp();
  }
  // The world goes first, so a listener disabled during its teardown can still unsubscribe
  // normally; ClearAll then drops what is left.
  void TearDown() override {
    WorldTest::TearDown();
    EventManager::ClearAll();
  }
  // The order of calls matters: a listener joins the end of the lists when it is enabled, so the
  // one made first is logged first.
  Listener& Make(const std::string& id) {
    auto& l = scene().CreateGameObject(id).AddComponent<Listener>();
    l.log = &log;
    l.id = id;
    return l;
  }
  std::vector<std::string> log;
};

using V = std::vector<std::string>;

TEST_F(EventHubTest, RaisingWithoutSubscribersDoesNothing) {
  EventManager::DayStart();
  EventManager::DayEnd();
  EventManager::AddCustomer();
  EventManager::TriggerLevelUp();
  EventManager::CheckNewItemsAvailableOnLevelUp();
  EventManager::ShowNextTutorial();
  EventManager::CheckHighLightedTag();
  EventManager::TriggerShowNewMission(3);
  EventManager::NewItemUnlocked("New License Unlocked");
  EventManager::CompleteCurrentTutorial(2, CurrentTutorialToHide::Camera);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventHubTest, SubscribersRunInOrderWithArgumentsAndOnlyWhileActive) {
  Listener& a = Make("a");
  Make("b");
  EventManager::DayStart();
  EventManager::NewItemUnlocked("New Expansion Unlocked");
  EventManager::CompleteCurrentTutorial(16, CurrentTutorialToHide::CounterPointer);
  EXPECT_EQ(log, (V{"a:day", "b:day", "a:New Expansion Unlocked", "b:New Expansion Unlocked", "a:task16/10",
                    "b:task16/10"}));
  log.clear();
  // Switching the object off runs OnDisable, which takes all three of a's pairs off the hub.
  // Switching it on again adds them behind b's, hence "b:day" before "a:day".
  a.gameObject().SetActive(false);
  EventManager::NewItemUnlocked("lost");
  EXPECT_EQ(log, (V{"b:lost"})) << "an inactive listener receives nothing";
  log.clear();
  a.gameObject().SetActive(true);
  EventManager::DayStart();
  EXPECT_EQ(log, (V{"b:day", "a:day"})) << "re-subscribed at the end of the list";
}

struct Counter {
  int calls = 0;
  // Optional: tests that only count calls leave it null, so Hit checks it first.
  std::vector<std::string>* order = nullptr;
  void Hit() {
    ++calls;
    if (order) order->push_back("hit");
  }
};

TEST(EventTest, SamePairTwiceIsCalledTwiceAndRemovedOneAtATime) {
  eng::Event<> e;
  Counter c;
  e.Add(&c, &Counter::Hit);
  e.Add(&c, &Counter::Hit);
  e.Raise();
  EXPECT_EQ(c.calls, 2);
  // One Remove takes off one of the two equal entries, so the next raise adds a single call: 2 + 1
  // = 3.
  e.Remove(&c, &Counter::Hit);
  e.Raise();
  EXPECT_EQ(c.calls, 3);
  e.Remove(&c, &Counter::Hit);
  e.Remove(&c, &Counter::Hit);  // absent: nothing happens
  e.Raise();
  EXPECT_EQ(c.calls, 3);
}

// Nested raises run before the outer raise continues; changes to the list
// during a raise apply from the next raise.
struct Chain {
  std::vector<std::string>* order;
  eng::Event<>* inner;
  Counter* late;
  eng::Event<>* outer;
  // Runs while outer is being raised, so it tests both rules at once: the inner raise must finish
  // before Second is reached, and the late handler joins a list that is in use.
  void First() {
    order->push_back("first");
    inner->Raise();
    outer->Add(late, &Counter::Hit);
  }
  void Second() { order->push_back("second"); }
};

TEST(EventTest, NestedRaiseRunsFirstAndSubscriptionsDuringRaiseWaitForTheNext) {
  std::vector<std::string> order;
  eng::Event<> outer, inner;
  Counter innerHandler{0, &order};
  Counter late{0, &order};
  Chain chain{&order, &inner, &late, &outer};
  inner.Add(&innerHandler, &Counter::Hit);
  outer.Add(&chain, &Chain::First);
  outer.Add(&chain, &Chain::Second);
  outer.Raise();
  EXPECT_EQ(order, (V{"first", "hit", "second"}));
  EXPECT_EQ(late.calls, 0);
  order.clear();
  // First adds late again during this raise, but that second entry waits for a third one. Only the
  // entry from the first raise fires, so the count is 1 and not 2.
  outer.Raise();
  EXPECT_EQ(late.calls, 1);
}

// A handler that takes a later one off the list during the raise: the later
// one is not called, whichever way it was taken off, and adding it back during
// the same raise does not call it either.
struct Remover {
  eng::Event<>* event;
  Counter* victim;
  // A plain function pointer, which the captureless lambdas in the case table convert to, so one
  // handler can try each way of removal.
  void (*how)(eng::Event<>&, Counter*);
  bool addBack = false;
  void Run() {
    how(*event, victim);
    if (addBack) event->Add(victim, &Counter::Hit);
  }
};

TEST(EventTest, AHandlerRemovedDuringARaiseIsNotCalled) {
  struct Case {
    const char* name;
    void (*how)(eng::Event<>&, Counter*);
    bool addBack;
    // Total calls after the second raise. The first must contribute none, so 1 means that the
    // entry added back survived to the next raise.
    int callsOnNextRaise;
  };
  const Case cases[] = {
      {"Remove", [](eng::Event<>& e, Counter* c) { e.Remove(c, &Counter::Hit); }, false, 0},
      {"RemoveAllOf", [](eng::Event<>& e, Counter* c) { e.RemoveAllOf(c); }, false, 0},
      {"Clear", [](eng::Event<>& e, Counter*) { e.Clear(); }, false, 0},
      {"Remove then Add", [](eng::Event<>& e, Counter* c) { e.Remove(c, &Counter::Hit); }, true, 1},
  };
  for (const Case& k : cases) {
    eng::Event<> e;
    Counter victim;
    Remover remover{&e, &victim, k.how, k.addBack};
    // The remover has to be added before the victim; in the other order the victim would already
    // have run when the removal happens.
    e.Add(&remover, &Remover::Run);
    e.Add(&victim, &Counter::Hit);
    e.Raise();
    EXPECT_EQ(victim.calls, 0) << k.name;
    // Turn the remover into a no-op so that the second raise shows only what the first left on the
    // list. After Clear the remover is gone as well.
    remover.how = [](eng::Event<>&, Counter*) {};
    remover.addBack = false;
    e.Raise();
    EXPECT_EQ(victim.calls, k.callsOnNextRaise) << k.name;
  }
}

}  // namespace
