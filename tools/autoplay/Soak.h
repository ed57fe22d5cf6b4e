#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tools/autoplay/Census.h"

namespace rr::autoplay {

class Session;

/// The soak's watch over a session, besides the money ledger: no error in the log, the saved
/// record reloaded every few game minutes equal to the live one, no NaN in the scene, and the
/// live counts and memory of the last stretch of play no higher than those of the first.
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

    int Errors() const { return errors_; }
    int SaveChecks() const { return saveChecks_; }
    int NaNs() const { return nans_; }
    /// The largest counts of the first and of the last stretch.
    const Census& First() const { return first_; }
    const Census& Last() const { return last_; }
    /// The census taken every game minute, with its game time.
    const std::vector<std::pair<double, Census>>& Samples() const { return samples_; }
    /// Every failed check described, the first few word for word.
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    void CheckSave(double now);
    void CheckNumbers(double now);
    void Count(double now);
    void Problem(std::string what);

    Session& session_;
    Def def_;
    int logSubscription_ = 0;
    int errors_ = 0;
    int saveChecks_ = 0;
    int nans_ = 0;
    double nextSave_;
    double nextNumbers_ = 0.0;
    double nextCount_ = 60.0;
    // Largest counts seen in the first stretch and in the current one.
    Census first_;
    Census last_;
    std::vector<std::pair<double, Census>> samples_;
    std::vector<std::string> problems_;
    std::shared_ptr<std::vector<std::string>> logged_ =
        std::make_shared<std::vector<std::string>>();
};

}  // namespace rr::autoplay
