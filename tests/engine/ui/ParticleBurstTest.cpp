// A burst of interface pieces: drawn among the widgets in the canvas's order, thrown,
// pulled and faded on real time, gone when over, and played again on every showing.
#include "UiFixture.h"

#include "engine/ui/UiParticleBurst.h"
#include "tests/support/AllocationCount.h"

#include <algorithm>

namespace engine::testing {
namespace {

const Color kDim{0.1f, 0.1f, 0.2f, 0.5f};
const Color kCard{1, 1, 0.9f, 1};
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

class ParticleBurst : public UiFixture {
protected:
  // A screen like a result screen: a dim backdrop, the burst, a card after it.
  void SetUp() override {
    Canvas& canvas = MakeCanvas();
    screen = &MakeImage(canvas.object(), "Screen", {0.5f, 0.5f}, {624, 1344});
    screen->color = kDim;
    RectTransform& area = MakeRect(screen->object(), "Burst", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 1000});
    burst = &area.object().AddComponent<UiParticleBurst>();
    burst->count = 40;
    burst->colors = {kRed, kBlue};
    burst->raycastTarget = false;
    burst->Play();  // it played on being added, before these settings
    card = &MakeImage(screen->object(), "Card", {0.5f, 0.5f}, {300, 300});
    card->color = kCard;
  }

  bool IsPiece(const Overlay2D::Quad& q) const {
    return Vec3(q.color) == Vec3(kRed) || Vec3(q.color) == Vec3(kBlue);
  }
  int Pieces() const { return static_cast<int>(std::count_if(quads().begin(), quads().end(), [&](auto& q) { return IsPiece(q); })); }
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.02f) Frame(0.02f);
  }

  Image* screen = nullptr;
  UiParticleBurst* burst = nullptr;
  Image* card = nullptr;
};

TEST_F(ParticleBurst, DrawsBetweenTheWidgetsBeforeAndAfterIt) {
  Frame();
  ASSERT_EQ(Pieces(), 40);
  ASSERT_EQ(quads().size(), 42u);
  EXPECT_EQ(quads().front().color, kDim) << "the backdrop first";
  EXPECT_TRUE(std::all_of(quads().begin() + 1, quads().end() - 1, [&](auto& q) { return IsPiece(q); }));
  EXPECT_EQ(quads().back().color, kCard) << "a later sibling over the pieces";
}

TEST_F(ParticleBurst, PlaysOnShowingEndsLeavingNothingAndPlaysAgainOnTheNextShowing) {
  Frame();
  EXPECT_TRUE(burst->isPlaying());
  Run(1.0f);
  EXPECT_EQ(Pieces(), 40) << "still flying after a second";
  Run(1.6f);
  EXPECT_FALSE(burst->isPlaying()) << "every piece lives at most its lifetime";
  EXPECT_EQ(Pieces(), 0);
  EXPECT_EQ(quads().size(), 2u) << "only the backdrop and the card remain";

  screen->object().SetActive(false);
  Frame();
  screen->object().SetActive(true);
  Frame();
  EXPECT_EQ(Pieces(), 40) << "shown again, it bursts again";

  // Hidden mid-burst, shown again: a fresh burst, not the rest of the old one.
  Run(2.0f);
  screen->object().SetActive(false);
  screen->object().SetActive(true);
  EXPECT_EQ(burst->liveCount(), 40);
}

TEST_F(ParticleBurst, PiecesAreThrownSlowedPulledDownAndFadeOnRealTime) {
  // One piece thrown right at 100 units a second, on a canvas drawn at one pixel a unit.
  burst->count = 1;
  burst->angleSpread = 0;
  burst->direction = 0;
  burst->speedMin = burst->speedMax = 100;
  burst->gravity = 0;
  burst->drag = 0;
  burst->lifetime = 8;  // it lives 5.6 to 8 s and fades over the second half of its life
  burst->fadeOut = 0.5f;
  burst->Play();
  Frame(0);
  ASSERT_EQ(Pieces(), 1);
  const Vec2 start = (quads()[1].min + quads()[1].max) * 0.5f;
  EXPECT_NEAR(start.x, 312, 0.01f) << "from the middle of its rectangle";
  EXPECT_NEAR(start.y, 672, 0.01f);

  engine.clock().SetTimeScale(0);  // a paused game does not hold the burst
  Run(1.0f);
  const Vec2 later = (quads()[1].min + quads()[1].max) * 0.5f;
  EXPECT_NEAR(later.x - start.x, 100, 0.5f);
  EXPECT_NEAR(later.y, start.y, 0.01f);
  EXPECT_FLOAT_EQ(quads()[1].color.a, 1) << "at full colour until its fade begins";

  // Drag slows it and gravity bends it down.
  burst->drag = 2;
  burst->gravity = 500;
  const Vec2 before = later;
  Run(0.5f);
  const Vec2 bent = (quads()[1].min + quads()[1].max) * 0.5f;
  EXPECT_LT(bent.x - before.x, 50) << "slower than it was";
  EXPECT_LT(bent.y, before.y) << "falling";
  Run(3.0f);  // 4.5 s in: past the latest start of its fade, before its earliest end
  ASSERT_EQ(Pieces(), 1);
  EXPECT_LT(quads()[1].color.a, 1) << "fading in the last part of its life";
}

TEST_F(ParticleBurst, ABurstAllocatesNothingOnceItsWidgetHasWoken) {
  Frame();
  Run(3.0f);  // the overlay's vectors have grown to a burst's size
  testsupport::AllocationCount allocations;
  burst->Play();
  Run(1.0f);
  EXPECT_EQ(allocations.count(), 0);
}

}  // namespace
}  // namespace engine::testing
