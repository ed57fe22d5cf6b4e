/*
 * Sorts the colour and alpha keys once, at construction, so that Evaluate can walk each list from
 * the front and blend the first pair enclosing the time. Both lists go through one template, with
 * a member pointer choosing the field to blend. Sample needs at least one key, so Evaluate handles
 * empty lists itself.
 */
#include "engine/render/Gradient.h"

#include <algorithm>
#include <utility>

namespace rr {
namespace {

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    for (Key& key : keys)
        key.time = std::clamp(key.time, 0.0f, 1.0f);
    // Stable, so two keys at 0.5 keep their given order and form a hard step: exactly 0.5 shows
    // the earlier, anything just above starts from the later.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Linear blend between the two keys around `time`; keys are sorted and not empty.
template <typename Key, typename Value>
Value Sample(const std::vector<Key>& keys, Value Key::*value, float time) {
    if (time <= keys.front().time)
        return keys.front().*value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& next = keys[i];
        if (time <= next.time) {
            const Key& prev = keys[i - 1];
            const float span = next.time - prev.time;
            // Between keys at 0.2 and 0.6, time 0.3 gives f = 0.1 / 0.4 = 0.25.
            const float f = span > 0.0f ? (time - prev.time) / span : 1.0f;
            return prev.*value + (next.*value - prev.*value) * f;
        }
    }
    return keys.back().*value;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : _colorKeys(std::move(colorKeys)), _alphaKeys(std::move(alphaKeys)) {
    SortByTime(_colorKeys);
    SortByTime(_alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    // Written so that NaN (a ratio of 0 / 0) lands on the start rather than spreading.
    time = time > 0.0f ? std::min(time, 1.0f) : 0.0f;
    const Vec3 rgb =
        _colorKeys.empty() ? Vec3(1.0f) : Sample(_colorKeys, &GradientColorKey::color, time);
    const float alpha =
        _alphaKeys.empty() ? 1.0f : Sample(_alphaKeys, &GradientAlphaKey::alpha, time);
    return Color(rgb, alpha);
}

}  // namespace rr
