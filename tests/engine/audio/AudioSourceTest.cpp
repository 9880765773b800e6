/*
 * Pins down how an AudioSource behaves on the null device, from play states and one-shots to
 * distance gain, content fields and voice limits. Most tests use the fixture: they set up a
 * source, tick the engine and compare the source's own state with audio.played(), the audio
 * system's list of play records. The NullDevice tests build their own engines because they need
 * another voice limit, no listener or no audio system. Records are added in the order sounds
 * start, so indexes and back() depend on the order of the calls in a test.
 */
#include "AudioFixture.h"

#include "engine/audio/Rolloff.h"
#include "engine/core/Resource.h"
#include "tests/support/AllocationCount.h"

using namespace audiotest;
using engine::AudioSource;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

using SourceStates = AudioFixture;

// Follows one source through two plays. Pausing and resuming continue the same play, so only the
// two Play calls leave records: the first is cut short by Stop, the second runs to the end.
TEST_F(SourceStates, PlayPauseResumeStopAndTheEndOfTheClip) {
  AudioSource& s = Source("Door");
  s.SetClip(door);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  Run(0.2f);
  EXPECT_NEAR(s.time(), 0.2f, 1e-3f);

  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  Run(0.2f);
  EXPECT_NEAR(s.time(), 0.2f, 1e-3f) << "a paused clip holds its place";
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  Run(0.2f);
  EXPECT_NEAR(s.time(), 0.4f, 1e-3f);

  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0f);
  EXPECT_EQ(audio.voicesInUse(), 0);

  s.Play();
  // 50 frames of 0.02 s, enough to pass the end of the clip, so the source has to give its voice
  // back without a call to Stop.
  Run(1.0f);
  EXPECT_FALSE(s.isPlaying()) << "a 0.9 s clip that does not loop is over after 1 s";
  EXPECT_EQ(audio.voicesInUse(), 0);

  ASSERT_EQ(audio.played().size(), 2u);
  EXPECT_FALSE(audio.played()[0].reachedEnd);
  EXPECT_GE(audio.played()[0].stopTime, 0.0f);
  EXPECT_TRUE(audio.played()[1].reachedEnd);
}

TEST_F(SourceStates, PlayRestartsAndSetTimeSeeks) {
  AudioSource& s = Source("Door");
  s.SetClip(door);
  // Play picks up this position once: 0.5 s plus 0.1 s of ticks gives 0.6 s. The second Play below
  // starts from 0 again.
  s.SetTime(0.5f);
  s.Play();
  Run(0.1f);
  EXPECT_NEAR(s.time(), 0.6f, 1e-3f) << "the time set while stopped is where Play starts";
  s.Play();
  EXPECT_NEAR(s.time(), 0.0f, 1e-3f);
  // While playing, a seek takes effect at once; no tick is needed before time() shows it.
  s.SetTime(0.3f);
  EXPECT_NEAR(s.time(), 0.3f, 1e-3f);
  EXPECT_EQ(audio.voicesInUse(), 1) << "a restart reuses no more than one voice";

  s.SetClip(pop);
  EXPECT_FALSE(s.isPlaying()) << "changing the clip stops the old one";
}

TEST_F(SourceStates, ALoopingClipWrapsUntilLoopIsSwitchedOff) {
  AudioSource& s = Source("Door");
  s.SetClip(door);
  s.SetLoop(true);
  s.Play();
  Run(2.0f);
  EXPECT_TRUE(s.isPlaying());
  // Two full passes are taken off: with a clip of 0.9 s, 2.0 - 1.8 leaves 0.2 s. The formula holds
  // only while the clip is longer than 2/3 s and no longer than 1 s.
  EXPECT_NEAR(s.time(), 2.0f - 2 * door->length(), 1e-3f);
  EXPECT_TRUE(audio.played().back().loop);

  // About 0.2 s into the third pass, some 0.7 s remain, so the 1 s run below covers the end.
  s.SetLoop(false);
  Run(1.0f);
  EXPECT_FALSE(s.isPlaying()) << "the pass under way is the last one";
}

