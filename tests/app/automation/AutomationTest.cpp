/*
 * Feeds JSON command lines to the automation driver and checks the answers together with what the
 * commands leave behind: frames run, touches queued, objects changed. A line goes through Send to
 * the driver, which runs frames through the host; the recorder notes touches as those frames drain
 * the queue. Frames run when a command or a test asks for them, so frame counts and times can be
 * compared closely. The scene tests add a small object tree with reflected components and use
 * delayed callbacks that fire while a wait is running frames.
 */
#include "AutomationFixture.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/RenderSystem.h"

#include <sstream>

namespace autotest {

// A door with a few reflected fields, and a derived one with a field of its own.
class Door : public engine::Component {
  HS_COMPONENT(Door)
public:
  // A template, so that a derived component can pass its own reflector and have these fields
  // listed first. The order here is also the order in the "no field" error that
  // GetAnswersReflectedFields expects: speed, label, target.
  template <class R> static void Reflect(R& r) {
    r.Field("speed", &Door::speed).Field("label", &Door::label).Field("target", &Door::target);
  }
  float speed = 2.5f;
  std::string label = "front";
  // Answered as a handle rather than as a nested object. The constructor of SceneTest sets it on
  // Box alone, pointing at Hall.
  engine::Ref<engine::Object> target;
};
HS_REGISTER_COMPONENT(Door, 0)

class SlidingDoor final : public Door {
  HS_COMPONENT(SlidingDoor)
public:
  // Calls the base first, then adds its own field. Without that call an answer for a SlidingDoor
  // would lack label and target, which the tests read.
  static void Reflect(engine::Reflector<SlidingDoor>& r) {
    Door::Reflect(r);
    r.Field("slide", &SlidingDoor::slide);
  }
  engine::Vec3 slide{1, 0, 0};
};
HS_REGISTER_COMPONENT(SlidingDoor, 0)

// House
//   Hall (tag Room, Door, at 1 2 3)
//   Attic (inactive)
//     Box (tag Room, SlidingDoor)
// Menu (inactive)
class SceneTest : public AutomationTest {
protected:
  SceneTest() {
    house = engine.CreateObject("House");
    hall = engine.CreateObject("Hall", house);
    hall->SetTag("Room");
    hall->transform().SetPosition({1, 2, 3});
    door = &hall->AddComponent<Door>();
    attic = engine.CreateObject("Attic", house);
    box = engine.CreateObject("Box", attic);
    box->SetTag("Room");
    box->SetLayer(3);
    box->AddComponent<SlidingDoor>().target = hall;
    // Switches off the parent and leaves Box's own flag set, so Box is activeSelf but not
    // activeInHierarchy. Several tests rely on that difference.
    attic->SetActive(false);
    menu = engine.CreateObject("Menu");
    menu->SetActive(false);
    // Ticks the engine directly, not through the host, so host.ticks is still 0 when a test body
    // starts and counts the driver's frames alone.
    engine.Tick(host.frame);
  }
  // Keeps the order of the answer, so comparing the result with a list checks the order of the
  // objects as well as which ones were found.
  std::vector<std::string> Paths(const engine::Json& answer) {
    std::vector<std::string> out;
    for (auto& o : answer["objects"]) out.push_back(o["path"].get<std::string>());
    return out;
  }

