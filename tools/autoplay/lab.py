"""The balance lab's statistics and report: medians and 10-90 % bands over a sweep's plays, the
differences between variants with seeded bootstrap intervals, and a sentence per question.

Everything here is read from the plays' series (DIR/plays/NAME/seed-N/), so the same plays
give the same report, byte for byte, whichever engine played them.
"""
import csv
import json
import os

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import matplotlib.ticker  # noqa: E402
import numpy as np  # noqa: E402

COLOURS = ["#c2185b", "#1565c0", "#2e7d32", "#ef6c00", "#6a1b9a", "#00838f", "#5d4037"]
BOOTSTRAP_SEED = 20270104
BOOTSTRAP_SAMPLES = 2000
# A milestone is compared only when this many plays of each variant reach it.
FEWEST = 5


def read_csv(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def load_play(folder):
    with open(os.path.join(folder, "play.json")) as f:
        meta = json.load(f)
    play = {"seed": meta["seed"], "code": meta["code"], "replay": meta["replay"]}
    if meta["code"] != 0 or not os.path.isfile(os.path.join(folder, "minutes.csv")):
        return play
    play["minutes"] = read_csv(os.path.join(folder, "minutes.csv"))
    play["events"] = read_csv(os.path.join(folder, "events.csv"))
    return play


def milestones(play):
    """Game minutes at which the play first reached each milestone, keyed ("rope step", 3)."""
    reached = {("level", 1): 0.0}
    for e in play["events"]:
        at = float(e["seconds"]) / 60
        kind = e["kind"]
        if kind == "rank":
            key = (e["what"].split()[0] + " rank", int(e["amount"]))
        elif kind == "rope":
            key = ("rope step", int(e["amount"]))
        elif kind == "level":
            # Levels counted from 1 for a designer; the record counts from 0.
            key = ("level", int(e["amount"]) + 1)
        else:
            continue
        reached.setdefault(key, at)
    return reached


def waits_by_minute(play, minutes):
    """Per game minute, how long the player had waited for a purchase: the longest wait of a
    purchase made in that minute, or the time since the last one if none was made."""
    purchases = [(float(e["seconds"]), float(e["waited_seconds"])) for e in play["events"]
                 if e["kind"] == "purchase"]
    row, last, i = [], 0.0, 0
    for m in range(1, minutes + 1):
        longest = None
        while i < len(purchases) and purchases[i][0] <= 60 * m:
            longest = max(longest or 0.0, purchases[i][1])
            last = purchases[i][0]
            i += 1
        row.append((longest if longest is not None else 60 * m - last) / 60)
    return row


def first_stall(play, stall_minutes, minutes):
    """Game minute at which the play had gone stall_minutes without a purchase, or None."""
    last = 0.0
    for e in play["events"]:
        if e["kind"] != "purchase":
            continue
        at = float(e["seconds"])
        if at - last >= 60 * stall_minutes:
            return (last + 60 * stall_minutes) / 60
        last = at
    if 60 * minutes - last >= 60 * stall_minutes:
        return (last + 60 * stall_minutes) / 60
    return None


def series(plays, key, minutes):
    rows = [[float(r[key]) for r in p["minutes"][:minutes]] for p in plays]
    rows = [r for r in rows if len(r) == minutes]
    return np.array(rows) if rows else np.zeros((0, minutes))


def band(values):
    return np.percentile(values, [10, 50, 90], axis=0)


def bootstrap(a, b, rng, stat=np.median):
    """stat(b) - stat(a) and its 90 % interval, plays resampled with replacement."""
    a, b = np.asarray(a, float), np.asarray(b, float)
    ia = rng.integers(0, len(a), (BOOTSTRAP_SAMPLES, len(a)))
    ib = rng.integers(0, len(b), (BOOTSTRAP_SAMPLES, len(b)))
    diffs = stat(b[ib], axis=1) - stat(a[ia], axis=1)
    low, high = np.percentile(diffs, [5, 95])
    return stat(b) - stat(a), low, high


def money_text(amount):
    for size, suffix in ((1e9, "B"), (1e6, "M"), (1e3, "K")):
        if abs(amount) >= size:
            return f"{amount / size:.1f}{suffix}"
    return f"{amount:.0f}"


def analyse(out, sweep):
    minutes = int(sweep["minutes"])
    variants = []
    for v in sweep["variants"]:
        plays = [load_play(os.path.join(out, "plays", v["name"], f"seed-{s}"))
                 for s in sweep["seeds"]]
        good = [p for p in plays if "minutes" in p]
        variants.append({
            "name": v["name"], "set": v["set"], "plays": good,
            "failed": [p for p in plays if "minutes" not in p],
            "milestones": [milestones(p) for p in good],
            "stalls": [first_stall(p, sweep["stall_minutes"], minutes) for p in good],
            "waits": np.array([waits_by_minute(p, minutes) for p in good])
            if good else np.zeros((0, minutes)),
            "money": series(good, "money", minutes),
            "income": series(good, "income", minutes),
        })
    return minutes, variants


def reached_times(variant, key):
    return [m[key] for m in variant["milestones"] if key in m]


def milestone_keys(variants, kind):
    return sorted({k[1] for v in variants for m in v["milestones"] for k in m if k[0] == kind})


def plot_band(ax, x, values, colour, label):
    if len(values) == 0:
        return
    low, mid, high = band(values)
    ax.fill_between(x, low, high, color=colour, alpha=0.18, linewidth=0)
    ax.plot(x, mid, color=colour, linewidth=1.8, label=label)


def finish_plot(fig, ax, path, title, xlabel, ylabel, counts):
    ax.set_title(f"{title}\n(median and 10-90 % band; {counts})", fontsize=10)
    ax.set_xlabel(xlabel)
    ax.set_ylabel(ylabel)
    ax.grid(alpha=0.3)
    if ax.get_legend_handles_labels()[0]:
        ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=100, metadata={"Software": None})
    plt.close(fig)


