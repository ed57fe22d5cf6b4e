#!/usr/bin/python3
"""The balance report: reads the series the autoplay bot wrote for its runs (each content
folder, and the first one again without upgrades) and sets them side by side.

    report.py DIR RUN [RUN ...]

Each RUN is a folder under DIR holding minutes.csv and events.csv. Writes DIR/report.md and its
plots, DIR/*.png.
"""
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

COLOURS = ["#c2185b", "#1565c0", "#2e7d32", "#ef6c00"]
# What the report calls the first hour, in game seconds.
HOUR = 3600.0


def read(folder, name):
    with open(os.path.join(folder, name), newline="") as f:
        return list(csv.DictReader(f))


def load(root, run):
    folder = os.path.join(root, run)
    return {"name": run, "minutes": read(folder, "minutes.csv"), "events": read(folder, "events.csv")}


def column(rows, key, kind=float):
    return [kind(r[key]) for r in rows]


def events(run, kind):
    return [e for e in run["events"] if e["kind"] == kind]


def first_time(run, kind, what):
    for e in events(run, kind):
        if e["what"] == what:
            return float(e["seconds"])
    return None


def minutes_text(seconds):
    if seconds is None:
        return "never"
    if seconds < 120:
        return f"{seconds:.0f} s"
    return f"{seconds / 60:.1f} min"


def money_text(amount):
    amount = float(amount)
    for size, suffix in ((1e9, "B"), (1e6, "M"), (1e3, "K")):
        if abs(amount) >= size:
            return f"{amount / size:.1f}{suffix}"
    return f"{amount:.0f}"


def legend(ax):
    if ax.get_legend_handles_labels()[0]:
        ax.legend()