  // Set in the constructor and destroyed through the engine. A test that destroys one of these
  // objects must not use its pointer afterwards, nor door once hall is gone.
  engine::Object *house, *hall, *attic, *box, *menu;
  Door* door;
};

// --- Protocol --------------------------------------------------------------------------------

TEST_F(AutomationTest, BadLinesAreAnsweredWithAnErrorAndTheDriverGoesOn) {
  // The lines fail at different stages: parsing, the shape of the command, its name, then its
  // arguments. Limits such as y = 2000 are judged against the 624x1344 screen that the fixture
  // sets. 1e400 is valid JSON text but exceeds the range of a double, so it already fails in the
  // parser.
  struct Case {
    const char* line;
    const char* error;  // part of the expected message
  } cases[] = {
      {"{\"cmd\":", "malformed JSON"},
      {"[1,2]", "a command is a JSON object"},
      {"{\"frames\":1}", "missing \"cmd\""},
      {"{\"cmd\":7}", "missing \"cmd\""},
      {"{\"cmd\":\"fly\"}", "unknown command \"fly\""},
      {"{\"cmd\":\"advance\"}", "needs \"seconds\" or \"frames\""},
      {"{\"cmd\":\"advance\",\"frames\":-1}", "whole number"},
      {"{\"cmd\":\"advance\",\"frames\":1.5}", "whole number"},
      {"{\"cmd\":\"advance\",\"seconds\":\"2\"}", "must be a number"},
      {"{\"cmd\":\"advance\",\"seconds\":1,\"frames\":1}", "not both"},
      {"{\"cmd\":\"advance\",\"seconds\":100000}", "at most 3600"},
      {"{\"cmd\":\"tap\",\"x\":10}", "needs \"x\" and \"y\""},
      {"{\"cmd\":\"tap\",\"x\":10,\"y\":2000}", "outside the 624x1344 screen"},
      {"{\"cmd\":\"drag\",\"x0\":1,\"y0\":1,\"x1\":2,\"y1\":2,\"seconds\":-1}", ">= 0"},
      {"{\"cmd\":\"find\",\"component\":\"Nope\"}", "no component type named \"Nope\""},
      {"{\"cmd\":\"find\",\"includeInactive\":1}", "true or false"},
      {"{\"cmd\":\"get\"}", "needs \"path\" or \"id\""},
      {"{\"cmd\":\"get\",\"id\":\"12\"}", "object id such as"},
      {"{\"cmd\":\"get\",\"path\":\"Nowhere\"}", "no object at \"Nowhere\""},
      {"{\"cmd\":\"wait_for\"}", "needs a condition"},
      {"{\"cmd\":\"wait_for\",\"active\":\"A\",\"gone\":\"B\"}", "one condition at a time"},
      {"{\"cmd\":\"wait_for\",\"active\":\"A\",\"timeout\":-2}", "between 0 and 3600"},
      {"{\"cmd\":\"screenshot\"}", "needs \"path\""},
      {"{\"cmd\":\"draw\"}", "needs \"everyFrame\""},
      {"{\"cmd\":\"draw\",\"everyFrame\":1}", "true or false"},
      {"{\"cmd\":\"log\",\"since\":\"x\"}", "whole number"},
      {"{\"cmd\":\"tap\",\"x\":1e400,\"y\":1}", "malformed JSON: number overflow"},
      {"{\"cmd\":\"tap\",\"x\":-1e400,\"y\":1}", "malformed JSON: number overflow"},
  };
  // A condition nested past any use: refused before it is parsed, so no copy recurses.
  std::string nested = "{\"cmd\":\"wait_for\",\"any\":";
  // Grows beside the opening text, one "}]" for each "[{". Every repeat is the same, so appending
  // closes the levels correctly. 50,000 rounds of an array and an object make 100,000 levels of
  // balanced JSON, so depth is the reason for the refusal and not a syntax error.
  std::string closing;
  for (int i = 0; i < 50'000; ++i) {
    nested += "[{\"any\":";
    closing += "}]";
  }
  nested += "1" + closing + "}";
  const engine::Json deep = Send(nested);
  EXPECT_FALSE(Ok(deep));
  EXPECT_NE(deep.value("error", std::string()).find("nested deeper than"), std::string::npos) << deep;
  for (const Case& c : cases) {
    const engine::Json answer = Send(c.line);
    EXPECT_FALSE(Ok(answer)) << c.line;
    EXPECT_NE(answer.value("error", std::string()).find(c.error), std::string::npos) << c.line << " -> " << answer;
  }
  // Counts over the whole table, including the advance, drag and wait_for lines: their arguments
  // are checked before the first frame runs.
  EXPECT_EQ(host.ticks, 0) << "no bad command runs a frame";
  EXPECT_TRUE(Ok(Send(R"({"cmd":"advance","frames":1})")));
}

TEST_F(AutomationTest, RunAnswersOneLinePerCommandInOrderAndStopsAtQuit) {
  // Six lines go in and four answers come out. The blank line gets none, the line after quit is
  // not run, and the carriage return and surrounding spaces do no harm. The answers are therefore
  // advance, error, clock and quit.
  std::istringstream in(
      "{\"cmd\":\"advance\",\"frames\":2}\n"
      "\n"
      "not json\r\n"
      "  {\"cmd\":\"clock\"}  \n"
      "{\"cmd\":\"quit\"}\n"
      "{\"cmd\":\"advance\",\"frames\":5}\n");
  std::ostringstream out;
  EXPECT_TRUE(driver.Run(in, out));
  EXPECT_TRUE(host.quit);
  EXPECT_EQ(host.ticks, 2) << "nothing after quit runs";

  std::istringstream lines(out.str());
  std::vector<engine::Json> answers;
  // Splitting the output at newlines works because an answer never spans lines; each piece has to
  // parse by itself.
  for (std::string line; std::getline(lines, line);) answers.push_back(*engine::ParseJson(line));
  ASSERT_EQ(answers.size(), 4u) << out.str();
  EXPECT_EQ(answers[0]["frames"], 2);
  EXPECT_FALSE(Ok(answers[1]));
  // Still 2, the frames of the first command: neither the bad line nor clock runs a frame.
  EXPECT_EQ(answers[2]["frame"], 2);
  EXPECT_EQ(answers[3], (engine::Json{{"ok", true}}));
}

// --- Time ------------------------------------------------------------------------------------

TEST_F(AutomationTest, AdvanceRunsFramesOfTheVirtualClock) {
  engine::Json a = Send(R"({"cmd":"advance","frames":3})");
  EXPECT_EQ(a["frames"], 3);
  EXPECT_EQ(a["frame"], 3);
  EXPECT_NEAR(a["time"].get<double>(), 3.0 / 60, 1e-5);

  // Seconds round up to whole frames; game time follows the time scale, real time does not.
  engine.clock().SetTimeScale(0.5f);
  // Half a second at 60 frames per second is 30 frames whatever the time scale, so seconds are
  // measured in real time. At scale 0.5 those frames add 0.25 s of game time to the earlier 0.05
  // s, while unscaled time reaches 33/60 = 0.55 s.
  a = Send(R"({"cmd":"advance","seconds":0.5})");
  EXPECT_EQ(a["frames"], 30);
  EXPECT_EQ(host.ticks, 33);
  EXPECT_NEAR(a["time"].get<double>(), 3.0 / 60 + 0.25, 1e-4);
  EXPECT_NEAR(a["unscaledTime"].get<double>(), 33.0 / 60, 1e-4);
  EXPECT_EQ(a["timeScale"], 0.5);
  // A thousandth of a second is far less than a frame and still runs one. Zero frames is accepted
  // and runs none.
  EXPECT_EQ(Send(R"({"cmd":"advance","seconds":0.001})")["frames"], 1);
  EXPECT_EQ(Send(R"({"cmd":"advance","frames":0})")["frames"], 0);
}

TEST_F(AutomationTest, AdvanceStopsWhenTheGameQuits) {
  // Requested before the command arrives, so the driver has to look at the request before its
  // first frame: none of the ten runs.
  engine.RequestQuit();
  const engine::Json a = Send(R"({"cmd":"advance","frames":10})");
  EXPECT_EQ(a["frames"], 0);
  EXPECT_EQ(a["quitRequested"], true);
}

// --- Touch -----------------------------------------------------------------------------------

TEST_F(AutomationTest, TapIsDownForOneFrameThenUpWithTheOriginAtTheBottom) {
  // A tester counts y from the top of a screenshot and the engine counts from the bottom, so 1300
  // becomes 1344 - 1300 = 44. The x value is unchanged.
  const engine::Json a = Send(R"({"cmd":"tap","x":620,"y":1300})");
  ASSERT_TRUE(Ok(a)) << a;
  EXPECT_EQ(a["frames"], 2);
  ASSERT_EQ(touches->seen.size(), 2u);
  using Phase = engine::TouchEvent::Phase;
  EXPECT_EQ(touches->seen[0].event.phase, Phase::Began);
  // The engine has not ticked before this test, so the press falls in frame 1 and the lift in
  // frame 2.
  EXPECT_EQ(touches->seen[0].frame, 1u);
  EXPECT_EQ(touches->seen[0].event.position, engine::Vec2(620, 44));
  EXPECT_EQ(touches->seen[1].event.phase, Phase::Ended);
  EXPECT_EQ(touches->seen[1].frame, 2u);
  EXPECT_EQ(touches->seen[1].event.position, engine::Vec2(620, 44));
  EXPECT_GE(touches->seen[0].event.fingerId, app::Automation::kFirstFingerId);
  EXPECT_EQ(touches->seen[0].event.fingerId, touches->seen[1].event.fingerId);

  // The top left corner counts as on screen, and y = 0 turns into the full height, 1344.
  Send(R"({"cmd":"tap","x":0,"y":0})");
  ASSERT_EQ(touches->seen.size(), 4u);
  EXPECT_EQ(touches->seen[2].event.position, engine::Vec2(0, 1344));
  EXPECT_NE(touches->seen[2].event.fingerId, touches->seen[0].event.fingerId) << "each gesture is a new finger";
}

TEST_F(AutomationTest, DragMovesOncePerFrameThenRestsThenLifts) {
  // 0.1 s at 60 fps: six moves; a hold of 0.05 s: three frames at rest.
  const engine::Json a = Send(R"({"cmd":"drag","x0":100,"y0":1000,"x1":400,"y1":400,"seconds":0.1,"hold":0.05})");
  ASSERT_TRUE(Ok(a)) << a;
  // One frame for the press, six for the moves, three at rest and one for the lift: 1 + 6 + 3 + 1
  // = 11.
  EXPECT_EQ(a["frames"], 11);
  EXPECT_EQ(host.ticks, 11);
  using Phase = engine::TouchEvent::Phase;
  // The three frames at rest push no event, which leaves 1 + 6 + 1 = 8 events for 11 frames.
  ASSERT_EQ(touches->seen.size(), 8u);
  EXPECT_EQ(touches->seen[0].event.phase, Phase::Began);
  EXPECT_EQ(touches->seen[0].event.position, engine::Vec2(100, 344));
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(touches->seen[i].event.phase, Phase::Moved);
    // The press took frame 1, so move i arrives in frame i + 1.
    EXPECT_EQ(touches->seen[i].frame, static_cast<uint64_t>(i + 1));
    // The x distance of 300 over six moves gives steps of 50. Seen from the bottom, y runs from
    // 344 to 944 in steps of 100, and the sixth move lands on the end point.
    EXPECT_NEAR(touches->seen[i].event.position.x, 100 + 50 * i, 1e-3);
    EXPECT_NEAR(touches->seen[i].event.position.y, 344 + 100 * i, 1e-3);
  }
  EXPECT_EQ(touches->seen[7].event.phase, Phase::Ended);
  EXPECT_EQ(touches->seen[7].frame, 11u) << "lifted after three frames at rest";
  EXPECT_EQ(touches->seen[7].event.position, engine::Vec2(400, 944));
  for (auto& s : touches->seen) EXPECT_EQ(s.event.fingerId, touches->seen[0].event.fingerId);
}