// One-shots take voices of their own next to the source's clip. They share its volume, pause and
// stop, but not its loop flag or its time.
TEST_F(SourceStates, OneShotsOverlapTheClipAndEachOther) {
  AudioSource& s = Source("Dog");
  s.SetClip(door);
  s.SetLoop(true);
  s.SetVolume(0.8f);
  s.Play();
  s.PlayOneShot(pop, 0.5f);
  s.PlayOneShot(pop, 0.5f);
  EXPECT_EQ(audio.voicesInUse(), 3);
  ASSERT_EQ(audio.played().size(), 3u);
  EXPECT_EQ(audio.played()[0].clip, "Sounds/Effects/Door");
  EXPECT_FALSE(audio.played()[0].oneShot);
  for (int i : {1, 2}) {
    EXPECT_EQ(audio.played()[i].clip, "Sounds/Effects/Pop");
    EXPECT_TRUE(audio.played()[i].oneShot);
    EXPECT_FALSE(audio.played()[i].loop) << "one-shots never loop";
    // The source's volume times the one-shot's scale: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(audio.played()[i].volume, 0.4f, 1e-6f);
  }

  Run(0.2f);
  EXPECT_EQ(audio.voicesInUse(), 1) << "the pops are over, the clip goes on";
  EXPECT_TRUE(audio.played()[1].reachedEnd);
  EXPECT_NEAR(s.time(), 0.2f, 1e-3f) << "one-shots leave the clip's time alone";

  // Pause holds the one-shots as well; Stop ends everything.
  s.PlayOneShot(door);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  // Longer than the 0.9 s clip, so the one-shot would have ended by now if pausing did not hold
  // it.
  Run(1.0f);
  EXPECT_EQ(audio.voicesInUse(), 2) << "a paused one-shot does not run out";
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_EQ(audio.voicesInUse(), 0);
  EXPECT_FALSE(audio.played().back().reachedEnd);
}

// isPlaying() covers one-shots, while time() reports only the source's own clip and so stays at 0
// here.
TEST_F(SourceStates, AOneShotAloneCountsAsPlaying) {
  AudioSource& s = Source("Kid");
  s.PlayOneShot(door);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0f);
  Run(1.0f);
  EXPECT_FALSE(s.isPlaying());
}

// Disabling ends the looping clip and the one-shot together. While disabled, Play logs a line and
// starts nothing; enabling starts the clip again without a call to Play.
TEST_F(SourceStates, DisablingOrDestroyingEndsTheSoundAndEnablingPlaysOnAwakeAgain) {
  AudioSource& s = Source("Radio");
  s.SetClip(door);
  s.SetLoop(true);
  s.Play();
  s.PlayOneShot(pop);
  s.object().SetActive(false);
  EXPECT_EQ(audio.voicesInUse(), 0);
  s.Play();
  EXPECT_EQ(audio.voicesInUse(), 0) << "a disabled source does not play";
  EXPECT_EQ(CountLog("cannot play the disabled audio source"), 1);

  s.object().SetActive(true);  // playOnAwake is on by default
  EXPECT_TRUE(s.isPlaying());
  // The clip, the pop and the clip started by enabling. The refused Play left no record.
  EXPECT_EQ(audio.played().size(), 3u);

  engine.Destroy(&s.object());
  // The object gets one frame to go away before its voice is checked. The record belongs to the
  // audio system, so it can still be read afterwards.
  Run(0.02f);
  EXPECT_EQ(audio.voicesInUse(), 0);
  EXPECT_GE(audio.played().back().stopTime, 0.0f);
  EXPECT_FALSE(audio.played().back().reachedEnd);
}

// Play without a clip and PlayOneShot with null each log their own message and leave no record.
TEST_F(SourceStates, MissingClipsAreReportedNotPlayed) {
  AudioSource& s = Source("Empty");
  s.Play();
  s.PlayOneShot(nullptr);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(audio.played().empty());
  EXPECT_EQ(CountLog("has no clip to play"), 1);
  EXPECT_EQ(CountLog("PlayOneShot without a clip"), 1);
}

// Two separate pauses: the engine's stops time for all sounds while isPlaying() stays true, and
// the source's own makes isPlaying() false. Resuming one must not undo the other.
TEST_F(SourceStates, ApplicationPauseHoldsEverySoundWithoutChangingSources) {
  AudioSource& s = Source("Music");
  s.SetClip(door);
  s.Play();
  Run(0.1f);
  engine.SetPaused(true);
  EXPECT_TRUE(audio.paused());
  Run(0.5f);
  EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
  EXPECT_TRUE(s.isPlaying()) << "sources keep their state under an application pause";
  engine.SetPaused(false);
  Run(0.1f);
  EXPECT_NEAR(s.time(), 0.2f, 1e-3f);

  // A source paused on its own stays paused after the application resumes.
  s.Pause();
  // Pausing and resuming the engine must not wake the source that was paused by hand.
  engine.SetPaused(true);
  engine.SetPaused(false);
  EXPECT_FALSE(s.isPlaying());

  // The master volume is capped at 1, so 3 becomes 1.
  audio.SetVolume(3);
  EXPECT_EQ(audio.volume(), 1.0f);
}

