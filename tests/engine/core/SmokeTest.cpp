/*
 * Ticks one engine on the content folder and counts one frame.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

TEST(Smoke, EngineTicks) {
  engine::Engine e({.contentDir = HS_CONTENT_DIR});
  e.Tick(0.016f);
  EXPECT_EQ(e.clock().frameCount(), 1u);
}
