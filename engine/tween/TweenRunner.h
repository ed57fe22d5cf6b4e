#pragma once

namespace rr {

/// Runs every live tween once per frame. (Placeholder until the tween module lands.)
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    static TweenRunner& Current();
    void Update(float deltaTime, float unscaledDeltaTime);

private:
    TweenRunner* previous_ = nullptr;
};

}  // namespace rr