// --- Distance ---------------------------------------------------------------------------

TEST(Rolloff, GainAtKnownDistances) {
  // A key's x is distance / maxDistance and its y the gain, with straight lines between keys.
  // Distance 5 of 20 is x = 0.25, halfway between the first two keys, so the gain is 0.75.
  const std::vector<Vec2> linear{{0, 1}, {0.5f, 0.5f}, {1, 0}};
  // Ends at x = 0.8 with gain 0.2. Distance 16 of 20 hits that key, and 100 still gets 0.2 instead
  // of dropping to 0.
  const std::vector<Vec2> floor{{0, 1}, {0.8f, 0.2f}};
  // Without keys the gain is minDistance / distance, so 1 / 2 = 0.5. It is 1 inside minDistance
  // and stops falling at maxDistance, here at 1 / 10 = 0.1.
  const std::vector<Vec2> none;
  struct Case {
    const std::vector<Vec2>* keys;
    float distance, minDistance, maxDistance, gain;
  } cases[] = {
      {&linear, 0, 1, 20, 1},     {&linear, 5, 1, 20, 0.75f}, {&linear, 10, 1, 20, 0.5f},
      {&linear, 15, 1, 20, 0.25f}, {&linear, 20, 1, 20, 0},   {&linear, 400, 1, 20, 0},
      {&floor, 16, 1, 20, 0.2f},   {&floor, 100, 1, 20, 0.2f},  // held after the last key
      {&none, 0.5f, 1, 10, 1},     {&none, 2, 1, 10, 0.5f},   {&none, 10, 1, 10, 0.1f},
      {&none, 50, 1, 10, 0.1f},   // inverse distance, held from maxDistance on
      {&linear, 5, 1, 0, 0},      // a zero maxDistance puts everything beyond it
  };
  for (const Case& c : cases)
    EXPECT_NEAR(engine::RolloffGain(*c.keys, c.distance, c.minDistance, c.maxDistance), c.gain, 1e-5f)
        << "keys " << c.keys->size() << ", distance " << c.distance << ", max " << c.maxDistance;
}

// The gain moves from 1 towards the rolloff's value as the blend goes from 0 to 1. At distance 20
// the curve gives 0, so a blend of 0.5 leaves 0.5.
TEST_F(SourceStates, SpatialBlendMixesTheRolloffWithFullVolume) {
  AudioSource& s = Source("Kid");
  s.SetMaxDistance(20);
  s.SetRolloff({{1, 0}, {0, 1}});
  EXPECT_EQ(s.rolloff().front(), Vec2(0, 1)) << "keys are kept sorted";
  EXPECT_EQ(s.DistanceGain(10), 1.0f) << "a 2D source ignores distance";
  s.SetSpatialBlend(1);
  EXPECT_NEAR(s.DistanceGain(10), 0.5f, 1e-6f);
  s.SetSpatialBlend(0.5f);
  EXPECT_NEAR(s.DistanceGain(20), 0.5f, 1e-6f);
}

