#include "game/rope/DressController.h"

namespace rr::game {

void DressController::StartFollowing() {}

void DressController::StopFollowingAndSnapToRope() {}

}  // namespace rr::game
