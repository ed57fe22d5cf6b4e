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

    Session& session() { return session_; }
    const Bot& bot() const { return bot_; }
    const Ledger& ledger() const { return *ledger_; }
    const Soak& soak() const { return soak_; }
    const BalanceLog& balance() const { return balance_; }
    /// The game's state hash now (every object's transform bits and the record's bytes): the
    /// same on every target for the same seed and play time.
    std::uint64_t StateHash();
    /// What the scene showed at the last look.
    const View& LastView() const { return view_; }

private:
    void Frame();

    Session session_;
    SceneView sceneView_;
    Finger finger_;
    DressWatch dresses_;
    Bot bot_;
    Soak soak_;
    BalanceLog balance_;
    std::unique_ptr<Ledger> ledger_;
    View view_;
    long frames_ = 0;
};

}  // namespace rr::autoplay
