#include "ServicesWorld.h"

#include "game/services/i18n/I18nResourcesManager.h"
#include "game/services/sound/SoundElement.h"
#include "game/services/sound/SoundResourcesManager.h"

namespace servicestest {
namespace {

TEST_F(HubTest, TheGamesHubBuildsItsSoundLocalizationAndAdsManagersWithoutAComplaint) {
  // Cleared before the launch, so the scan at the end covers what start-up itself logged. The
  // sound fixture below clears after launching and would lose those lines.
  engine::Log::ClearHistory();
  game::QVManager& h = Launch();
  ASSERT_TRUE(h.soundManager);
  ASSERT_TRUE(h.i18nManager);
  ASSERT_TRUE(h.adsManager);
  EXPECT_TRUE(h.i18nManager->i18NResourcesManager);
  EXPECT_TRUE(h.adsManager->iInterstitial && h.adsManager->iLoader && h.adsManager->iBanner);
  for (auto& line : engine::Log::History()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// Launches the hub, then empties the play records and the log, so sounds or lines from start-up
// can't shift the counts a test expects.
class SoundTest : public HubTest {
protected:
  void SetUp() override {
    HubTest::SetUp();
    Launch();
    audio->ClearPlayed();
    engine::Log::ClearHistory();
  }
  // Starts of the effect's clip heard so far.
  int Starts(std::string_view effect) const {
    // Compared as a whole path, so an effect whose name merely begins with this one isn't counted.
    const std::string path = std::string("Sounds/Effects/") + std::string(effect);
    return static_cast<int>(std::count_if(audio->played().begin(), audio->played().end(),
                                          [&](const engine::PlayRecord& r) { return r.clip == path; }));
  }
};

TEST_F(SoundTest, AKeyStartsOncePerIntervalOfGameTimeAndKeysDoNotBlockEachOther) {
  game::SoundManager& s = sound();
  s.PlayEffect("Door", 1, 1);
  s.PlayEffect("Door", 1, 1);  // same frame: dropped
  EXPECT_EQ(Starts("Door"), 1);
  s.PlayEffect("Door", 1, 1, "7");  // another key: its own element, not blocked
  EXPECT_EQ(Starts("Door"), 2);
  EXPECT_EQ(s.elementCount(), 2u);

  app->Tick(kFrame);  // 0.017 s: still inside the 0.03 s
  s.PlayEffect("Door", 1, 1);
  EXPECT_EQ(Starts("Door"), 2);
  // Two frames of 1/60 s make 0.033 s, just past the 0.03 s interval; one frame would still be
  // dropped.
  app->Tick(kFrame);  // 0.033 s
  s.PlayEffect("Door", 0.4f, 1.2f);
  EXPECT_EQ(Starts("Door"), 3);
  EXPECT_EQ(s.elementCount(), 2u) << "the element of the key is reused";
  EXPECT_FLOAT_EQ(audio->played().back().volume, 0.4f);
  EXPECT_FLOAT_EQ(audio->played().back().pitch, 1.2f);
  ASSERT_NE(s.FindElement("Door"), nullptr);
  EXPECT_EQ(s.FindElement("Door")->object().name(), "AudioSourceEffects-Door");

  // A longer interval of the request's own.
  s.PlayEffect("Pop", 1, "", 1.0f);
  // Half a second is far beyond the usual 0.03 s, so the drop that follows can only come from the
  // 1 s given with the first request. After another 0.6 s, 1.1 s have passed and the key is free.
  Run(0.5f);
  s.PlayEffect("Pop");
  EXPECT_EQ(Starts("Pop"), 1);
  Run(0.6f);
  s.PlayEffect("Pop");
  EXPECT_EQ(Starts("Pop"), 2);
}

TEST_F(SoundTest, AKeyJustPlayedStaysBlockedWhileGameTimeIsFrozen) {
  sound().PlayEffect("Tiktok");
  app->clock().SetTimeScale(0);
  Run(2.0f);  // two seconds of real time, no game time
  sound().PlayEffect("Tiktok");
  EXPECT_EQ(Starts("Tiktok"), 1);
  app->clock().SetTimeScale(1);
  Run(0.05f);
  sound().PlayEffect("Tiktok");
  EXPECT_EQ(Starts("Tiktok"), 2);
}

TEST_F(SoundTest, WithEffectsSwitchedOffNothingIsCreatedAndNothingLogged) {
  struct Case {
    const char* name;
    bool playerSwitch;
    bool configSwitch;
  };
  // Each case turns off one switch and sets the other on, showing that either one alone is enough
  // to silence effects.
  for (Case c : {Case{"player off", false, true}, Case{"configuration off", true, false}}) {
    SCOPED_TRACE(c.name);
    data().SetSoundEffect(c.playerSwitch);
    hub().config().SoundEffect = c.configSwitch;
    engine::Log::ClearHistory();
    sound().PlayEffect("Door");
    sound().PlayEffect("NoSuchEffect");  // not even the missing name is reported
    EXPECT_EQ(sound().elementCount(), 0u);
    EXPECT_EQ(LogLines("[SOUNDMANAGER]"), 0);
    EXPECT_TRUE(audio->played().empty());
  }
}

TEST_F(SoundTest, AMissingEffectIsLoggedAndChangesNothing) {
  sound().PlayEffect("Dor");
  EXPECT_EQ(LogLines("[SOUNDMANAGER] EFFECT NOT FOUND Dor"), 1);
  EXPECT_EQ(sound().elementCount(), 0u);
  // Asking for the source of an unknown effect returns null and logs the name again, hence two
  // lines below.
  EXPECT_EQ(sound().GetEffectAudioSource("Dor"), nullptr);
  EXPECT_EQ(LogLines("[SOUNDMANAGER] EFFECT NOT FOUND Dor"), 2);
}

TEST_F(SoundTest, ASpatialEffectRidesItsObjectAndGoesWithIt) {
  engine::Object* kid = app->CreateObject("Kid");
  kid->transform().SetPosition({5, 0, 0});
  sound().PlayEffect("taunt", 0.9f, 1, kid, 100);
  game::SoundElement* element = sound().FindElement("taunt");
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->object().parent(), kid);
  EXPECT_EQ(element->transform().position(), engine::Vec3(5, 0, 0));
  engine::AudioSource& source = *element->audioSource;
  EXPECT_FLOAT_EQ(source.maxDistance(), 100);
  EXPECT_FLOAT_EQ(source.spatialBlend(), 1);
  EXPECT_FALSE(source.rolloff().empty()) << "the template's curve";
  EXPECT_FLOAT_EQ(source.DistanceGain(100), 0) << "silent from the maximum distance on";

  kid->transform().SetPosition({-3, 0, 2});
  // The play record takes the source's new position during a frame, so the move shows only after a
  // tick.
  app->Tick(kFrame);
  EXPECT_EQ(audio->played().back().lastPosition, engine::Vec3(-3, 0, 2));

  app->Destroy(kid);
  // The destroyed kid leaves with this frame, taking its child element along. It is also the
  // second frame since the first taunt, so 0.033 s have passed and the interval can't drop the
  // dog's request.
  app->Tick(kFrame);
  EXPECT_EQ(sound().elementCount(), 0u);
  engine::Object* dog = app->CreateObject("Dog");
  sound().PlayEffect("taunt", 0.9f, 1, dog, 20);
  ASSERT_NE(sound().FindElement("taunt"), nullptr);
  EXPECT_EQ(sound().FindElement("taunt")->object().parent(), dog);
  EXPECT_EQ(Starts("taunt"), 2);
}

TEST_F(SoundTest, OnlyLoopingEffectsPauseAndResume) {
  sound().PlayEffect("Pop");
  // Pop has an element but doesn't loop, so the pause is refused with a log line; a name without
  // an element is ignored silently.
  sound().PauseEffect("Pop");
  EXPECT_EQ(LogLines("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Pop"), 1);
  sound().PauseEffect("Never");  // no element: nothing at all
  EXPECT_EQ(LogLines("Never"), 0);

  sound().PlayEffect("Footstep", 0.5f, 1, true);
  engine::AudioSource* loop = sound().GetEffectAudioSource("Footstep");
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->loop());
  EXPECT_TRUE(loop->isPlaying());
  sound().PauseEffect("Footstep");
  app->Tick(kFrame);
  EXPECT_FALSE(loop->isPlaying());
  sound().UnPauseEffect("Footstep");
  app->Tick(kFrame);
  EXPECT_TRUE(loop->isPlaying());
  sound().StopEffect("Footstep");
  EXPECT_FALSE(loop->isPlaying());
}

TEST_F(SoundTest, MusicFollowsItsSwitchesAndAMissingNameKeepsTheCurrentOne) {
  game::SoundManager& s = sound();
  s.PauseMusic();  // no music yet: nothing
  EXPECT_EQ(s.musicSource(), nullptr);
  s.PlayMusic("Theme");
  ASSERT_NE(s.musicSource(), nullptr);
  engine::AudioSource& music = *s.musicSource();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(music.loop());
  EXPECT_FLOAT_EQ(music.volume(), 0.5f);

  // The failed lookup leaves both the clip and the playback untouched, so a wrong name never cuts
  // the music.
  s.PlayMusic("Nope");
  EXPECT_EQ(LogLines("[SOUNDMANAGER] MUSIC NOT FOUND Nope"), 1);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.clip(), s.GetMusicAudioClip("Theme"));