TEST_F(AutomationTest, ATouchOffScreenPushesNothing) {
  // The start is on screen but x1 = 700 lies beyond the width of 624. Both ends are checked before
  // the press is pushed; otherwise a finger would stay down with no lift to follow.
  EXPECT_FALSE(Ok(Send(R"({"cmd":"drag","x0":100,"y0":100,"x1":700,"y1":100})")));
  EXPECT_FALSE(Ok(Send(R"({"cmd":"tap","x":-1,"y":100})")));
  // A refused command runs no frame, so nothing has drained the queue yet. This tick lets the
  // recorder see any touch left there; without it the next check would pass whatever was pushed.
  engine.Tick(host.frame);
  EXPECT_TRUE(touches->seen.empty());
}

// --- Objects ---------------------------------------------------------------------------------

TEST_F(SceneTest, FindSelectsByPathNameTagAndComponent) {
  // Without includeInactive, an object is left out when any parent is inactive, as Box is under
  // Attic. Given together, the filters must all hold: tag Room and name Box leave one of the two
  // rooms.
  struct Case {
    const char* command;
    std::vector<std::string> paths;
  } cases[] = {
      {R"({"cmd":"find","path":"House/Hall"})", {"House/Hall"}},
      {R"({"cmd":"find","path":"House/Attic/Box"})", {}},
      {R"({"cmd":"find","path":"House/Attic/Box","includeInactive":true})", {"House/Attic/Box"}},
      {R"({"cmd":"find","name":"Menu"})", {}},
      {R"({"cmd":"find","name":"Menu","includeInactive":true})", {"Menu"}},
      {R"({"cmd":"find","tag":"Room"})", {"House/Hall"}},
      {R"({"cmd":"find","tag":"Room","includeInactive":true})", {"House/Hall", "House/Attic/Box"}},
      // A component type matches its derived types too.
      {R"({"cmd":"find","component":"Door","includeInactive":true})", {"House/Hall", "House/Attic/Box"}},
      {R"({"cmd":"find","component":"SlidingDoor","includeInactive":true})", {"House/Attic/Box"}},
      {R"({"cmd":"find","tag":"Room","name":"Box","includeInactive":true})", {"House/Attic/Box"}},
      {R"({"cmd":"find"})", {"House", "House/Hall"}},
  };
  for (const Case& c : cases) {
    const engine::Json a = Send(c.command);
    ASSERT_TRUE(Ok(a)) << c.command << " -> " << a;
    // Compares order too: Hall comes before Box, as in the tree.
    EXPECT_EQ(Paths(a), c.paths) << c.command;
    EXPECT_EQ(a["count"], c.paths.size());
  }
}