// Only the cart and the listener are moved, never the source itself, so its position must be
// worked out anew through its parent as the engine ticks.
TEST_F(SourceStates, ASourceOnAMovingObjectMovesAndFadesWithIt) {
  Object* cart = engine.CreateObject("Cart");
  AudioSource& s = Source("Speaker", {0, 1, 0}, cart);
  s.SetClip(door);
  s.SetLoop(true);
  s.SetSpatialBlend(1);
  s.SetMaxDistance(20);
  s.SetRolloff({{0, 1}, {1, 0}});
  s.SetVolume(0.5f);
  s.Play();
  for (int i = 1; i <= 10; ++i) {
    cart->transform().SetPosition({static_cast<float>(i), 0, 0});
    engine.Tick(0.02f);
  }
  // position is where the play started, while lastPosition and gain follow the source from frame
  // to frame.
  const engine::PlayRecord& r = audio.played().back();
  EXPECT_EQ(r.position, Vec3(0, 1, 0));
  EXPECT_NEAR(glm::distance(r.lastPosition, Vec3(10, 1, 0)), 0, 1e-5f);
  // The source ends at (10, 1, 0) and the listener is at the origin, so the distance is the root
  // of 101, about 10.05. The curve gives 1 - 10.05 / 20, about 0.4975, and volume 0.5 brings that
  // to about 0.249.
  EXPECT_NEAR(r.gain, 0.5f * (1 - std::sqrt(101.0f) / 20), 1e-4f);

  cart->transform().SetPosition({30, 0, 0});
  Run(0.02f);
  EXPECT_EQ(audio.played().back().gain, 0.0f) << "beyond maxDistance the curve says 0";
  EXPECT_TRUE(s.isPlaying()) << "an inaudible source still plays";

  // Listener and source are now at the same point, so the curve gives 1 and only the volume of 0.5
  // is left.
  ears->transform().SetPosition({30, 1, 0});  // the camera walks up to it
  Run(0.02f);
  EXPECT_NEAR(audio.played().back().gain, 0.5f, 1e-5f);

  // Muting is tested at distance 0, so a gain of 0 can come only from the mute.
  s.SetMute(true);
  Run(0.02f);
  EXPECT_EQ(audio.played().back().gain, 0.0f);
}

// Builds a source from JSON. Instantiate alone has to start it, since nothing ticks the engine
// before the checks.
TEST_F(SourceStates, FieldsComeFromContent) {
  engine::Template tmpl(engine::Json::parse(R"({
    "id": 1, "name": "Element",
    "components": [{"type": "AudioSource", "id": 2, "fields": {
      "clip": "Sounds/Effects/Pop", "volume": 0.5, "pitch": 1.2, "loop": true, "playOnAwake": true,
      "spatialBlend": 1, "minDistance": 2, "maxDistance": 10, "rolloff": [[1, 0], [0, 1]], "mute": false}}]
  })"));
  Object* o = engine.Instantiate(tmpl);
  ASSERT_NE(o, nullptr);
  AudioSource* s = o->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake";
  EXPECT_EQ(s->rolloff(), (std::vector<Vec2>{{0, 1}, {1, 0}}));
  // The JSON lists the rolloff keys from far to near on purpose; loading sorts them and logs that
  // once.
  EXPECT_EQ(CountLog("were out of order; sorted"), 1);
  const engine::PlayRecord& r = audio.played().back();
  EXPECT_EQ(r.clip, "Sounds/Effects/Pop");
  EXPECT_NEAR(r.volume, 0.5f, 1e-6f);
  EXPECT_NEAR(r.pitch, 1.2f, 1e-6f);
  EXPECT_TRUE(r.loop);
  EXPECT_EQ(s->minDistance(), 2.0f);
  EXPECT_EQ(s->maxDistance(), 10.0f);
}

// --- The null device --------------------------------------------------------------------

TEST_F(SourceStates, TheNullDeviceSaysSoOnceAndRecordsWhatPlayed) {
  EXPECT_TRUE(audio.silent());
  EXPECT_EQ(audio.deviceName(), "null");
  // The line is logged while the fixture builds the audio system, before the test body starts.
  EXPECT_EQ(CountLog("[Audio] null device"), 1);

  AudioSource& s = Source("Kid", {3, 0, 4});
  s.SetVolume(0.9f);
  Run(0.1f);
  s.PlayOneShot(door);
  Run(1.0f);
  ASSERT_EQ(audio.played().size(), 1u);
  const engine::PlayRecord& r = audio.played()[0];
  EXPECT_EQ(r.clip, "Sounds/Effects/Door");
  EXPECT_NEAR(r.volume, 0.9f, 1e-6f);
  EXPECT_EQ(r.position, Vec3(3, 0, 4));
  // Record times follow the ticked engine, so the 0.1 s run before PlayOneShot is the start time.
  EXPECT_NEAR(r.startTime, 0.1f, 1e-4f);
  // A sound ends on a frame boundary: 45 frames make 0.90 s and 46 make 0.92 s. The tolerance
  // allows one frame either way.
  EXPECT_NEAR(r.stopTime - r.startTime, 0.92f, 0.021f) << "ends in the frame the 0.9 s clip runs out";
  EXPECT_TRUE(r.reachedEnd);

  audio.ClearPlayed();
  EXPECT_TRUE(audio.played().empty());
}

