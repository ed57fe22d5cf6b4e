#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tools/autoplay/BalanceLog.h"
#include "tools/autoplay/Bot.h"
#include "tools/autoplay/DressWatch.h"
#include "tools/autoplay/Finger.h"
#include "tools/autoplay/Ledger.h"
#include "tools/autoplay/SceneView.h"
#include "tools/autoplay/Session.h"
#include "tools/autoplay/Soak.h"

namespace rr::autoplay {

/// A whole game played by the bot: the session, the bot and its finger, and everything that
/// watches the play (the ledger, the soak's checks, the balance log), run frame by frame as
/// fast as the machine goes.
class Autoplay {
public:
    struct Def {
        std::uint64_t seed = 1;
        std::string contentFolder;
        std::string dataFolder;
        bool buyUpgrades = true;
        Soak::Def soak;
        /// Records the session for a replay (`session().engine().recorder()`).
        bool record = false;
    };

    explicit Autoplay(const Def& def);

    /// Plays on for this many game seconds.
    void Play(double seconds);
    /// Ends the soak's comparisons; call once after the last Play.
    void Finish();

    /// Whether every check held: no problem in the ledger or the soak.
    bool Passed() const;

    Session& session() { return _session; }
    const Bot& bot() const { return _bot; }
    const Ledger& ledger() const { return *_ledger; }
    const Soak& soak() const { return _soak; }
    const BalanceLog& balance() const { return _balance; }
    /// The game's state hash now (every object's transform bits and the record's bytes): the
    /// same on every target for the same seed and play time.
    std::uint64_t StateHash();
    /// What the scene showed at the last look.
    const View& LastView() const { return _view; }

private:
    void Frame();

    Session _session;
    SceneView _sceneView;
    Finger _finger;
    DressWatch _dresses;
    Bot _bot;
    Soak _soak;
    BalanceLog _balance;
    std::unique_ptr<Ledger> _ledger;
    View _view;
    long _frames = 0;
};

}  // namespace rr::autoplay