TEST_F(SceneTest, FindDescribesAnObjectWithAnIdThatGetResolves) {
  const engine::Json a = Send(R"({"cmd":"find","path":"House/Attic/Box","includeInactive":true})");
  // A reference into the answer above, which is a separate copy of the data. Its id can still be
  // read after the box has been destroyed.
  const engine::Json& found = a["objects"][0];
  EXPECT_EQ(found["name"], "Box");
  EXPECT_EQ(found["tag"], "Room");
  EXPECT_EQ(found["layer"], 3);
  EXPECT_EQ(found["layerName"], engine::Layers::Name(3));
  EXPECT_EQ(found["activeSelf"], true);
  EXPECT_EQ(found["activeInHierarchy"], false);
  EXPECT_EQ(found["components"], engine::Json::array({"SlidingDoor"}));
  EXPECT_EQ(Send(R"({"cmd":"find","path":"House/Hall"})")["objects"][0]["position"], engine::Json::array({1, 2, 3}));

  // The id goes back exactly as it was received, and the test never looks inside it.
  const engine::Json byId = Send(engine::DumpJson({{"cmd", "get"}, {"id", found["id"]}}));
  EXPECT_EQ(byId["object"]["path"], "House/Attic/Box");

  // Once destroyed, the id names nothing, even if the slot is reused.
  engine.DestroyImmediate(box);
  engine.CreateObject("Newcomer");
  const engine::Json gone = Send(engine::DumpJson({{"cmd", "get"}, {"id", found["id"]}}));
  EXPECT_FALSE(Ok(gone));
  EXPECT_NE(gone["error"].get<std::string>().find("names nothing"), std::string::npos);
}

