// Pickups lying in a map show the get-bonus button while the seeker stands in them; the
// footprints and the reveal zone they leave as hints.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/menus/MenuGame.h"
#include "game/tools/BonusPas.h"
#include "game/tools/BonusZone.h"
#include "game/tools/PhysicBonus.h"
#include "tests/game/tools/ToolsWorld.h"

namespace toolstest {
namespace {

class PickupWorld : public ToolsWorld {
public:
  PickupWorld() {
    // The button has to be assigned before Start is called, since Start wires what the menu holds
    // at that moment. PlayUntilHidden comes last, so each test begins with the kids in their
    // spots.
    getBonus = &e.CreateObject("bGetBonus", &hud->object())->AddComponent<engine::Button>();
    hud->bGetBonus = getBonus;
    hud->Start();  // wires the button it now has
    PlayUntilHidden();
  }
  game::PhysicBonus* Place(const char* path, const engine::Vec3& at) {
    auto* tmpl = e.resources().Load<engine::Template>(path);
    EXPECT_NE(tmpl, nullptr) << path;
    engine::Object* o = e.Instantiate(*tmpl, &map->object());
    o->transform().SetPosition(at);
    return o->GetComponent<game::PhysicBonus>();
  }
  // The seeker's body moved there, and a few physics steps for the triggers to see it.
  void SeekerTo(const engine::Vec3& at) {
    character->_rbCharacter->MovePosition(at);
    // Body and transform get the same position, so code that reads either one finds the seeker
    // there.
    character->transform().SetPosition(at);
    Step(0.1f);
  }
  bool ButtonShown() const { return getBonus->object().activeSelf(); }
  engine::Button* getBonus = nullptr;
};

TEST(Pickup, TheGetBonusButtonShowsWhileTheSeekerStandsInItAndGivesTheLastOneEntered) {
  PickupWorld w;
  // The pickups stand 10 apart, and x = 25 between them lies outside both triggers; that makes
  // leaving one and entering the other two separate events.
  game::PhysicBonus* compass = w.Place("Tools/PickupCompass", {20, 0, 0});
  game::PhysicBonus* dog = w.Place("Tools/PickupDog", {30, 0, 0});
  w.SeekerTo({0, 0.05f, -6});
  EXPECT_FALSE(w.ButtonShown());
  w.SeekerTo({20, 0.05f, 0});
  EXPECT_TRUE(w.ButtonShown());
  EXPECT_EQ(w.hud->bonus.get(), compass);
  w.SeekerTo({25, 0.05f, 0});
  EXPECT_FALSE(w.ButtonShown()) << "stepping out hides it";
  // Leaving hides the button but does not clear the menu's pickup; entering the dog's trigger is
  // what replaces it.
  EXPECT_EQ(w.hud->bonus.get(), compass) << "the menu keeps the last pickup";
  w.SeekerTo({30, 0.05f, 0});
  EXPECT_EQ(w.hud->bonus.get(), dog);
  EXPECT_EQ(w.hud->bonus->bonus, Bonus::Dog);
}

// Both directions are tried with a crate: entering must not show the button, and leaving while the
// seeker still stands there must not hide it.
TEST(Pickup, CollidersNotTaggedPlayerNeitherShowNorHideTheButton) {
  PickupWorld w;
  w.Place("Tools/PickupStick", {20, 0, 0});
  engine::Object* crate = w.e.CreateObject("Crate");
  crate->transform().SetPosition({40, 1, 0});
  crate->AddComponent<engine::BoxCollider>();
  auto& body = crate->AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  // One step with the crate at x = 40 comes first, so that its later move is a real entry into the
  // trigger.
  w.Step(0.1f);
  body.MovePosition({20, 1, 0});
  w.Step(0.2f);
  EXPECT_FALSE(w.ButtonShown());
  w.SeekerTo({20, 0.05f, 0});
  ASSERT_TRUE(w.ButtonShown());
  body.MovePosition({40, 1, 0});
  w.Step(0.2f);
  EXPECT_TRUE(w.ButtonShown());
}

TEST(Hints, FootprintsTurnTowardsTheNearestKidThenFadeAndGo) {
  PickupWorld w;
  w.Place("Tools/PickupCompass", {20, 0, 0});
  w.SeekerTo({20, 0.05f, 0});
  auto* prints = w.e.FindObjectOfType<game::BonusPas>();
  ASSERT_NE(prints, nullptr) << "the pickup leaves footprints the first time";
  w.Frame();
  const engine::Object* kid = prints->closerKid.get();
  ASSERT_NE(kid, nullptr);
  // Nearest is measured from the seeker, not from the footprints. No live kid may be closer than
  // the chosen one; the 1e-4 absorbs rounding.
  for (game::Kid* k : w.LiveKids())
    EXPECT_LE(glm::distance(kid->transform().position(), w.character->transform().position()),
              glm::distance(k->transform().position(), w.character->transform().position()) + 1e-4f);
  // The toes (-X after the quarter turn) point at the kid.
  engine::Vec3 toKid = kid->transform().position() - prints->transform().position();
  // Height is dropped because the prints turn on the ground. The limit of 0.95 allows about 18
  // degrees of error.
  toKid.y = 0;
  const engine::Vec3 toes = prints->transform().rotation() * engine::Vec3(-1, 0, 0);
  EXPECT_GT(glm::dot(glm::normalize(toes), glm::normalize(toKid)), 0.95f);
  // This reference tests false once the object is destroyed, so it can be checked after prints
  // itself must no longer be used.
  const engine::Ref<engine::Object> gone = &prints->object();
  w.Step(2.4f);
  EXPECT_TRUE(gone) << "fading";
  w.Step(0.2f);
  EXPECT_FALSE(gone) << "destroyed after the wait and a 2 s fade, far from the kid";
  // Stepping out to x = 25 and back enters the trigger a second time, which must not leave new
  // footprints.
  w.SeekerTo({25, 0.05f, 0});
  w.SeekerTo({20, 0.05f, 0});
  EXPECT_EQ(w.e.FindObjectOfType<game::BonusPas>(), nullptr) << "one hint per pickup";
}

TEST(Hints, ARevealZoneOutlinesTheKidsInItInRedForThreeSeconds) {
  PickupWorld w;
  game::Kid* kid = w.LiveKids().at(0);
  auto* tmpl = w.e.resources().Load<engine::Template>("Tools/RevealZone");
  ASSERT_NE(tmpl, nullptr);
  // The zone starts 2 units beside the kid, so it only reaches it by growing during the 0.6 s that
  // follow.
  engine::Object* zone = w.e.Instantiate(*tmpl, kid->transform().position() + engine::Vec3(2, 0, 0),
                                         engine::Quat(1, 0, 0, 0), nullptr);
  const engine::Ref<engine::Object> alive = zone;
  w.Step(0.6f);
  // It was created without a parent, yet it must end up under the trash.
  EXPECT_EQ(zone->parent(), w.trash) << "cleared with the map";
  ASSERT_EQ(w.MarkersOn(*kid), 1) << "the grown zone reaches the kid";
  const auto* outline = kid->object().GetComponent<engine::OutlineMarker>();
  EXPECT_TRUE(outline->overlay);
  EXPECT_EQ(outline->color, engine::Color(1, 0, 0, 1));
  // 0.6 + 2.6 = 3.2 s, just past the zone's 3.1 s. The outline came within the first 0.6 s and
  // lasts 3 s, so it must be gone by 3.6 s, after the next step.
  w.Step(2.6f);
  EXPECT_FALSE(alive) << "the zone goes 3.1 s after it came";
  w.Step(0.4f);
  EXPECT_EQ(w.MarkersOn(*kid), 0) << "each outline lasts 3 s";
}

}  // namespace
}  // namespace toolstest
