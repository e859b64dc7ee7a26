#pragma once
// Easing curves: map the linear progress t in [0, 1] of one loop to the eased progress. Every
// curve gives exactly 0 at t = 0 and 1 at t = 1; the back and elastic curves overshoot in between.
#include <string_view>

namespace pelloria {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Ease used by tweens that do not set one (a gentle slow-down at the end).
inline constexpr Ease defaultEase = Ease::OutQuad;

// t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

// Name as written in code ("OutBack"), for logs and data.
std::string_view EaseName(Ease ease);

}  // namespace pelloria