TEST_F(SceneTest, GetAnswersReflectedFields) {
  // 4 is exact in both float and double, so the value can be compared without a tolerance.
  door->speed = 4.0f;
  engine::Json a = Send(R"({"cmd":"get","path":"House/Hall","component":"Door","field":"speed"})");
  EXPECT_EQ(a["value"], 4.0);
  EXPECT_EQ(a["type"], "Door");

  // Asked by its base type, a derived component answers its own fields too; references
  // come back as handles, the same pair the object's id is made of.
  a = Send(R"({"cmd":"get","path":"House/Attic/Box","component":"Door"})");
  ASSERT_TRUE(Ok(a)) << a;
  EXPECT_EQ(a["type"], "SlidingDoor");
  EXPECT_EQ(a["fields"]["label"], "front");
  EXPECT_EQ(a["fields"]["slide"], engine::Json::array({1, 0, 0}));
  // The handle is passed as an id unchanged, which leads from a reference field to the object it
  // names.
  const engine::Json hallRef = a["fields"]["target"];
  EXPECT_EQ(Send(engine::DumpJson({{"cmd", "get"}, {"id", hallRef}}))["object"]["path"], "House/Hall");

  // Hall carries a plain Door, so asking for SlidingDoor fails: a derived component answers for
  // its base type, but not the other way round.
  struct Case {
    const char* command;
    const char* error;
  } errors[] = {
      {R"({"cmd":"get","path":"House/Hall","component":"SlidingDoor"})", "has no SlidingDoor"},
      {R"({"cmd":"get","path":"House/Hall","component":"Door","field":"colour"})",
       "no field \"colour\" (fields: speed, label, target)"},
      {R"({"cmd":"get","path":"House/Hall","field":"speed"})", "needs its \"component\""},
  };
  for (auto& c : errors) {
    const engine::Json e = Send(c.command);
    EXPECT_NE(e.value("error", std::string()).find(c.error), std::string::npos) << e;
  }
}

