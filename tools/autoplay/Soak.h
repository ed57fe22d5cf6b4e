#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tools/autoplay/Census.h"

namespace rr::autoplay {

class Session;

/// The soak's watch over a session, besides the money ledger: no error in the log, the saved
/// record reloaded every few game minutes equal to the live one, no NaN in the scene, and the
/// live counts and memory of the last stretch of play no higher than those of the first (for
/// routines, which come in bursts as levels change, the least count of the last stretch).
class Soak {
public:
    struct Def {
        /// Game minutes between two save checks.
        double saveEveryMinutes = 2.0;
        /// Length of the stretch compared at the start and at the end: an hour, or half of a
        /// shorter run.
        double stretchSeconds = 3600.0;
        /// Whether resident memory is held to the bound (not under a sanitizer, whose
        /// quarantine keeps freed memory on purpose).
        bool checkMemory = true;
    };

    Soak(Session& session, const Def& def);
    ~Soak();
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    /// Runs the checks that are due; `fingerFree` says no gesture is under way, so the app may
    /// go to the background and back for a save.
    void AfterFrame(double now, bool fingerFree);
    /// Compares the last stretch with the first; call once at the end.
    void Finish();

    int Errors() const { return _errors; }
    int SaveChecks() const { return _saveChecks; }
    int NaNs() const { return _nans; }
    /// The largest counts of the first and of the last stretch.
    const Census& First() const { return _first; }
    const Census& Last() const { return _last; }
    /// The census taken every game minute, with its game time.
    const std::vector<std::pair<double, Census>>& Samples() const { return _samples; }
    /// Every failed check described, the first few word for word.
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    void CheckSave(double now);
    void CheckNumbers(double now);
    void Count(double now);
    void Problem(std::string what);

    Session& _session;
    Def _def;
    int _logSubscription = 0;
    int _errors = 0;
    int _saveChecks = 0;
    int _nans = 0;
    double _nextSave;
    double _nextNumbers = 0.0;
    double _nextCount = 60.0;
    // Largest counts seen in the first stretch and in the current one.
    Census _first;
    Census _last;
    std::vector<std::pair<double, Census>> _samples;
    std::vector<std::string> _problems;
    std::shared_ptr<std::vector<std::string>> _logged =
        std::make_shared<std::vector<std::string>>();
};

}  // namespace rr::autoplay