def plot_series(runs, path, title, ylabel, key, log=False):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for colour, run in zip(COLOURS, runs):
        ax.plot(column(run["minutes"], "minute"), column(run["minutes"], key), color=colour,
                label=run["name"], linewidth=1.6)
    ax.set_title(title)
    ax.set_xlabel("game minutes")
    ax.set_ylabel(ylabel)
    if log:
        ax.set_yscale("symlog", linthresh=10)
    ax.grid(alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def plot_milestones(runs, path):
    fig, axes = plt.subplots(1, 4, figsize=(17, 4.5))
    titles = [("rank", "adder", "adder rank"), ("rank", "multiplier", "multiplier rank"),
              ("rope", None, "rope step")]
    for ax, (kind, prefix, label) in zip(axes, titles):
        for colour, run in zip(COLOURS, runs):
            found = [e for e in events(run, kind) if prefix is None or e["what"].startswith(prefix)]
            found.sort(key=lambda e: int(e["amount"]))
            times = [float(e["seconds"]) / 60 for e in found]
            levels = [int(e["amount"]) for e in found]
            if times:
                ax.step(times, levels, where="post", color=colour, label=run["name"], marker="o",
                        markersize=3)
        ax.set_title(f"time to each {label}")
        ax.set_xlabel("game minutes")
        ax.set_ylabel(label)
        ax.grid(alpha=0.3)
        legend(ax)
    ax = axes[3]
    for colour, run in zip(COLOURS, runs):
        times = [float(e["seconds"]) / 60 for e in upgrades_bought(run)]
        if times:
            ax.step(times, range(1, len(times) + 1), where="post", color=colour, label=run["name"],
                    marker="o", markersize=3)
    ax.set_title("upgrade tiers bought")
    ax.set_xlabel("game minutes")
    ax.set_ylabel("tiers")
    ax.grid(alpha=0.3)
    legend(ax)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def plot_waits(runs, path):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for colour, run in zip(COLOURS, runs):
        purchases = events(run, "purchase")
        ax.scatter([float(e["seconds"]) / 60 for e in purchases],
                   [float(e["waited_seconds"]) for e in purchases], color=colour, s=12,
                   label=run["name"])
    ax.set_title("wait before each purchase")
    ax.set_xlabel("game minutes (when bought)")
    ax.set_ylabel("seconds waited since the purchase before")
    ax.grid(alpha=0.3)
    legend(ax)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def upgrades_bought(run):
    return [e for e in events(run, "purchase") if e["what"].startswith("upgrade")]


def longest_wait(run, until):
    """The longest stretch up to `until` game seconds with nothing bought: between two
    purchases, or from the last one to `until`."""
    purchases = [e for e in events(run, "purchase") if float(e["seconds"]) <= until]
    waits = [(float(e["waited_seconds"]), e) for e in purchases]
    last = float(purchases[-1]["seconds"]) if purchases else 0.0
    end = min(until, float(run["minutes"][-1]["minute"]) * 60 if run["minutes"] else 0.0)
    waits.append((end - last, None))
    return max(waits, key=lambda w: w[0])


def levels_played(run):
    """Each level the run reached, with when it began and how long the bot took to leave it
    (None for the level it was still on at the end)."""
    changes = [(float(e["seconds"]), int(e["amount"])) for e in events(run, "level")]
    # The bot starts on a fresh record, at the first level.
    starts = [(0.0, 0)] + changes
    end = float(run["minutes"][-1]["minute"]) * 60 if run["minutes"] else 0.0
    played = []
    for i, (at, level) in enumerate(starts):
        took = starts[i + 1][0] - at if i + 1 < len(starts) else None
        played.append((level, at, took, end - at))
    return played


def summary(run):
    minutes = run["minutes"]
    last = minutes[-1] if minutes else None
    purchases = events(run, "purchase")
    waits = sorted(purchases, key=lambda e: -float(e["waited_seconds"]))[:5]
    end = float(last["minute"]) * 60 if last else 0.0
    idle = end - (float(purchases[-1]["seconds"]) if purchases else 0.0)
    tail = minutes[-10:]
    hour_wait, hour_wait_before = longest_wait(run, HOUR)
    won = [took for _, _, took, _ in levels_played(run) if took is not None]
    return {
        "first purchase": minutes_text(float(purchases[0]["seconds"]) if purchases else None),
        "first merge (rank 2)": minutes_text(
            min([t for t in (first_time(run, "rank", "adder 2"),
                             first_time(run, "rank", "multiplier 2")) if t is not None],
                default=None)),
        "first rope step affordable": minutes_text(first_time(run, "affordable", "rope step 1")),
        "first rope step bought": minutes_text(first_time(run, "purchase", "rope step 1")),
        "first upgrade bought": minutes_text(
            float(upgrades_bought(run)[0]["seconds"]) if upgrades_bought(run) else None),
        "money at the end": money_text(last["money"]) if last else "-",
        "income per minute, last 10 min": money_text(
            sum(float(r["income"]) for r in tail) / max(1, len(tail))),
        "top adder rank": last["top_adder_rank"] if last else "-",
        "top multiplier rank": last["top_multiplier_rank"] if last else "-",
        "rope step": last["rope_step"] if last else "-",
        "upgrade tiers bought": str(len(upgrades_bought(run))),
        "purchases": str(len(purchases)),
        "longest wait for a purchase, first hour": minutes_text(hour_wait) + (
            f" (before {hour_wait_before['what']})" if hour_wait_before else " (at the end)"),
        "levels left": str(len(won)),
        "longest level": minutes_text(max(won)) if won else "-",
        "no purchase for the last": minutes_text(idle),
        "longest waits": waits,
    }


def income_table(runs):
    """Income per minute in each ten-minute stretch, run by run."""
    longest = max(len(run["minutes"]) for run in runs)
    lines = ["| minutes | " + " | ".join(r["name"] for r in runs) + " |",
             "|---|" + "---|" * len(runs)]
    for start in range(0, longest, 10):
        cells = []
        for run in runs:
            stretch = run["minutes"][start:start + 10]
            cells.append(money_text(sum(float(r["income"]) for r in stretch) / len(stretch))
                         if stretch else "-")
        lines.append(f"| {start + 1}-{start + 10} | " + " | ".join(cells) + " |")
    return lines


def level_table(run):
    lines = ["| level | began at | the bot took |", "|---|---|---|"]
    for level, at, took, stayed in levels_played(run):
        lines.append(f"| {level} | {minutes_text(at)} | "
                     + (minutes_text(took) if took is not None
                        else f"still on it after {minutes_text(stayed)}") + " |")
    return lines


def write_report(root, runs):
    plot_series(runs, os.path.join(root, "money.png"), "money over time", "money", "money", True)
    plot_series(runs, os.path.join(root, "income.png"), "income per minute", "money per minute",
                "income", True)
    plot_milestones(runs, os.path.join(root, "milestones.png"))
    plot_waits(runs, os.path.join(root, "waits.png"))

    summaries = [summary(run) for run in runs]
    lines = ["# Balance report", "",
             "Played by the autoplay bot; " + " vs ".join(f"`{r['name']}`" for r in runs)
             + " (a run named `-no-upgrades` is the same content played by a bot that buys no "
               "upgrades).", "",
             "| | " + " | ".join(r["name"] for r in runs) + " |",
             "|---|" + "---|" * len(runs)]
    for key in summaries[0]:
        if key == "longest waits":
            continue
        lines.append(f"| {key} | " + " | ".join(str(s[key]) for s in summaries) + " |")
    lines += ["", "## Income per minute, with and without upgrades", ""] + income_table(runs)
    lines += ["", "## How long each level takes the bot", ""]
    for run in runs:
        lines += [f"**{run['name']}**", ""] + level_table(run) + [""]
    lines += ["## Where the player waits longest", ""]
    for run, s in zip(runs, summaries):
        lines.append(f"**{run['name']}**: " + "; ".join(
            f"{float(e['waited_seconds']):.0f} s before {e['what']} "
            f"(at {float(e['seconds']) / 60:.1f} min, ${money_text(e['amount'])})"
            for e in s["longest waits"]))
        lines.append("")
    lines += ["## Plots", "", "![money](money.png)", "", "![income](income.png)", "",
              "![milestones](milestones.png)", "", "![waits](waits.png)", ""]
    with open(os.path.join(root, "report.md"), "w") as f:
        f.write("\n".join(lines))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    root = sys.argv[1]
    write_report(root, [load(root, run) for run in sys.argv[2:]])
    print(f"report: {os.path.join(root, 'report.md')}")


if __name__ == "__main__":
    main()