// --- Waiting ---------------------------------------------------------------------------------

TEST_F(SceneTest, WaitForAdvancesUntilTheConditionHolds) {
  // Half a second is about 30 frames. The callback fires inside the frames that wait_for runs, and
  // the range of 29 to 31 leaves room for float rounding in the timer.
  door->Invoke(0.5f, [this] { menu->SetActive(true); });
  engine::Json a = Send(R"({"cmd":"wait_for","active":"Menu","timeout":2})");
  ASSERT_TRUE(Ok(a)) << a;
  EXPECT_GE(a["frames"].get<int>(), 29);
  EXPECT_LE(a["frames"].get<int>(), 31);
  EXPECT_TRUE(menu->activeInHierarchy());

  // Already true: no frame runs.
  a = Send(R"({"cmd":"wait_for","name":"Menu"})");
  EXPECT_EQ(a["frames"], 0);

  // This destroys the object that carries door, so hall and door are both invalid once the wait
  // below has succeeded.
  door->Invoke(0.1f, [this] { engine.Destroy(hall); });
  EXPECT_TRUE(Ok(Send(R"({"cmd":"wait_for","gone":"House/Hall","timeout":1})")));
  // Attic has been inactive since the constructor, so the condition holds from the start.
  EXPECT_TRUE(Ok(Send(R"({"cmd":"wait_for","inactive":"House/Attic"})")));
}

TEST_F(SceneTest, WaitForTimesOutWithHowLongItWaited) {
  // Nothing switches Attic on, so Box stays inactive in the hierarchy although its own flag is
  // set, and the wait runs its full 0.5 s, 30 frames.
  const engine::Json a = Send(R"({"cmd":"wait_for","active":"House/Attic/Box","timeout":0.5})");
  EXPECT_FALSE(Ok(a));
  EXPECT_EQ(a["frames"], 30);
  EXPECT_NEAR(a["waited"].get<double>(), 0.5, 1e-6);
  EXPECT_NE(a["error"].get<std::string>().find("timed out after 0.5 s (30 frames)"), std::string::npos) << a;
  EXPECT_NE(a["error"].get<std::string>().find("House/Attic/Box"), std::string::npos) << a;
  EXPECT_EQ(host.ticks, 30);
}

TEST_F(SceneTest, WaitForAFieldALogLineOrAQuery) {
  door->Invoke(0.2f, [this] { door->label = "open"; });
  EXPECT_TRUE(Ok(Send(
      R"({"cmd":"wait_for","field":{"path":"House/Hall","component":"Door","field":"label"},"equals":"open","timeout":1})")));

  // Only lines written after the wait begins count: the earlier line matches the text too.
  engine::Log::Info("door opened early");
  door->Invoke(0.5f, [] { engine::Log::Info("door opened"); });
  const engine::Json logged = Send(R"({"cmd":"wait_for","log":"door opened","timeout":1})");
  ASSERT_TRUE(Ok(logged)) << logged;
  // The frame count is the real check. Had the wait accepted the earlier line, which also contains
  // "door opened", it would have ended at once with 0 frames.
  EXPECT_GE(logged["frames"].get<int>(), 29);

  // The query and the delayed callback both hold level by reference, so it has to live until the
  // waits below are over.
  int level = 1;
  driver.AddQuery("state", [&](const engine::Json&) { return engine::Json{{"state", "Home"}, {"level", level}}; });
  door->Invoke(0.1f, [&] { level = 2; });
  // The match needs the named members only: the answer also holds "state" and still matches once
  // level is 2.
  EXPECT_TRUE(Ok(Send(R"({"cmd":"wait_for","query":"state","match":{"level":2},"timeout":1})")));
  EXPECT_FALSE(Ok(Send(R"({"cmd":"wait_for","query":"events","match":{"n":1}})"))) << "unregistered query";
}

