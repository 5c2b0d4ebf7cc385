/*
 * Checks the sound, music, vibration and look sensitivity settings from the button press down to
 * the audio backend and the stored values. Most tests run the whole game with a recording backend
 * in place of real output, press buttons by object name, and read what was played. The settings
 * have to survive a restart, and opening the panel has to stop scaled time. A smaller fixture
 * tests the sound controller alone, before and after its initialization.
 */
#include <gtest/gtest.h>

#include <memory>

#include "desktop/SoundSynth.h"
#include "engine/Audio.h"
#include "engine/FirstPersonController.h"
#include "engine/UI.h"
#include "game/audio/SensitivityController.h"
#include "game/audio/SettingsView.h"
#include "game/audio/SoundController.h"
#include "game/debug/StateDump.h"
#include "support/GameWorld.h"

namespace {

using eng::RecordingAudioBackend;

class SoundSettingsTest : public testing_support::GameWorldTest {
 protected:
  // The backend is shared state outside the world, so it is set for each test before the game
  // starts and taken away again before the world is torn down.
  void SetUp() override {
    GameWorldTest::SetUp();
    eng::Audio::SetBackend(audio);
  }
  void TearDown() override {
    eng::Audio::SetBackend(nullptr);
    GameWorldTest::TearDown();
  }
  // Finds hidden buttons too, so a press on one can be tried and refused. The name must belong to
  // an object with a Button.
  eng::Button& ButtonOf(const std::string& name) {
    eng::GameObject* go = scene().Find(name, true);
    EXPECT_NE(go, nullptr) << name;
    return *go->GetComponent<eng::Button>();
  }
  // A press as a player makes it; false when the button could not be pressed.
  bool Press(const std::string& name) { return ButtonOf(name).Click(); }
  // Reads the object's own switch and not its parents', so the answer is the same whether the
  // settings panel is open or closed.
  bool Shown(const std::string& name) { return scene().Find(name, true)->activeSelf(); }
  game::SoundController& sound() { return *gm().soundController.get(); }
  eng::Slider& slider() { return *scene().Find("SensitivitySlider", true)->GetComponent<eng::Slider>(); }
  float LookSensitivity() { return scene().FindObjectOfType<eng::FirstPersonController>()->lookSensitivity; }
  // Counts plays of the sound "Button", the click of the panel. The comparison adds 1 for each
  // match.
  size_t ButtonClicks() {
    size_t n = 0;
    for (const auto& name : audio->played()) n += name == "Button";
    return n;
  }

