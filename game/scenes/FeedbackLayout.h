#pragma once
#include "game/feedback/Cue.h"

namespace rr {
class Scene;
}  // namespace rr

namespace rr::game {

/// The cues of the game's events, which the scene's wiring plays: a pop on a merge, a click on
/// a purchase, a soft thump as the rope attaches, a coin for each coin reaching the counter, a
/// chime when the level is won, a soft low "uh-uh" when a purchase is refused.
struct FeedbackCues {
    Cue merge;
    Cue purchase;
    Cue attach;
    Cue coin;
    Cue win;
    Cue refused;
};

/// Builds the game scene's sound and haptics controllers and loads the cues' clips (a clip
/// that cannot be read is reported and its cue stays silent).
FeedbackCues BuildFeedback(Scene& scene);

}  // namespace rr::game