// --- Game queries ----------------------------------------------------------------------------

TEST_F(AutomationTest, GameQueriesAnswerNotAvailableUntilRegistered) {
  // These names are known to the driver, so the answer is "not available" and not "unknown
  // command".
  for (const char* name : {"state", "prefs", "events"}) {
    const engine::Json a = Send(std::string("{\"cmd\":\"") + name + "\"}");
    EXPECT_FALSE(Ok(a));
    EXPECT_NE(a["error"].get<std::string>().find("not available"), std::string::npos) << a;
  }

  driver.AddQuery("state", [](const engine::Json&) { return engine::Json{{"state", "Playing"}, {"kidsFound", 2}}; });
  // The handler gets the whole command and can read its arguments there. An error it returns
  // reaches the tester unchanged.
  driver.AddQuery("prefs", [](const engine::Json& c) {
    if (!c.contains("key")) return app::Automation::Error("prefs: needs \"key\"");
    return engine::Json{{"value", 7}};
  });
  // The return type is written out because a lambda whose body only throws would otherwise return
  // void. The driver catches the exception and puts its text after "events failed: ".
  driver.AddQuery("events", [](const engine::Json&) -> engine::Json { throw std::runtime_error("store closed"); });
  engine.clock().SetTimeScale(0);

  // The handler returned two members; the driver added ok and the clock's current time scale, 0
  // here.
  EXPECT_EQ(Send(R"({"cmd":"state"})"),
            (engine::Json{{"ok", true}, {"state", "Playing"}, {"kidsFound", 2}, {"timeScale", 0.0}}));
  EXPECT_EQ(Send(R"({"cmd":"prefs"})")["error"], "prefs: needs \"key\"");
  EXPECT_EQ(Send(R"({"cmd":"prefs","key":"LEVEL1"})")["value"], 7);
  EXPECT_EQ(Send(R"({"cmd":"events"})")["error"], "events failed: store closed");
  EXPECT_TRUE(Ok(Send(R"({"cmd":"clock"})"))) << "a throwing query does not stop the driver";
}

// --- Log, screen, quit -----------------------------------------------------------------------

TEST_F(AutomationTest, LogIndexesStayStableWhenTheHistoryDropsOldLines) {
  // Echo is a setting of the log that all tests share. It is off while thousands of lines are
  // written and goes back on afterwards.
  engine::Log::SetEcho(false);
  engine::Log::ClearHistory();
  app::Automation fresh(host);
  // More lines than the history keeps, a few hundred per frame.
  for (int i = 0; i < 6000; ++i) {
    engine::Log::Info("line ", i);
    // Runs one frame after each 300 lines, 20 in all, so the driver gets a turn while the history
    // is still filling and dropping lines.
    if (i % 300 == 299) fresh.Execute(engine::Json{{"cmd", "advance"}, {"frames", 1}});
  }
  engine::Log::Warning("last");
  engine::Log::SetEcho(true);

  // Indexes 5998 and 5999 are the last numbered lines and 6000 is the warning, three in all.
  // "next" is 6001, the value to pass as "since" the next time.
  const engine::Json a = fresh.Execute(engine::Json{{"cmd", "log"}, {"since", 5998}});
  ASSERT_TRUE(Ok(a)) << a;
  ASSERT_EQ(a["lines"].size(), 3u) << a;
  EXPECT_EQ(a["lines"][0], (engine::Json{{"index", 5998}, {"level", "info"}, {"text", "line 5998"}}));
  EXPECT_EQ(a["lines"][2]["level"], "warning");
  EXPECT_EQ(a["next"], 6001);
  const engine::Json old = fresh.Execute(engine::Json{{"cmd", "log"}, {"since", 0}});
  // Index 0 has left the history, so the answer reports how many lines were dropped. The first
  // line still kept must carry its original index, which the next check reads from its text.
  EXPECT_GT(old["dropped"].get<int>(), 0);
  EXPECT_EQ(old["lines"][0]["text"], "line " + std::to_string(old["lines"][0]["index"].get<int>()));
  // Asking from "next" with nothing new gives an empty list and no error.
  EXPECT_EQ(fresh.Execute(engine::Json{{"cmd", "log"}, {"since", 6001}})["lines"].size(), 0u);
}

