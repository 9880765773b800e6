// The dog's route over the occupied hiding places: where it stands, what a find does to it,
// and the places it cannot stand at.
#include "game/level/Spot.h"
#include "game/tools/DogSpot.h"
#include "tests/game/tools/ToolsWorld.h"

namespace toolstest {
namespace {

game::Kid* KidAt(ToolsWorld& w, const game::DogSpot* place) {
  for (game::Kid* k : w.LiveKids())
    if (k->SpotKid() && k->SpotKid()->object().GetComponentInChildren<game::DogSpot>() == place) return k;
  return nullptr;
}

TEST(Dog, StandsBesideAHiddenKidFacingItsPlaceAndMovesOnAfterEachFind) {
  ToolsWorld w;
  w.PlayUntilHidden();
  w.Give(Bonus::Dog);
  game::Dog* dog = w.Find<game::Dog>();
  ASSERT_NE(dog, nullptr) << "the dog shows";
  ASSERT_TRUE(dog->lastSpot);
  EXPECT_TRUE(dog->_isWoofing);
  EXPECT_TRUE(w.character->haveDog);
  // The first occupied spot, in the order the kids took them.
  const game::Spot* first = w.map->SpotOccupied().front().get();
  EXPECT_EQ(dog->lastSpot.get(), first->object().GetComponentInChildren<game::DogSpot>());
  EXPECT_LT(glm::distance(dog->transform().position(), dog->lastSpot->transform().position()), 1e-3f);
  const engine::Vec3 toPlace = first->transform().position() - dog->transform().position();
  EXPECT_GT(glm::dot(dog->transform().forward(), glm::normalize(toPlace)), 0.99f) << "it faces the hiding place";
  EXPECT_EQ(dog->_dogSpot.size(), 2u);

  // A kid the dog does not guard: its place is struck off; the dog stays.
  game::Kid* guarded = KidAt(w, dog->lastSpot.get());
  ASSERT_NE(guarded, nullptr);
  game::Kid* other = nullptr;
  for (game::Kid* k : w.LiveKids())
    if (k != guarded) other = k;
  const engine::Vec3 before = dog->transform().position();
  w.FindKid(static_cast<size_t>(std::find(w.map->kidsInMap.begin(), w.map->kidsInMap.end(), other) - w.map->kidsInMap.begin()));
  EXPECT_EQ(dog->transform().position(), before);
  EXPECT_EQ(dog->_dogSpot.size(), 1u);

  // The guarded kid: the dog jumps to the last place left.
  w.FindKid(static_cast<size_t>(std::find(w.map->kidsInMap.begin(), w.map->kidsInMap.end(), guarded) - w.map->kidsInMap.begin()));
  EXPECT_NE(dog->transform().position(), before);
  EXPECT_TRUE(dog->_dogSpot.empty());
  game::Kid* last = KidAt(w, dog->lastSpot.get());
  ASSERT_NE(last, nullptr) << "beside the one kid still hidden";

  // The last one: the dog goes with a puff and falls silent.
  w.FindKid(static_cast<size_t>(std::find(w.map->kidsInMap.begin(), w.map->kidsInMap.end(), last) - w.map->kidsInMap.begin()));
  EXPECT_FALSE(dog->object().activeSelf());
  EXPECT_FALSE(dog->_isWoofing);
}

TEST(Dog, HidingPlacesWithoutAPlaceForTheDogAreLoggedAndSkipped) {
  ToolsWorld w({.placeholders = 2, .dogSpots = false});
  w.PlayUntilHidden();
  w.Give(Bonus::Dog);
  EXPECT_TRUE(w.Logged("has no place for the dog; it is skipped"));
  game::Dog* dog = w.e.FindObjectOfType<game::Dog>(/*includeInactive=*/true);
  ASSERT_NE(dog, nullptr);
  EXPECT_FALSE(dog->_isWoofing);
  w.FindKid(0);  // a find reaches a dog with nowhere to go, harmlessly
  w.Step(0.1f);
  EXPECT_FALSE(dog->_isWoofing);
}

TEST(Dog, AnOfferInTheMapIsObtainedOnlyForAWatchedVideo) {
  ToolsWorld w;
  w.PlayUntilHidden();
  auto* tmpl = w.e.resources().Load<engine::Template>("Tools/DogOffer");
  ASSERT_NE(tmpl, nullptr);
  engine::Object* offer = w.e.Instantiate(*tmpl, &w.map->object());
  w.Frame();
  game::Dog* dog = offer->GetComponent<game::Dog>();
  ASSERT_TRUE(offer->activeInHierarchy()) << "an offer stands in the map";
  EXPECT_TRUE(dog->_Ireward->activeSelf());
  dog->OnClick({});  // no ads manager: no video, nothing given
  w.Frame();
  EXPECT_FALSE(dog->lastSpot);
  EXPECT_FALSE(w.character->haveDog);
}

}  // namespace
}  // namespace toolstest