  data().SetSoundMusic(false);
  // Applies the stored switch to the source: it halts music when the switch is off and starts it
  // again when on, without a new play request.
  s.CheckStartStopMusic();
  EXPECT_FALSE(music.isPlaying());
  s.UnPauseMusic();  // music not allowed: stays paused
  EXPECT_FALSE(music.isPlaying());
  data().SetSoundMusic(true);
  s.CheckStartStopMusic();
  EXPECT_TRUE(music.isPlaying());
  // Unlike the switch, stopping also drops the clip, while the source itself remains and can still
  // be read.
  s.StopMusic();
  EXPECT_EQ(music.clip(), nullptr);
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundTest, TheCatalogueHoldsTheGamesEffectsAndMusic) {
  game::SoundResourcesManager* rc = sound().resources();
  ASSERT_NE(rc, nullptr);
  for (const char* name : {"Pop", "Door", "Stairs", "shot", "dismantle", "Footstep", "Tiktok", "Win", "taunt",
                           "WolfCuteAttack1", "gotchaMan1", "gotchaMan3", "gotchaWoman2"})
    EXPECT_NE(rc->GetEffect(name), nullptr) << name;
  EXPECT_NE(rc->GetMusic("Theme"), nullptr);
  EXPECT_EQ(rc->GetEffect("Theme"), nullptr) << "music is not an effect";
}

}  // namespace
}  // namespace servicestest
