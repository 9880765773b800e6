#pragma once
// Easing curves: t in [0, 1] to progress (0 at the start, 1 at the end).
namespace engine {

enum class Ease {
  Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InCirc, OutCirc,
  InSine, OutSine, InOutSine, InBack, OutBack, InBounce, OutBounce, InOutBounce
};

float Evaluate(Ease ease, float t);

}  // namespace engine
