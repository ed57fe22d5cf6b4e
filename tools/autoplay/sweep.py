#!/usr/bin/python3
"""The balance lab: plays every content variant of a sweep over many seeds with the autoplay
bot, each play a process of its own, and writes a statistical report of them.

    autoplay sweep SWEEP.json --out DIR [--jobs N] [--scheduler ADDRESS]

The sweep file (JSON):

    {"variants": [{"name": "shipped", "content": "content"},
                  {"name": "cheap rope", "content": "content",
                   "set": {"progression.json/lengthPrices": {"scale": 0.5},
                           "progression.json/itemPrices/0": 8}}],
     "seeds": 200, "minutes": 60, "stall_minutes": 3}

- `content`: the base content folder, relative to the current folder.
- `set`: overrides, each keyed by a content file and the path of a value in it, its steps
  object keys or list indices ("upgrades.json/ladders/0/prices"). The value is either
  {"scale": K}, every number in the value multiplied by K (whole numbers stay whole, rounded),
  or {"value": X}, or any other JSON value, which replaces it whole. The value must exist.
- `seeds`: a count (seeds 1..N) or a list of distinct seeds.
- `minutes`: game minutes per play. `stall_minutes`: a play stalls when it buys nothing for
  that long (2 unless given).

Every variant's content is written out under DIR/variants/NAME/content and loaded once by the
game before anything plays, so a broken override is refused as the game refuses a broken file.
Each play's series goes to DIR/plays/NAME/seed-N/ once it is complete: a sweep started again
plays only what is missing. Local by default, on every core (--jobs N for fewer); with
--scheduler the plays run as tasks on a Dask distributed cluster.
"""
import argparse
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
KEYS = {"variants", "seeds", "minutes", "stall_minutes"}
VARIANT_KEYS = {"name", "content", "set"}
# A sweep of more plays than this is a mistake in the file, not a plan.
MAX_SEEDS = 100000


class SweepError(Exception):
    pass


# --- The sweep file -------------------------------------------------------------------------

def load_sweep(path):
    where = path
    try:
        with open(path) as f:
            sweep = json.load(f)
    except OSError as e:
        raise SweepError(f"{where}: cannot read it ({e.strerror})")
    except json.JSONDecodeError as e:
        raise SweepError(f"{where}: not JSON ({e})")
    if not isinstance(sweep, dict):
        raise SweepError(f"{where}: not a JSON object")
    for key in sweep:
        if key not in KEYS:
            raise SweepError(f"{where}: {key}: not a field of a sweep (one of {sorted(KEYS)})")
    seeds = sweep.get("seeds")
    if isinstance(seeds, bool) or seeds is None:
        raise SweepError(f"{where}: seeds: a count or a list of seeds is needed")
    if isinstance(seeds, int):
        if not 1 <= seeds <= MAX_SEEDS:
            raise SweepError(f"{where}: seeds: {seeds} plays per variant is impossible "
                             f"(1 to {MAX_SEEDS})")
        seeds = list(range(1, seeds + 1))
    elif isinstance(seeds, list):
        if not seeds or len(seeds) > MAX_SEEDS:
            raise SweepError(f"{where}: seeds: the list must hold 1 to {MAX_SEEDS} seeds")
        for i, seed in enumerate(seeds):
            if isinstance(seed, bool) or not isinstance(seed, int) or not 0 <= seed < 2**63:
                raise SweepError(f"{where}: seeds[{i}]: {json.dumps(seed)} is not a seed "
                                 "(a whole number, 0 or more)")
        if len(set(seeds)) != len(seeds):
            raise SweepError(f"{where}: seeds: a seed stands twice in the list")
    else:
        raise SweepError(f"{where}: seeds: a count or a list of seeds is needed")
    minutes = sweep.get("minutes")
    if isinstance(minutes, bool) or not isinstance(minutes, (int, float)) or not minutes > 0:
        raise SweepError(f"{where}: minutes: game minutes per play, more than 0, are needed")
    stall = sweep.get("stall_minutes", 2)
    if isinstance(stall, bool) or not isinstance(stall, (int, float)) or not stall > 0:
        raise SweepError(f"{where}: stall_minutes: must be more than 0")
    variants = sweep.get("variants")
    if not isinstance(variants, list) or not variants:
        raise SweepError(f"{where}: variants: a list of one variant or more is needed")
    names = set()
    checked = []
    for i, v in enumerate(variants):
        field = f"variants[{i}]"
        if not isinstance(v, dict):
            raise SweepError(f"{where}: {field}: not an object")
        for key in v:
            if key not in VARIANT_KEYS:
                raise SweepError(f"{where}: {field}.{key}: not a field of a variant")
        name = v.get("name")
        if not isinstance(name, str) or not name.strip() or "/" in name or name.startswith("."):
            raise SweepError(f"{where}: {field}.name: a name without '/' is needed")
        if name in names:
            raise SweepError(f"{where}: {field}.name: \"{name}\" names two variants")
        names.add(name)
        content = v.get("content")
        if not isinstance(content, str) or not os.path.isdir(content):
            raise SweepError(f"{where}: {field}.content: no content folder "
                             f"{json.dumps(content)}")
        overrides = v.get("set", {})
        if not isinstance(overrides, dict):
            raise SweepError(f"{where}: {field}.set: an object of overrides is needed")
        for key, value in overrides.items():
            check_override(content, key, value, f"{where}: {field}.set[\"{key}\"]")
        checked.append({"name": name, "content": content, "set": overrides})
    return {"variants": checked, "seeds": seeds, "minutes": float(minutes),
            "stall_minutes": float(stall)}