TEST_F(AutomationTest, ScreenshotDrawAndScreenPointPassOnWhatTheBuildCannotDo) {
  // The host refuses and supplies the reason; the driver puts the command name in front. The
  // recorded path shows that it reached the host unchanged.
  const engine::Json shot = Send(R"({"cmd":"screenshot","path":"/tmp/x.png"})");
  EXPECT_EQ(shot["error"], "screenshot: headless run: screenshots need a window");
  EXPECT_EQ(host.shots, std::vector<std::string>{"/tmp/x.png"});

  EXPECT_EQ(Send(R"({"cmd":"draw","everyFrame":false})")["error"], "draw: no renderer is running");
  // Added midway, so that the same draw command is seen refused without a renderer and then
  // accepted with one.
  auto& renderer = engine.AddSystem(std::make_unique<engine::RenderSystem>(engine::RenderSystem::Settings{}));
  const engine::Json off = Send(R"({"cmd":"draw","everyFrame":false})");
  ASSERT_TRUE(Ok(off)) << off;
  EXPECT_FALSE(renderer.drawsEveryFrame());
  EXPECT_TRUE(Ok(Send(R"({"cmd":"draw","everyFrame":true})")));
  EXPECT_TRUE(renderer.drawsEveryFrame());

  // Kid has no widget and no locator has been added to this driver, so nothing can place it.
  engine.CreateObject("Kid");
  const engine::Json point = Send(R"({"cmd":"screen_point","path":"Kid"})");
  EXPECT_FALSE(Ok(point));
  EXPECT_NE(point["error"].get<std::string>().find("Kid has no place on screen"), std::string::npos) << point;
}

TEST_F(AutomationTest, ScreenPointAsksTheLocatorsInOrder) {
  engine.CreateObject("Kid");
  engine.CreateObject("Ghost");
  // Returning nullopt passes the object on to the next locator, which is how Ghost reaches the one
  // below.
  driver.AddLocator([](engine::Object& o) -> std::optional<app::ScreenTarget> {
    if (o.name() != "Kid") return std::nullopt;
    return app::ScreenTarget{.point = {300, 2000}, .inFront = true, .via = "test"};
  });
  // Answers for any object, so it has to come last: added first, it would also take Kid.
  driver.AddLocator([](engine::Object&) { return app::ScreenTarget{.point = {10, 20}, .inFront = false, .via = "last"}; });
  // The point is in front but y = 2000 lies below the 1344 high screen. It is reported as it is,
  // not clamped, with onScreen false. Ghost fails the other way: its point is within the screen
  // but not in front.
  EXPECT_EQ(Send(R"({"cmd":"screen_point","path":"Kid"})"),
            (engine::Json{{"ok", true}, {"x", 300.0}, {"y", 2000.0}, {"inFront", true}, {"onScreen", false}, {"via", "test"}}));
  EXPECT_EQ(Send(R"({"cmd":"screen_point","path":"Ghost"})")["via"], "last");
  EXPECT_EQ(Send(R"({"cmd":"screen_point","path":"Ghost"})")["onScreen"], false) << "behind the camera";

  // Press needs a button; taps at the point otherwise are the tester's to make.
  EXPECT_EQ(Send(R"({"cmd":"press","path":"Kid"})")["error"], "press: Kid has no Button");
}

}  // namespace autotest
