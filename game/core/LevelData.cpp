/*
 * Turns a level's JSON into a LevelData and rates how quickly the level was won. Load reads the
 * file and hands it to Parse, which checks the fields as it reads them and throws at the first bad
 * one. StarsFor then counts on the order of the two limits that Parse has enforced.
 */
#include "game/core/LevelData.h"

#include "engine/content/Content.h"

namespace rr::game {

LevelData LevelData::Load(std::string_view file, const PinCheck& pinCheck) {
    return Parse(Content::ReadJson(file), file, pinCheck);
}

LevelData LevelData::Parse(const nlohmann::json& json, std::string_view file,
                           const PinCheck& pinCheck) {
    const JsonField root(std::string(file), json);
    LevelData level;
    level.levelName = root["levelName"].String();
    level.levelIndex = root["levelIndex"].Int();
    level.levelObject = root["levelObject"].Name();
    level.isTutorialLevel = root["isTutorialLevel"].Bool();
    level.pins = root["pins"].Array(1, [&pinCheck](const JsonField& pin) {
        if (pin.ArraySize(2) != 2)
            pin.Fail("expected a point [x, y]");
        const Vec2 point{pin[std::size_t{0}].Float(), pin[std::size_t{1}].Float()};
        if (pinCheck) {
            if (const std::string problem = pinCheck(point); !problem.empty())
                pin.Fail(problem);
        }
        return point;
    });
    level.goal = LevelGoal::Parse(root["goal"]);
    const JsonField stars = root["starSeconds"];
    if (stars.ArraySize(2) != 2)
        stars.Fail("expected 2 entries, the seconds for three stars and for two");
    level.starSeconds = stars.Array(2, [](const JsonField& seconds) {
        const float value = seconds.Float();
        // Written as a negated comparison so that NaN is refused too; a plain test for 0 or less
        // would let it through.
        if (!(value > 0.0f))
            seconds.Fail("expected a number of seconds above 0");
        return value;
    });
    if (level.starSeconds[0] > level.starSeconds[1])
        stars.Fail("expected the seconds for three stars to be no more than those for two");
    return level;
}

// With the default limits of 60 and 180, exactly 60 seconds still earns 3 stars, 60.5 earns 2 and
// 181 earns 1. The size checks let a level built with no limits fall through to 1.
int LevelData::StarsFor(float seconds) const {
    if (starSeconds.size() >= 1 && seconds <= starSeconds[0])
        return 3;
    if (starSeconds.size() >= 2 && seconds <= starSeconds[1])
        return 2;
    return 1;
}

}  // namespace rr::game
