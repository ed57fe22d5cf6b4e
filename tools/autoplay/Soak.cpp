/*
 * Watches a session while it is played and gathers what goes wrong as text. A log subscription
 * collects errors between frames, and AfterFrame turns them into problems and then runs whichever
 * of the save, number and census checks are due by game time. The censuses pile up until Finish
 * compares the start of the play with its end. Each failure goes through Problem, which limits the
 * list, while the counters go on counting.
 */
#include "tools/autoplay/Soak.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/log/Log.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/GameController.h"
#include "game/core/SaveLoadController.h"
#include "tools/autoplay/Session.h"
#include "tools/savefile/GameDataJson.h"

namespace rr::autoplay {
namespace {

// The scene's numbers are checked for NaN this often, in game seconds.
constexpr double kNumbersEvery = 1.0;
// Counts may wander this much between two moments of play: coins in flight, dresses queued.
constexpr double kCountShare = 1.1;
constexpr std::size_t kCountSlack = 60;
// After 20 descriptions one "(and more)" is added, so the list never holds more than 21 entries.
constexpr std::size_t kProblemsKept = 20;

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Takes each field's maximum on its own, so the result may mix counts from different moments.
Census Largest(const Census& a, const Census& b) {
    Census c;
    c.residentKb = std::max(a.residentKb, b.residentKb);
    c.objects = std::max(a.objects, b.objects);
    c.components = std::max(a.components, b.components);
    c.tweens = std::max(a.tweens, b.tweens);
    c.timers = std::max(a.timers, b.timers);
    c.routines = std::max(a.routines, b.routines);
    return c;
}

std::string At(double now) {
    return " at " + std::to_string(static_cast<long long>(now)) + " s";
}

// The first line where two texts differ, for a message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    // Stops at the first differing character, or at the end of the shorter text when it is the
    // beginning of the other.
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const std::size_t start = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
    const auto line = [&](const std::string& s) {
        return s.substr(start, s.find('\n', start) - start);
    };
    return "live \"" + line(a) + "\", saved \"" + line(b) + "\"";
}

}  // namespace

Soak::Soak(Session& session, const Def& def)
    : _session(session), _def(def), _nextSave(60.0 * def.saveEveryMinutes) {
    // The callback only stores the message; AfterFrame reports it, as it knows the game time. It
    // holds its own share of the list, so it needs no pointer to this Soak.
    _logSubscription = Log::Subscribe(
        [logged = _logged](const std::string& message, const std::string&, LogType type) {
            if (type == LogType::Error || type == LogType::Exception || type == LogType::Assert)
                logged->push_back(message);
        });
}

Soak::~Soak() {
    Log::Unsubscribe(_logSubscription);
}

void Soak::AfterFrame(double now, bool fingerFree) {
    for (const std::string& message : *_logged) {
        ++_errors;
        Problem("error logged" + At(now) + ": " + message);
    }
    // Emptied before the checks run, so an error logged during a check is reported by the next
    // call.
    _logged->clear();
    // A check that falls due in mid-gesture waits for the finger to lift, and the next is timed
    // from then: with 2 minutes between checks, one due at 120 s but run at 125 s is followed by
    // one at 245 s.
    if (fingerFree && now >= _nextSave) {
        CheckSave(now);
        _nextSave = now + 60.0 * _def.saveEveryMinutes;
    }
    if (now >= _nextNumbers) {
        CheckNumbers(now);
        _nextNumbers = now + kNumbersEvery;
    }
    if (now >= _nextCount) {
        Count(now);
        // Steps from the due time, not from now, so the samples stay on whole minutes and do not
        // drift by a frame each time.
        _nextCount += 60.0;
    }
}

void Soak::CheckSave(double now) {
    const Ref<game::GameController> game = game::GameController::Instance();
    if (!game)
        return;
    // The phone switches to another app and back: the game saves on the way out.
    _session.SwitchAway();
    ++_saveChecks;
    const std::optional<game::GameData> saved = game::SaveLoadController::LoadData();
    if (!saved) {
        Problem("the save file could not be read back" + At(now));
        return;
    }
    // Both records go through the same writer, so comparing the texts compares all that it writes,
    // and a difference can be shown as a line.
    const std::string live = game::GameDataJson::ToJson(game->GetGameData());
    const std::string stored = game::GameDataJson::ToJson(*saved);
    if (live != stored)
        Problem("the saved record differs from the live one" + At(now) + ": " +
                FirstDifference(live, stored));
}

void Soak::CheckNumbers(double now) {
    for (const auto& scene : _session.engine().world().LoadedScenes()) {
        for (const auto& object : scene->Objects()) {
            const Transform& t = object->transform();
            // One bad object counts once, however many of its values are not finite.
            if (!Finite(t.LocalPosition()) || !Finite(t.LocalScale()) ||
                !Finite(t.LocalRotation())) {
                ++_nans;
                Problem("a number that is not finite on " + object->Name() + At(now));
            }
            if (const auto* rope = object->GetComponent<SimulatedRope>()) {
                const auto positions = rope->Positions();
                if (!std::all_of(positions.begin(), positions.end(),
                                 [](Vec3 p) { return Finite(p); }) ||
                    !std::isfinite(rope->Length()) || !std::isfinite(rope->RestLength())) {
                    ++_nans;
                    Problem("a rope particle or length that is not finite" + At(now));
                }
            }
        }
    }
}

void Soak::Count(double now) {
    const Census census = Census::Take(_session.engine());
    _samples.emplace_back(now, census);
}

void Soak::Finish() {
    // A play shorter than two censuses has no first and last stretch to compare.
    if (_samples.size() < 2)
        return;
    const double end = _samples.back().first;
    // Never more than half the play, so no sample falls in both stretches: with the last sample at
    // 1800 s and an hour asked for, the first stretch runs to 900 s and the last covers what comes
    // after.
    const double stretch = std::min(_def.stretchSeconds, 0.5 * end);
    // Routines come in bursts as levels change, several at once when levels are won one after
    // another; a routine left running raises the least count of the last stretch, so that is what
    // is compared for them.
    std::optional<std::size_t> leastRoutines;
    for (const auto& [at, census] : _samples) {
        if (at <= stretch)
            _first = Largest(_first, census);
        if (at > end - stretch) {
            _last = Largest(_last, census);
            // value_or lets the first sample of the stretch stand as the least so far.
            leastRoutines = std::min(leastRoutines.value_or(census.routines), census.routines);
        }
    }
    // Works on a copy, so Last() still gives the largest routine count while the comparison uses
    // the least.
    Census last = _last;
    last.routines = leastRoutines.value_or(_last.routines);
    // An empty text means that nothing grew past the bounds.
    const std::string growth = _first.GrowthTo(last, kCountShare, kCountSlack, _def.checkMemory);
    if (!growth.empty())
        Problem("the game grew between the first and the last stretch: " + growth);
}

void Soak::Problem(std::string what) {
    // Equality in the second test holds just once, since adding the closing line takes the size
    // past the limit.
    if (_problems.size() < kProblemsKept)
        _problems.push_back(std::move(what));
    else if (_problems.size() == kProblemsKept)
        _problems.push_back("(and more)");
}

}  // namespace rr::autoplay
