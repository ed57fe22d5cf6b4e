/*
 * Finds the nearest transform by one linear pass over a list that may hold null entries.
 */
#include "game/core/Tolvik.h"

#include <limits>

namespace rr::game {

Transform* Tolvik::GetClosestTransform(const std::vector<Transform*>& transforms,
                                       const Transform& origin) {
    const Vec3 from = origin.Position();
    Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Transform* t : transforms) {
        if (!t)
            continue;
        const float distance = glm::distance(t->Position(), from);
        // Starting from infinity, the first finite distance wins; distances 5, 3, 3 select the
        // second entry. A list of nulls alone leaves the result null.
        if (distance < bestDistance) {
            best = t;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace rr::game