def counts_text(variants):
    return ", ".join(f"{v['name']}: {len(v['plays'])} plays" for v in variants)


def plot_series(out, variants, minutes, key, title, ylabel, log):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    x = np.arange(1, minutes + 1)
    for colour, v in zip(COLOURS, variants):
        plot_band(ax, x, v[key], colour, v["name"])
    if log:
        ax.set_yscale("symlog", linthresh=10)
    name = f"{key}.png"
    finish_plot(fig, ax, os.path.join(out, name), title, "game minutes", ylabel,
                counts_text(variants))
    return name


def plot_milestone(out, variants, kind):
    keys = milestone_keys(variants, kind)
    if not keys:
        return None
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for colour, v in zip(COLOURS, variants):
        xs, bands = [], []
        for k in keys:
            times = reached_times(v, (kind, k))
            if len(times) >= max(1, len(v["plays"]) // 2):
                xs.append(k)
                bands.append(band(times))
        if xs:
            low, mid, high = np.array(bands).T
            ax.fill_between(xs, low, high, color=colour, alpha=0.18, linewidth=0, step=None)
            ax.plot(xs, mid, color=colour, marker="o", markersize=3, linewidth=1.8,
                    label=v["name"])
    ax.xaxis.set_major_locator(matplotlib.ticker.MaxNLocator(integer=True))
    name = kind.replace(" ", "-") + ".png"
    finish_plot(fig, ax, os.path.join(out, name), f"time to each {kind}", kind,
                "game minutes to reach it", counts_text(variants)
                + ";\na step is drawn where half the plays or more reach it")
    return name


def plot_stalls(out, variants, minutes, stall_minutes):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    x = np.arange(0, minutes + 1)
    for colour, v in zip(COLOURS, variants):
        n = max(1, len(v["stalls"]))
        share = [100 * sum(1 for s in v["stalls"] if s is not None and s <= m) / n for m in x]
        ax.step(x, share, where="post", color=colour, linewidth=1.8, label=v["name"])
    ax.set_ylim(0, 100)
    name = "stalls.png"
    ax.set_title(f"share of plays that have stalled ({stall_minutes:g} min without a "
                 f"purchase)\n({counts_text(variants)})", fontsize=10)
    ax.set_xlabel("game minutes")
    ax.set_ylabel("% of plays")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(os.path.join(out, name), dpi=100, metadata={"Software": None})
    plt.close(fig)
    return name


def fmt_band(values, text=lambda x: f"{x:.1f}"):
    if len(values) == 0:
        return "-"
    low, mid, high = band(values)
    return f"{text(mid)} ({text(low)}-{text(high)})"


def comparisons(variants, minutes, rng):
    """A sentence per question, each variant against the first."""
    base = variants[0]
    lines = []
    questions = []
    for kind in ("rope step", "adder rank", "multiplier rank", "level"):
        for k in milestone_keys(variants, kind):
            if (kind, k) != ("level", 1):
                questions.append((kind, k))
    for v in variants[1:]:
        lines += [f"**{v['name']}** against **{base['name']}**:", ""]
        for kind, k in questions:
            a, b = reached_times(base, (kind, k)), reached_times(v, (kind, k))
            if len(a) < FEWEST or len(b) < FEWEST:
                continue
            d, low, high = bootstrap(a, b, rng)
            way = "sooner" if d < 0 else "later"
            lo, hi = (-high, -low) if d < 0 else (low, high)
            verdict = "no clear difference: the interval holds 0" if low <= 0 <= high else \
                "a real effect"
            lines.append(f"- {v['name']} reaches {kind} {k} {abs(d):.1f} min {way}, 90 % "
                         f"interval {lo:.1f} to {hi:.1f} ({verdict}; {len(b)} and {len(a)} "
                         "plays reach it)")
        for key, what in (("money", "money"), ("income", "income per minute")):
            a, b = base[key][:, -1], v[key][:, -1]
            if len(a) < FEWEST or len(b) < FEWEST:
                continue
            d, low, high = bootstrap(a, b, rng)
            lines.append(f"- {what} at minute {minutes}: {'+' if d >= 0 else '-'}"
                         f"{money_text(abs(d))} (median difference), 90 % interval "
                         f"{money_text(low)} to {money_text(high)}")
        a = np.array([s is not None for s in base["stalls"]], float)
        b = np.array([s is not None for s in v["stalls"]], float)
        if len(a) and len(b):
            d, low, high = bootstrap(a, b, rng, stat=np.mean)
            lines.append(f"- plays that stall: {100 * b.mean():.0f} % against "
                         f"{100 * a.mean():.0f} %, a difference of {100 * d:+.0f} points, 90 % "
                         f"interval {100 * low:+.0f} to {100 * high:+.0f}")
        lines.append("")
    return lines


def write_report(out, sweep):
    minutes, variants = analyse(out, sweep)
    rng = np.random.default_rng(BOOTSTRAP_SEED)
    stall = sweep["stall_minutes"]
    plots = [
        plot_series(out, variants, minutes, "money", "money over time", "money ($)", True),
        plot_series(out, variants, minutes, "income", "income per minute", "money per minute ($)",
                    True),
        plot_series(out, variants, minutes, "waits", "wait for a purchase, minute by minute",
                    "minutes waited", False),
        plot_stalls(out, variants, minutes, stall),
    ]
    for kind in ("rope step", "adder rank", "multiplier rank", "level"):
        plots.append(plot_milestone(out, variants, kind))

    seeds = sweep["seeds"]
    seed_text = (f"seeds {seeds[0]}-{seeds[-1]}" if seeds == list(range(seeds[0],
                                                                        seeds[-1] + 1))
                 else f"seeds {', '.join(map(str, seeds))}")
    lines = ["# Balance sweep", "",
             f"{len(seeds)} plays per variant ({seed_text}), {minutes} game minutes each, "
             "played by the autoplay bot. Figures are medians with the 10-90 % band of the "
             "plays in brackets; differences are of medians, with 90 % bootstrap intervals "
             f"({BOOTSTRAP_SAMPLES} resamples, seeded).", "",
             "| variant | overrides | plays | failed |", "|---|---|---|---|"]
    for v in variants:
        sets = "; ".join(f"`{k}` = `{json.dumps(x)}`" for k, x in v["set"].items()) or "-"
        lines.append(f"| {v['name']} | {sets} | {len(v['plays'])} | {len(v['failed'])} |")
    lines += ["", "## Per variant", "",
              "| | " + " | ".join(v["name"] for v in variants) + " |",
              "|---|" + "---|" * len(variants)]

    def row(label, cells):
        lines.append(f"| {label} | " + " | ".join(cells) + " |")

    checkpoints = sorted({m for m in (10, 30, minutes) if m <= minutes})
    for m in checkpoints:
        row(f"money at minute {m}",
            [fmt_band(v["money"][:, m - 1], money_text) for v in variants])
    for m in checkpoints:
        row(f"income per minute at minute {m}",
            [fmt_band(v["income"][:, m - 1], money_text) for v in variants])
    row(f"longest wait for a purchase (min)",
        [fmt_band(v["waits"].max(axis=1)) if len(v["waits"]) else "-" for v in variants])
    row(f"plays that stall ({stall:g} min without a purchase)",
        [f"{sum(s is not None for s in v['stalls'])} of {len(v['stalls'])}" for v in variants])
    row("first stall at (min, plays that stall)",
        [fmt_band([s for s in v["stalls"] if s is not None]) for v in variants])
    for kind in ("rope step", "adder rank", "multiplier rank", "level"):
        for k in milestone_keys(variants, kind):
            row(f"{kind} {k} at (min)",
                [fmt_band(reached_times(v, (kind, k)))
                 + f" [{len(reached_times(v, (kind, k)))}/{len(v['plays'])}]"
                 for v in variants])
    lines += ["", "A milestone's cell ends with how many plays reached it; its minutes are of "
              "those plays.", ""]
    if len(variants) > 1:
        lines += ["## Differences", ""] + comparisons(variants, minutes, rng)
    failed = [(v["name"], p) for v in variants for p in v["failed"]]
    if failed:
        lines += ["## Plays that failed", ""]
        for name, p in failed:
            lines.append(f"- {name}, seed {p['seed']} (exit {p['code']}): `{p['replay']}`")
        lines.append("")
    lines += ["## Plots", ""]
    lines += [f"![{p[:-4]}]({p})\n" for p in plots if p]
    path = os.path.join(out, "report.md")
    with open(path, "w") as f:
        f.write("\n".join(lines))
    return path