def split_key(key):
    file, _, path = key.partition(".json/")
    if not path:
        return None, None
    return file + ".json", path.split("/")


def read_content_json(content, file, field):
    path = os.path.join(content, file)
    if os.path.isabs(file) or ".." in file.split("/") or not os.path.isfile(path):
        raise SweepError(f"{field}: no content file {file} in {content}")
    with open(path) as f:
        return json.load(f)


def step(node, part, field, file):
    if isinstance(node, dict) and part in node:
        return node, part
    if isinstance(node, list) and part.isdigit() and int(part) < len(node):
        return node, int(part)
    raise SweepError(f"{field}: {file} has no value named {part} there")


def check_override(content, key, value, field):
    file, path = split_key(key)
    if file is None:
        raise SweepError(f"{field}: name a value as FILE.json/PATH (\"progression.json/"
                         "lengthPrices\")")
    apply_override(read_content_json(content, file, field), path, value, field, file)


def scaled(value, factor, field):
    if isinstance(value, bool):
        raise SweepError(f"{field}: scale of a value that is not a number")
    if isinstance(value, int):
        return int(round(value * factor))
    if isinstance(value, float):
        return value * factor
    if isinstance(value, list):
        return [scaled(v, factor, field) for v in value]
    if isinstance(value, dict):
        return {k: scaled(v, factor, field) for k, v in value.items()}
    raise SweepError(f"{field}: scale of a value that is not a number")


def apply_override(data, path, value, field, file):
    node = data
    for part in path[:-1]:
        parent, index = step(node, part, field, file)
        node = parent[index]
    parent, index = step(node, path[-1], field, file)
    if isinstance(value, dict) and set(value) == {"scale"}:
        factor = value["scale"]
        if isinstance(factor, bool) or not isinstance(factor, (int, float)):
            raise SweepError(f"{field}.scale: a number is needed")
        parent[index] = scaled(parent[index], factor, field)
    elif isinstance(value, dict) and set(value) == {"value"}:
        parent[index] = value["value"]
    else:
        parent[index] = value
    return data


def materialise(sweep, out):
    """Each variant's content folder under out/variants/NAME/content: the base copied, the
    overrides written in."""
    folders = {}
    for v in sweep["variants"]:
        folder = os.path.join(out, "variants", v["name"], "content")
        if os.path.isdir(folder):
            shutil.rmtree(folder)
        shutil.copytree(v["content"], folder)
        files = {}
        for key, value in v["set"].items():
            file, path = split_key(key)
            if file not in files:
                files[file] = read_content_json(folder, file, key)
            apply_override(files[file], path, value, key, file)
        for file, data in files.items():
            with open(os.path.join(folder, file), "w") as f:
                json.dump(data, f, indent=1)
        folders[v["name"]] = os.path.abspath(folder)
    return folders


def check_content(binary, sweep_path, folders):
    """The game loads each variant's content once: it refuses a broken file naming it and the
    field."""
    for name, folder in folders.items():
        with tempfile.TemporaryDirectory(prefix="rr-sweep-check-") as scratch:
            run = subprocess.run([binary, "--series", scratch, "--minutes", "0", "--content",
                                  folder], capture_output=True, text=True)
        if run.returncode != 0:
            said = (run.stderr.strip() or run.stdout.strip()).replace("autoplay: ", "")
            raise SweepError(f"{sweep_path}: variant \"{name}\": the game refuses its content: "
                             f"{said}")


# --- The plays ------------------------------------------------------------------------------

def play_command(binary, folder, seed, minutes, content):
    return [binary, "--series", folder, "--seed", str(seed), "--minutes", repr(minutes),
            "--content", content]