  // Owned by the test as well as handed to the audio system, so the recording can still be read
  // whatever happens to the backend.
  std::shared_ptr<RecordingAudioBackend> audio = std::make_shared<RecordingAudioBackend>();
};

TEST_F(SoundSettingsTest, FirstStartPlaysMusicWithEverySwitchOnAndTheDefaultSensitivity) {
  StartGame();
  eng::Json dump = game::BuildStateDump(*engine);
  EXPECT_EQ(dump["audio"]["music"], true);
  EXPECT_EQ(dump["audio"]["effects"], true);
  EXPECT_EQ(dump["audio"]["vibration"], true);
  EXPECT_EQ(dump["audio"]["musicPlaying"], true);
  EXPECT_EQ(dump["sensitivity"], 15.0f);
  EXPECT_EQ(audio->music(), "Music");
  EXPECT_FLOAT_EQ(slider().value(), 15.0f);
  // The look sensitivity is the slider value divided by 100, here 15 to 0.15.
  EXPECT_FLOAT_EQ(LookSensitivity(), 0.15f);
  for (const char* on : {"MusicOn", "SoundOn", "VibrationOn"}) EXPECT_TRUE(Shown(on)) << on;
  for (const char* off : {"MusicOff", "SoundOff", "VibrationOff"}) EXPECT_FALSE(Shown(off)) << off;

  // Every sound the game names has an entry, and the desktop client makes each of them.
  const auto& known = desktop::KnownSoundNames();
  for (const auto& name : known) EXPECT_TRUE(sound().HasSound(name)) << name;
  // With each known name found above, equal sizes mean that the game has no extra entries that the
  // client cannot make.
  EXPECT_EQ(sound().soundEntries.size(), known.size());
}

TEST_F(SoundSettingsTest, AnUnknownNameOrSwitchedOffEffectsPlayNothingAndSayWhy) {
  StartGame();
  // Drops what the start of the game recorded, so the list below holds just this test's sounds.
  audio->Clear();
  sound().PlaySound("NoSuchSound");
  EXPECT_TRUE(eng::Log::HasLine("Sound \"NoSuchSound\" not found or sound is disabled."));
  sound().PlaySound("LevelUp");
  EXPECT_EQ(audio->played(), std::vector<std::string>{"LevelUp"});
  ASSERT_EQ(sound().Played().size(), 1u);
  EXPECT_EQ(sound().Played().back().name, "LevelUp");

  // The switch is named after the state it shows: pressing the "on" button turns effects off.
  sound().SoundOnButton();  // effects off
  sound().PlaySound("LevelUp");
  EXPECT_TRUE(eng::Log::HasLine("Sound \"LevelUp\" not found or sound is disabled."));
  EXPECT_EQ(audio->played().size(), 1u);
  // The controller's own list, like the backend's, takes in sounds that were played and not
  // requests that were refused.
  EXPECT_EQ(sound().Played().size(), 1u);
}

TEST_F(SoundSettingsTest, ThePanelClicksBeforeEachSwitchSoTurningEffectsOnIsSilent) {
  StartGame();
  audio->Clear();
  EXPECT_FALSE(Press("MusicOn")) << "the switches are behind the closed panel";
  ASSERT_TRUE(Press("OpenSettings"));
  EXPECT_EQ(ButtonClicks(), 1u);

  ASSERT_TRUE(Press("SoundOn"));  // effects off: the click comes first, while they are on
  EXPECT_EQ(ButtonClicks(), 2u);
  EXPECT_FALSE(sound().IsSoundOn());
  EXPECT_TRUE(Shown("SoundOff"));
  EXPECT_FALSE(Shown("SoundOn"));
  // The fallback of -1 tells a stored 0 from a value that was never written.
  EXPECT_EQ(engine->settings().GetInt("SoundOn", -1), 0);

  ASSERT_TRUE(Press("SoundOff"));  // effects on: the click was asked for while they were off
  EXPECT_EQ(ButtonClicks(), 2u);
  EXPECT_TRUE(sound().IsSoundOn());
  EXPECT_EQ(engine->settings().GetInt("SoundOn", -1), 1);

  ASSERT_TRUE(Press("VibrationOn"));
  EXPECT_FALSE(sound().IsVibrationOn());
  EXPECT_EQ(engine->settings().GetInt("VibrationOn", -1), 0);
  EXPECT_TRUE(Shown("VibrationOff"));
  ASSERT_TRUE(Press("CloseSettings"));
  // Open, SoundOn, VibrationOn and close each clicked. SoundOff is the fifth press and the silent
  // one.
  EXPECT_EQ(ButtonClicks(), 4u);
}

TEST_F(SoundSettingsTest, MusicOffAndOnStartsTheTrackAgainFromItsBeginning) {
  StartGame();
  audio->Clear();
  ASSERT_TRUE(Press("OpenSettings"));
  ASSERT_TRUE(Press("MusicOn"));  // off
  EXPECT_EQ(audio->music(), "");
  EXPECT_FALSE(sound().IsMusicPlaying());
  ASSERT_TRUE(Press("MusicOff"));  // on again
  std::vector<RecordingAudioBackend::Kind> musicEvents;
  for (const auto& e : audio->events())
    if (e.kind == RecordingAudioBackend::Kind::PlayMusic || e.kind == RecordingAudioBackend::Kind::StopMusic)
      musicEvents.push_back(e.kind);
  // Exactly one stop and one start, so switching the music back on plays the track anew.
  EXPECT_EQ(musicEvents, (std::vector<RecordingAudioBackend::Kind>{RecordingAudioBackend::Kind::StopMusic,
                                                                   RecordingAudioBackend::Kind::PlayMusic}));
  EXPECT_EQ(audio->music(), "Music");
  EXPECT_TRUE(sound().IsMusicPlaying());
}

TEST_F(SoundSettingsTest, TheOpenPanelFreezesScaledTimeAndClosingGivesBackTheScaleItFound) {
  StartGame();
  ASSERT_TRUE(Press("OpenSettings"));
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  double scaled = engine->time().time, unscaled = engine->time().unscaledTime;
  bool resumed = false;
  // The Text component serves only as an owner for the routine.
  auto& holder = scene().CreateGameObject("RoutineHolder").AddComponent<eng::Text>();
  // The flag is passed as a parameter because a coroutine copies its parameters into its own
  // frame. A capture would live in the lambda object, which is gone once this statement ends, long
  // before the routine resumes.
  eng::StartRoutine(holder, [](bool* done) -> eng::Routine {
    co_await eng::Wait(0.1f);
    *done = true;
  }(&resumed));
  Step(120);
  EXPECT_EQ(engine->time().time, scaled);
  // Unscaled time must have gone on, or the stopped scaled time would prove nothing.
  EXPECT_GT(engine->time().unscaledTime, unscaled + 0.9);
  EXPECT_FALSE(resumed) << "a timed routine stands still while the panel is open";
  ASSERT_TRUE(Press("CloseSettings"));
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  // 120 steps came to more than 0.9 s, so 24 of the same length come to more than 0.18 s, enough
  // for the 0.1 s wait.
  Step(24);
  EXPECT_TRUE(resumed);

  // A game frozen by something else stays frozen after the panel closes.
  engine->time().timeScale = 0.0f;
  // The panel finds a scale of 0 this time, and closing must give back that value and not a fixed
  // 1.
  ASSERT_TRUE(Press("OpenSettings"));
  ASSERT_TRUE(Press("CloseSettings"));
  EXPECT_EQ(engine->time().timeScale, 0.0f);
}

TEST_F(SoundSettingsTest, SwitchesAndSensitivityAreKeptAcrossARestart) {
  StartGame();
  ASSERT_TRUE(Press("OpenSettings"));
  ASSERT_TRUE(Press("MusicOn"));
  ASSERT_TRUE(Press("SoundOn"));
  ASSERT_TRUE(Press("VibrationOn"));
  slider().SetValue(30.0f);  // as a drag would
  EXPECT_FLOAT_EQ(LookSensitivity(), 0.30f);
  // The helpers look their objects up on each call, so the checks below see the restarted game and
  // not the old one.
  Restart();
  EXPECT_FALSE(sound().IsMusicOn());
  EXPECT_FALSE(sound().IsSoundOn());
  EXPECT_FALSE(sound().IsVibrationOn());
  EXPECT_FALSE(sound().IsMusicPlaying());
  for (const char* off : {"MusicOff", "SoundOff", "VibrationOff"}) EXPECT_TRUE(Shown(off)) << off;
  for (const char* on : {"MusicOn", "SoundOn", "VibrationOn"}) EXPECT_FALSE(Shown(on)) << on;
  EXPECT_FLOAT_EQ(slider().value(), 30.0f);
  EXPECT_FLOAT_EQ(LookSensitivity(), 0.30f);
}

TEST_F(SoundSettingsTest, AStoredSensitivityOutsideTheSliderIsClampedToIt) {
  // Written before the game starts, because the stored value is taken up during the start. 900 is
  // cut to the slider's 50, which gives a look sensitivity of 0.50.
  engine->settings().SetFloat("Sensitivity", 900.0f);
  StartGame();
  EXPECT_FLOAT_EQ(slider().value(), 50.0f);
  EXPECT_FLOAT_EQ(LookSensitivity(), 0.50f);
}

// Uses a bare world without the game. The controller's static instance outlives a test, so
// TearDown resets it along with the backend.
class SoundControllerTest : public testing_support::WorldTest {
 protected:
  void TearDown() override {
    eng::Audio::SetBackend(nullptr);
    game::SoundController::instance.Reset();
    WorldTest::TearDown();
  }
};

TEST_F(SoundControllerTest, ADuplicateNameIsSkippedAndNothingPlaysBeforeInitialize) {
  auto audio = std::make_shared<RecordingAudioBackend>();
  eng::Audio::SetBackend(audio);
  eng::GameObject& go = scene().CreateGameObject("SoundController");
  // Kept inactive while the entries are filled in: the controller reads them when the object is
  // switched on, which is also when the duplicate is logged.
  go.SetActive(false);
  auto& sound = go.AddComponent<game::SoundController>();
  sound.soundEntries = {{"Ding", "ding-first"}, {"Dong", "dong"}, {"Ding", "ding-second"}};
  go.SetActive(true);
  EXPECT_TRUE(eng::Log::HasLine("Duplicate sound name found: Ding. Please ensure unique sound names."));
  EXPECT_EQ(game::SoundController::instance.get(), &sound);

  sound.PlaySound("Ding");
  EXPECT_TRUE(eng::Log::HasLine("Sound \"Ding\" not found or sound is disabled."));
  EXPECT_TRUE(audio->played().empty()) << "the switch is off until Initialize";

  sound.Initialize();
  sound.PlaySound("Ding");
  sound.PlaySound("Dong");
  // The first entry of a doubled name wins, so Ding plays "ding-first", and the request made
  // before Initialize is not made up for later.
  EXPECT_EQ(audio->played(), (std::vector<std::string>{"ding-first", "dong"}));
}

}  // namespace
