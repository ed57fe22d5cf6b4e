#include "engine/spline/SplineRider.h"

#include "engine/app/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplinePath.h"
#include "engine/time/Time.h"

namespace rr {

void SplineRider::OnFrame() {
    if (!follow || !spline)
        return;
    const Spline& curve = spline->Curve();
    _follower.speed = speed;
    _follower.follow = true;
    _follower.Advance(curve, Engine::Current().time().DeltaTime());
    // A listener of the end may have removed the path; one that stops the rider leaves it at
    // the end.
    if (spline)
        transform().SetPosition(_follower.Position(spline->Curve()));
}

}  // namespace rr