// played() keeps at most kPlayedHistory records and drops the oldest first. Starting and ending
// sounds must go on working, without allocating, once old records have been dropped.
TEST(NullDevice, TheHistoryIsBoundedAndOldVoicesStillStop) {
  engine::Log::SetEcho(false);
  engine::Engine e({.contentDir = HS_CONTENT_DIR});
  auto& audio = e.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Settings{.forceNullDevice = true}));
  auto* pop = e.resources().Load<engine::AudioClip>("Sounds/Effects/Pop");
  auto* door = e.resources().Load<engine::AudioClip>("Sounds/Effects/Door");
  AudioSource& music = e.CreateObject("Music")->AddComponent<AudioSource>();
  music.SetClip(door);
  music.Play();
  AudioSource& s = e.CreateObject("Pops")->AddComponent<AudioSource>();
  // A tick of 0.1 s outlasts the 0.09 s pop, so pops never overlap, and pop number i, counted from
  // 0, starts at 0.1 * i s.
  auto pops = [&](size_t count) {
    for (size_t i = 0; i < count; ++i) {
      s.PlayOneShot(pop);
      e.Tick(0.1f);  // each pop is over before the next
    }
  };
  // Together with the music this makes one record more than fits, so the history is already full
  // before allocations are counted.
  pops(engine::AudioSystem::kPlayedHistory);
  {
    // Like footsteps in a steady frame: sounds come and go and the history wraps round.
    const testsupport::AllocationCount allocations;
    pops(10);
    EXPECT_EQ(allocations.count(), 0);
  }
  ASSERT_EQ(audio.played().size(), engine::AudioSystem::kPlayedHistory);
  EXPECT_EQ(audio.played().back().clip, "Sounds/Effects/Pop");
  // The music and the first ten pops (started at 0.0 .. 0.9 s) have left, oldest first.
  EXPECT_NEAR(audio.played()[0].startTime, 1.0f, 1e-3f);
  // Pops are numbered from 0 and kPlayedHistory + 10 were played, so the last is number
  // kPlayedHistory + 9.
  EXPECT_NEAR(audio.played().back().startTime, 0.1f * (engine::AudioSystem::kPlayedHistory + 9), 1e-2f);
  music.Stop();  // its record left the history long ago
  EXPECT_EQ(audio.voicesInUse(), 0);
  engine::Log::SetEcho(true);
}

// With two voices, the first two of four one-shots play. The other two are dropped without a
// record and share a single warning.
TEST(NullDevice, WhenEveryVoiceIsBusyASoundIsDroppedWithOneWarning) {
  engine::Log::SetEcho(false);
  engine::Log::ClearHistory();
  engine::Engine e({.contentDir = HS_CONTENT_DIR});
  auto& audio = e.AddSystem(
      std::make_unique<engine::AudioSystem>(engine::AudioSystem::Settings{.forceNullDevice = true, .maxVoices = 2}));
  auto* pop = e.resources().Load<engine::AudioClip>("Sounds/Effects/Pop");
  AudioSource& s = e.CreateObject("Pops")->AddComponent<AudioSource>();
  for (int i = 0; i < 4; ++i) s.PlayOneShot(pop);
  EXPECT_EQ(audio.voicesInUse(), 2);
  EXPECT_EQ(audio.played().size(), 2u);
  EXPECT_EQ(CountLog("voices are busy"), 1);
  // Both pops end within this tick, which frees their voices for the next one-shot.
  e.Tick(0.1f);
  s.PlayOneShot(pop);
  EXPECT_EQ(audio.played().size(), 3u) << "ended voices are free again";
  engine::Log::SetEcho(true);
}

// No AudioSystem is added here. Play must do nothing harmful, isPlaying() stays false and the
// engine still has to tick.
TEST(NullDevice, WithoutAnAudioSystemSourcesStaySilent) {
  engine::Log::SetEcho(false);
  engine::Log::ClearHistory();
  engine::Engine e({.contentDir = HS_CONTENT_DIR});
  auto* pop = e.resources().Load<engine::AudioClip>("Sounds/Effects/Pop");
  AudioSource& s = e.CreateObject("Pops")->AddComponent<AudioSource>();
  s.SetClip(pop);
  s.Play();
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  // Two Play calls may log one line at most; none at all is accepted too.
  EXPECT_LE(CountLog("no AudioSystem in the engine"), 1);
  e.Tick(0.02f);
  engine::Log::SetEcho(true);
}

}  // namespace