def run_play(binary, seed, minutes, content_files):
    """One play on this machine (a cluster's worker or the local pool): the bot run in a
    scratch folder, its series and log returned. `content_files` is a content folder's path, or
    its files ({relative path: bytes}) for a worker that does not share the disk."""
    import os as _os
    import subprocess as _subprocess
    import tempfile as _tempfile
    binary = _os.environ.get("RR_AUTOPLAY", binary)
    with _tempfile.TemporaryDirectory(prefix="rr-sweep-play-") as scratch:
        content = content_files
        if isinstance(content_files, dict):
            content = _os.path.join(scratch, "content")
            for rel, data in content_files.items():
                path = _os.path.join(content, rel)
                _os.makedirs(_os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(data)
        series = _os.path.join(scratch, "series")
        command = [binary, "--series", series, "--seed", str(seed), "--minutes", repr(minutes),
                   "--content", content]
        run = _subprocess.run(command, capture_output=True, text=True)
        files = {}
        for name in ("minutes.csv", "events.csv"):
            path = _os.path.join(series, name)
            if _os.path.isfile(path):
                with open(path) as f:
                    files[name] = f.read()
        return {"code": run.returncode, "log": run.stdout + run.stderr, "files": files}


def play_folder(out, name, seed):
    return os.path.join(out, "plays", name, f"seed-{seed}")


def keep(out, name, seed, result, replay):
    """Writes a finished play into the output folder, whole or not at all."""
    folder = play_folder(out, name, seed)
    scratch = folder + ".partial"
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    for file, text in result["files"].items():
        with open(os.path.join(scratch, file), "w") as f:
            f.write(text)
    with open(os.path.join(scratch, "play.log"), "w") as f:
        f.write(result["log"])
    with open(os.path.join(scratch, "play.json"), "w") as f:
        json.dump({"seed": seed, "code": result["code"], "replay": replay}, f)
    shutil.rmtree(folder, ignore_errors=True)
    os.rename(scratch, folder)


def done(out, name, seed):
    """Whether a play is kept whole and passed; a failed one is played again."""
    try:
        with open(os.path.join(play_folder(out, name, seed), "play.json")) as f:
            return json.load(f)["code"] == 0
    except (OSError, ValueError, KeyError):
        return False


def content_files(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for n in names:
            path = os.path.join(root, n)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    return files


def run_local(binary, tasks, minutes, jobs, finish):
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(run_play, binary, seed, minutes, folder): (name, seed)
                   for name, seed, folder in tasks}
        for future in concurrent.futures.as_completed(futures):
            finish(*futures[future], future.result())


def run_dask(binary, tasks, minutes, address, finish):
    from distributed import Client, as_completed
    client = Client(address)
    try:
        # Each play carries its variant's content (a few hundred KiB), so a worker needs no
        # shared disk and a lost worker's play is played again elsewhere with all it needs.
        shipped = {}
        for _, _, folder in tasks:
            if folder not in shipped:
                shipped[folder] = content_files(folder)
        futures = {}
        for name, seed, folder in tasks:
            future = client.submit(run_play, binary, seed, minutes, shipped[folder], pure=False,
                                   retries=3, key=f"play-{name}-{seed}")
            futures[future] = (name, seed)
        for future in as_completed(list(futures)):
            finish(*futures[future], future.result())
    finally:
        client.close()


# --- Main -----------------------------------------------------------------------------------

def main(argv):
    parser = argparse.ArgumentParser(prog="autoplay sweep", description=__doc__.split("\n")[0])
    parser.add_argument("sweep")
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--scheduler")
    args = parser.parse_args(argv)
    if args.jobs < 1:
        parser.error("--jobs: at least 1")
    binary = os.path.join(HERE, "autoplay")
    try:
        sweep = load_sweep(args.sweep)
        os.makedirs(args.out, exist_ok=True)
        folders = materialise(sweep, args.out)
        check_content(binary, args.sweep, folders)
    except SweepError as e:
        print(f"autoplay sweep: {e}", file=sys.stderr)
        return 2
    with open(os.path.join(args.out, "sweep.json"), "w") as f:
        json.dump(sweep, f, indent=1)

    minutes = sweep["minutes"]
    tasks = [(v["name"], seed, folders[v["name"]]) for v in sweep["variants"]
             for seed in sweep["seeds"] if not done(args.out, v["name"], seed)]
    total = len(sweep["variants"]) * len(sweep["seeds"])
    print(f"{total - len(tasks)} of {total} plays already done; {len(tasks)} to play "
          + (f"on {args.scheduler}" if args.scheduler else f"with {args.jobs} jobs"), flush=True)
    failed, kept = [], []

    def finish(name, seed, result):
        replay = shlex.join(play_command(binary, "/tmp/replay", seed, minutes, folders[name]))
        keep(args.out, name, seed, result, replay)
        kept.append((name, seed))
        print(f"played {len(kept)} of {len(tasks)}: variant \"{name}\" seed {seed}", flush=True)
        if result["code"] != 0:
            failed.append((name, seed))
            last = result["log"].strip().splitlines()[-1:] or ["(no output)"]
            print(f"play failed: variant \"{name}\" seed {seed} (exit {result['code']}: "
                  f"{last[0]}); replay it with: {replay}", flush=True)

    start = time.monotonic()
    if args.scheduler:
        run_dask(binary, tasks, minutes, args.scheduler, finish)
    else:
        run_local(binary, tasks, minutes, args.jobs, finish)
    wall = time.monotonic() - start
    if tasks:
        print(f"{len(tasks)} plays in {wall:.1f} s: {len(tasks) / wall:.2f} plays per second",
              flush=True)

    sys.path.insert(0, HERE)
    import lab
    path = lab.write_report(args.out, sweep)
    print(f"report: {path}")
    if failed:
        print(f"{len(failed)} plays failed (listed in the report)", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
