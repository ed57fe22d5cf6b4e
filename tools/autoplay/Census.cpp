/*
 * Counts what the engine and the process hold at one moment and compares two such counts for
 * growth. Take fills a snapshot; GrowthTo, called on the earlier one, passes each pair of counts
 * through Compare, which appends those over their limit to one shared stream. An empty result
 * therefore means that no compared count went over its limit.
 */
#include "tools/autoplay/Census.h"

#include <fstream>
#include <iomanip>
#include <sstream>

#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/timer/Timers.h"
#include "engine/tween/TweenRunner.h"

namespace rr::autoplay {
namespace {

// Resident memory may wander this much besides its share: allocator pages come and go.
constexpr double kMemorySlackKb = 4096.0;
// The game holds a handful of timers and routines at any moment; a few more is already growth.
constexpr double kFewSlack = 2.0;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    // The resident field counts pages, so it is scaled by the page size in KiB: 1000 pages of 4096
    // bytes give 4000.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The limit itself still passes: with 100 before, a share of 1.5 and a slack of 10, 160 is silent
// and 161 is reported.
void Compare(std::ostringstream& out, const char* name, double before, double after, double share,
             double slack) {
    if (after > before * share + slack) {
        // The stream position is above zero once something was written, so the separator goes only
        // between entries.
        out << (out.tellp() > 0 ? "; " : "") << name << " grew from " << before << " to " << after;
    }
}

}  // namespace

Census Census::Take(Engine& engine) {
    Census census;
    census.residentKb = ResidentKb();
    for (const auto& scene : engine.world().LoadedScenes())
        census.objects += scene->Objects().size();
    census.components = engine.world().Components().size();
    census.tweens = static_cast<std::size_t>(engine.tweens().ActiveCount());
    census.timers = engine.timers().Count();
    census.routines = engine.routines().Count();
    return census;
}

std::string Census::GrowthTo(const Census& later, double share, std::size_t slack,
                             bool withMemory) const {
    std::ostringstream out;
    const auto s = static_cast<double>(slack);
    if (withMemory)
        Compare(out, "resident KiB", residentKb, later.residentKb, share, kMemorySlackKb);
    Compare(out, "objects", objects, later.objects, share, s);
    Compare(out, "components", components, later.components, share, s);
    Compare(out, "tweens", tweens, later.tweens, share, s);
    Compare(out, "timers", timers, later.timers, share, kFewSlack);
    Compare(out, "routines", routines, later.routines, share, kFewSlack);
    return out.str();
}

std::string Census::Describe() const {
    std::ostringstream out;
    // The fixed one-decimal format stays set on the stream but touches only floating-point values,
    // so the counts print whole.
    out << "rss " << std::fixed << std::setprecision(1) << static_cast<double>(residentKb) / 1024.0
        << " MiB, " << objects << " objects, " << components << " components, " << tweens
        << " tweens, " << timers << " timers, " << routines << " routines";
    return out.str();
}

}  // namespace rr::autoplay
