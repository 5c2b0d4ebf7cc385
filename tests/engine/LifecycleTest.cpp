/*
 * Drives real scenes frame by frame and compares the component calls they make with expected lists
 * of text. Recorder components append "id:Call" lines to a vector that belongs to the fixture,
 * reached through g_events. Take hands over what has gathered and empties the vector, so a
 * comparison covers the time since the previous Take, and a forgotten Take shows up as extra lines
 * in the next one. UpdatesOf reduces such a list to the order of updates. The transform test at
 * the end uses a bare scene and none of this recording.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/TestWorld.h"

namespace {

// Recorders are built inside the scene and know nothing of the fixture, so they find its vector
// through this pointer. While it is null, Log drops the line.
std::vector<std::string>* g_events = nullptr;

// Records every lifecycle call as "name:Call".
class Recorder : public eng::Component {
 public:
  // The label used in the log. It is separate from the object's name, so object "A" carries
  // recorder "a" and a copied component logs under the label it was copied with.
  std::string id;
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onStart;
  explicit Recorder(std::string name = "") : id(std::move(name)) {}
  void Log(const char* what) {
    if (g_events) g_events->push_back(id + ":" + what);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override {
    Log("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Log("Update");
    // The hook runs after the line is logged, so whatever it causes is listed behind this call:
    // "s:Update" comes before the "n:Awake" it triggers.
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
  void OnApplicationFocus(bool f) override { Log(f ? "Focus" : "FocusLost"); }
  void OnApplicationQuit() override { Log("Quit"); }
};

class LifecycleTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    g_events = &events;
  }
  void TearDown() override {
    // The base goes first, so a component that logs during its teardown still finds a live vector.
    // Clearing the pointer afterwards keeps later recorders from writing into a destroyed fixture.
    WorldTest::TearDown();
    g_events = nullptr;
  }
  // Returns a copy and clears the store. Called with its result ignored, it throws away start-up
  // lines a test does not care about.
  std::vector<std::string> Take() {
    auto out = events;
    events.clear();
    return out;
  }
  std::vector<std::string> events;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, OrderAcrossLoadFramesDisableAndDestroy) {
  scene().BeginLoad();
  auto& a = scene().CreateGameObject("A").AddComponent<Recorder>("a");
  auto& bObj = scene().CreateGameObject("B");
  bObj.AddComponent<Recorder>("b");
  auto& cObj = scene().CreateGameObject("C");
  // Switched off before its component is added, so EndLoad passes it over and "c" has no Awake
  // until the object is first activated.
  cObj.SetActive(false);
  cObj.AddComponent<Recorder>("c");
  EXPECT_TRUE(Take().empty()) << "nothing wakes while loading";
  scene().EndLoad();
  EXPECT_EQ(Take(), (V{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));

  // Start and Update are separate passes: both Starts come before the first Update, so a component
  // may rely in Update on the others having started.
  Step();
  EXPECT_EQ(Take(), (V{"a:Start", "b:Start", "a:Update", "b:Update"}));

  a.SetEnabled(false);
  cObj.SetActive(true);  // first activation wakes it; it starts next frame
  EXPECT_EQ(Take(), (V{"a:OnDisable", "c:Awake", "c:OnEnable"}));
  // The wake-up happened inside SetActive, but Start waited for this frame. It comes ahead of b's
  // Update although c was created later, and the disabled a is left out.
  Step();
  EXPECT_EQ(Take(), (V{"c:Start", "b:Update", "c:Update"}));

  a.SetEnabled(true);  // already started: no second Start
  Step();
  EXPECT_EQ(Take(), (V{"a:OnEnable", "a:Update", "b:Update", "c:Update"}));

  scene().Destroy(bObj);
  EXPECT_TRUE(Take().empty()) << "destroy is deferred";
  // The marked b gets no Update in this frame. Its OnDisable and OnDestroy follow the updates of
  // the others, because the sweep closes the frame.
  Step();
  EXPECT_EQ(Take(), (V{"a:Update", "c:Update", "b:OnDisable", "b:OnDestroy"}));

  engine->Pause();
  engine->Resume();
  engine->FocusLost();
  EXPECT_EQ(Take(), (V{"a:Pause", "c:Pause", "a:Resume", "c:Resume", "a:FocusLost", "c:FocusLost"}));
  // Quit works in whole passes over the components: first all Quit calls, then all OnDisable, then
  // all OnDestroy. No component is destroyed before the others have heard Quit.
  engine->Quit();
  EXPECT_EQ(Take(), (V{"a:Quit", "c:Quit", "a:OnDisable", "c:OnDisable", "a:OnDestroy", "c:OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedDuringUpdate) {
  auto& spawner = scene().CreateGameObject("Spawner").AddComponent<Recorder>("s");
  auto& victim = scene().CreateGameObject("Victim").AddComponent<Recorder>("v");
  auto& late = scene().CreateGameObject("Late").AddComponent<Recorder>("l");
  Step();
  Take();
  int spawned = 0;
  spawner.onUpdate = [&](Recorder& self) {
    // The first update sees 0 and goes on, the second sees 1 and returns. Without this the second
    // frame would spawn another object and reach for a victim that has already been swept.
    if (spawned++ > 0) return;
    // New component wakes at once, is not updated this frame, starts next frame.
    self.scene().CreateGameObject("New").AddComponent<Recorder>("n");
    // A destroyed component gets no more updates this frame and goes at the sweep.
    self.scene().Destroy(victim.gameObject());
  };
  Step();
  // The victim was created between s and l, so its turn was still to come when s destroyed it; the
  // missing "v:Update" shows that the pass checks again before each call.
  EXPECT_EQ(Take(), (V{"s:Update", "n:Awake", "n:OnEnable", "l:Update", "v:OnDisable", "v:OnDestroy"}));
  Step();
  EXPECT_EQ(Take(), (V{"n:Start", "s:Update", "l:Update", "n:Update"}));
  (void)late;
}

TEST_F(LifecycleTest, DisabledBeforeFirstFrameStartsOnlyWhenEnabled) {
  auto& r = scene().CreateGameObject("R").AddComponent<Recorder>("r");
  // No load is in progress, so AddComponent has already run Awake and OnEnable. Switching off adds
  // OnDisable at once and holds Start back for the three frames that follow.
  r.SetEnabled(false);
  Step(3);
  EXPECT_EQ(Take(), (V{"r:Awake", "r:OnEnable", "r:OnDisable"}));
  r.SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (V{"r:OnEnable", "r:Start", "r:Update"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsParents) {
  auto& parent = scene().CreateGameObject("P");
  auto& child = scene().CreateGameObject("C", &parent.transform());
  auto& rec = child.AddComponent<Recorder>("c");
  // Changes the child's effective state but not its own flag, which is why activeSelf and
  // activeInHierarchy differ below.
  parent.SetActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_FALSE(rec.isActiveAndEnabled());
  // Leaving the inactive parent brings the child back at once, without a frame in between. It gets
  // a second OnEnable but no second Awake.
  child.transform().SetParent(nullptr);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(Take(), (V{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable"}));
  EXPECT_EQ(scene().Find("C"), &child);
  EXPECT_EQ(scene().Find("P"), nullptr) << "inactive objects are not found by default";
  EXPECT_EQ(scene().Find("P", true), &parent);
}

// A component that points at a part of its own object tree.
class Holder : public eng::Component {
 public:
  eng::Ref<eng::GameObject> part;
  eng::Ref<eng::GameObject> outside;
  int value = 0;
  // Works on the copy's handles: one whose target was copied along is turned to the new object,
  // one that points elsewhere is left alone. A handle not passed to Remap would go on pointing
  // into the template, so a new reference field needs a line here. The plain value needs none.
  void RemapReferences(const eng::CloneMap& map) override {
    map.Remap(part);
    map.Remap(outside);
  }
};

TEST_F(LifecycleTest, InstantiateDeepCopiesTemplate) {
  auto& outside = scene().CreateGameObject("Outside");
  auto& tpl = scene().CreateTemplate("Box");
  tpl.SetTag("Box");
  tpl.SetLayer(3);
  // Made with the ordinary call, but dormant because its parent is a template; the recorder added
  // to it below stays silent through the Step.
  auto& lid = scene().CreateGameObject("Lid", &tpl.transform());
  lid.transform().SetLocalPosition({0, 1, 0});
  auto& holder = tpl.AddComponent<Holder>();
  holder.part = &lid;
  holder.outside = &outside;
  holder.value = 42;
  lid.AddComponent<Recorder>("lid");
  Step();
  EXPECT_TRUE(Take().empty()) << "a template never runs";
  EXPECT_EQ(scene().FindObjectOfType<Holder>(), nullptr);

  // The copy wakes inside this call, before any frame. The quaternion takes w first, so (1, 0, 0,
  // 0) is no rotation.
  auto& copy = scene().Instantiate(tpl, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(Take(), (V{"lid:Awake", "lid:OnEnable"}));
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_EQ(copy.tag(), "Box");
  EXPECT_EQ(copy.layer(), 3);
  auto* h = copy.GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_NE(h, &holder);
  EXPECT_EQ(h->value, 42);
  ASSERT_TRUE(h->part);
  EXPECT_NE(h->part.get(), &lid) << "reference inside the copy points at the copied part";
  EXPECT_EQ(h->part->transform().parent(), &copy.transform());
  EXPECT_EQ(h->outside.get(), &outside) << "reference outside the copy is kept";
  // The copy stands at (5, 0, 0) and the lid's local offset is (0, 1, 0), so the copied lid is at
  // (5, 1, 0) in the world.
  EXPECT_NEAR(h->part->transform().position().y, 1.0f, 1e-6);
  EXPECT_NEAR(h->part->transform().position().x, 5.0f, 1e-6);
  EXPECT_EQ(scene().FindObjectsOfType<Holder>().size(), 1u);
}

TEST_F(LifecycleTest, WeakHandlesReadEmptyAfterSweep) {
  auto& go = scene().CreateGameObject("Gone");
  auto& child = scene().CreateGameObject("Child", &go.transform());
  auto& rec = child.AddComponent<Recorder>("x");
  eng::Ref<eng::GameObject> objRef(&go);
  eng::Ref<Recorder> compRef(&rec);
  scene().Destroy(go);
  EXPECT_TRUE(objRef) << "still there until the end of the frame";
  // Between Destroy and the sweep a handle still reads as set, so code that must not use a doomed
  // object has to ask IsDestroyed as well.
  EXPECT_TRUE(objRef->IsDestroyed());
  Step();
  EXPECT_FALSE(objRef);
  // This handle pointed at a component on the child. Destroying the parent took the whole subtree
  // with it.
  EXPECT_FALSE(compRef);
  EXPECT_EQ(compRef.get(), nullptr);
  EXPECT_EQ(scene().Find("Child"), nullptr);
}

TEST_F(LifecycleTest, LoadingSceneReplacesItselfOverSeveralFrames) {
  auto op = std::shared_ptr<eng::AsyncOperation>();
  engine->scenes().Register("Loading", [&](eng::Scene& s) {
    // The hook can be set after AddComponent because Start waits for the first frame. The load is
    // therefore asked for by a component of the very scene it will replace.
    s.CreateGameObject("LoadingObj").AddComponent<Recorder>("load").onStart = [&](Recorder& r) {
      op = r.engine().scenes().LoadSceneAsync("Main", 3);
    };
  });
  engine->scenes().Register("Main", [](eng::Scene& s) { s.CreateGameObject("MainObj").AddComponent<Recorder>("main"); });
  ASSERT_TRUE(engine->scenes().LoadScene("Loading"));
  Step();  // starts loading
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone);
  // With 3 passed to LoadSceneAsync, the operation is unfinished after the first and second Step
  // and done after the third. The old scene stays in place until then.
  Step();
  EXPECT_FALSE(op->isDone);
  EXPECT_GT(op->progress, 0.0f);
  EXPECT_NE(scene().Find("LoadingObj"), nullptr);
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(scene().Find("LoadingObj"), nullptr);
  EXPECT_NE(scene().Find("MainObj"), nullptr);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Main");
  EXPECT_EQ(engine->scenes().LoadSceneAsync("Nowhere"), nullptr);
}

// Updates only, one frame.
V UpdatesOf(const V& events) {
  V out;
  // ":Update" has seven characters. Asking for more than seven keeps the subtraction from wrapping
  // on short lines and demands a non-empty id: "a:Update" has eight and yields "a".
  for (const auto& e : events)
    if (e.size() > 7 && e.compare(e.size() - 7, 7, ":Update") == 0) out.push_back(e.substr(0, e.size() - 7));
  return out;
}

TEST_F(LifecycleTest, UpdatesFollowPriorityThenCreationOrder) {
  auto add = [&](const char* id, int32_t priority) -> Recorder& {
    auto& r = scene().CreateGameObject(id).AddComponent<Recorder>(id);
    r.SetUpdatePriority(priority);
    return r;
  };
  auto& a = add("a", 5);
  auto& b = add("b", 0);
  add("c", -1);
  add("d", 5);
  auto& hidden = scene().CreateGameObject("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>("h");
  // Lower numbers run first: c at -1, b at 0, then a and d, both at 5, in order of creation. The
  // hidden h is missing because its object is inactive.
  Step();
  EXPECT_EQ(UpdatesOf(Take()), (V{"c", "b", "a", "d"}));

  b.SetUpdatePriority(10);
  a.SetUpdatePriority(7);
  a.SetUpdatePriority(5);  // back among equals: creation order, not the order of the change
  Step();
  EXPECT_EQ(UpdatesOf(Take()), (V{"c", "a", "d", "b"}));

  a.SetEnabled(false);
  Step();
  EXPECT_EQ(UpdatesOf(Take()), (V{"c", "d", "b"}));
  a.SetEnabled(true);
  hidden.SetActive(true);  // priority 0, created last
  // h joins the updates last, yet runs second, since its 0 lies between c's -1 and a's 5. The
  // re-enabled a returns to its place before d.
  Step();
  EXPECT_EQ(UpdatesOf(Take()), (V{"c", "h", "a", "d", "b"}));

  // A copy keeps the original's priority and files by its own creation.
  auto& tpl = scene().CreateTemplate("T");
  tpl.AddComponent<Recorder>("t").SetUpdatePriority(-5);
  scene().Instantiate(tpl);
  Step();
  EXPECT_EQ(UpdatesOf(Take()), (V{"t", "c", "h", "a", "d", "b"}));

  // A component added while a change of priority waits to be filed still lands in its place.
  b.SetUpdatePriority(-3);  // the last one
  add("n", 0);
  // b at -3 now falls between t at -5 and c at -1. The new n shares priority 0 with h and follows
  // it, being created later.
  Step();
  EXPECT_EQ(UpdatesOf(Take()), (V{"t", "b", "c", "h", "n", "a", "d"}));
}

TEST_F(LifecycleTest, UpdateOrderChangesDuringThePass) {
  auto& a = scene().CreateGameObject("A").AddComponent<Recorder>("a");
  auto& b = scene().CreateGameObject("B").AddComponent<Recorder>("b");
  auto& c = scene().CreateGameObject("C").AddComponent<Recorder>("c");
  auto& d = scene().CreateGameObject("D").AddComponent<Recorder>("d");
  Step();
  Take();

  // a moves c ahead of itself before c has run, and moves itself behind d:
  // both still update once this frame, in the new order from the next.
  a.onUpdate = [&](Recorder& self) {
    c.SetUpdatePriority(-1);
    self.SetUpdatePriority(1);
  };
  Step();
  EXPECT_EQ(UpdatesOf(Take()), (V{"a", "b", "c", "d"}));
  a.onUpdate = nullptr;
  Step();
  EXPECT_EQ(UpdatesOf(Take()), (V{"c", "b", "d", "a"}));

  // c switches itself off and on again: one update. b, switched off before the
  // pass, is switched on by c and runs after it; d is switched off by c and does not run.
  b.SetEnabled(false);
  c.onUpdate = [&](Recorder& self) {
    self.SetEnabled(false);
    self.SetEnabled(true);
    b.SetEnabled(true);
    d.SetEnabled(false);
  };
  // The order at the start is c, b, d, a. Unlike a newly made component, b has started before, so
  // it can still run in the pass that switches it on.
  Step();
  EXPECT_EQ(UpdatesOf(Take()), (V{"c", "b", "a"}));
}

TEST_F(LifecycleTest, TheUnloadHandlerHearsOfEachSceneTornDown) {
  engine->scenes().Register("A", [](eng::Scene& s) { s.CreateGameObject("AObj"); });
  engine->scenes().Register("B", [](eng::Scene& s) { s.CreateGameObject("BObj"); });
  std::vector<std::string> unloaded;
  engine->scenes().SetUnloadHandler([&](const std::string& name) {
    // Looks at the scene from inside the handler, which shows that the objects are destroyed
    // before the handler is told.
    unloaded.push_back(name + (scene().objects().empty() ? ":gone" : ":still there"));
  });
  ASSERT_TRUE(engine->scenes().LoadScene("A"));
  EXPECT_TRUE(unloaded.empty()) << "nothing was loaded before";
  ASSERT_TRUE(engine->scenes().LoadScene("B"));
  EXPECT_EQ(unloaded, (V{"A:gone"}));
  engine->Quit();
  EXPECT_EQ(unloaded, (V{"A:gone", "B:gone"}));
  // Quit has already torn down scene B, so destroying the engine must not report it again.
  engine.reset();
  EXPECT_EQ(unloaded.size(), 2u) << "once";
}

TEST(TransformTest, WorldLocalAndEuler) {
  eng::Scene scene;
  auto& parent = scene.CreateGameObject("P");
  auto& child = scene.CreateGameObject("C", &parent.transform());
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  child.transform().SetLocalPosition({0, 0, 1});
  // Yaw 90 turns +Z forward into +X; scale 2 doubles the offset.
  glm::vec3 p = child.transform().position();
  // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and added to the
  // parent's 10, giving x = 12.
  EXPECT_NEAR(p.x, 12.0f, 1e-5);
  EXPECT_NEAR(p.z, 0.0f, 1e-5);
  glm::vec3 f = parent.transform().forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-5);
  glm::vec3 e = eng::Transform::QuatToEuler(eng::Transform::EulerToQuat({30, 45, 10}));
  EXPECT_NEAR(e.x, 30.0f, 1e-3);
  EXPECT_NEAR(e.y, 45.0f, 1e-3);
  EXPECT_NEAR(e.z, 10.0f, 1e-3);
  // Reparenting with world position kept.
  child.transform().SetParent(nullptr, true);
  EXPECT_NEAR(child.transform().position().x, 12.0f, 1e-5);
  // The child had taken its size from the parent's scale of 2. To look the same without a parent,
  // it must hold that 2 itself.
  EXPECT_NEAR(child.transform().localScale().x, 2.0f, 1e-5);
  // A transform cannot become its own ancestor.
  parent.transform().SetParent(&child.transform());
  // The parent already hangs below the child, so this would close a loop. The call is refused and
  // both links stay as they were.
  child.transform().SetParent(&parent.transform());
  EXPECT_EQ(parent.transform().parent(), &child.transform());
  EXPECT_EQ(child.transform().parent(), nullptr);
  scene.CreateGameObject("Grand", &parent.transform());
  // A path is followed one direct child per part. "Grand" alone fails because it is a grandchild,
  // and "P/" fails because its last part is empty.
  EXPECT_NE(child.transform().Find("P/Grand"), nullptr);
  EXPECT_EQ(child.transform().Find("Grand"), nullptr);
  EXPECT_EQ(child.transform().Find("P/"), nullptr);
}

}  // namespace
