#!/usr/bin/python3
"""The balance lab end to end: bad sweep files refused before anything plays, a failing play
reported with its replay command, and a two-variant sweep giving the same report with one job,
with every core, resumed, and on a local Dask cluster that loses a worker mid-sweep.

    sweep_test.py AUTOPLAY SOURCE_DIR SCRATCH [--no-dask]
"""
import json
import os
import shutil
import socket
import subprocess
import sys

AUTOPLAY, SOURCE, SCRATCH = sys.argv[1:4]
DASK = "--no-dask" not in sys.argv
CONTENT = os.path.join(SOURCE, "content")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)


def sweep_file(name, sweep):
    path = os.path.join(SCRATCH, name + ".json")
    with open(path, "w") as f:
        json.dump(sweep, f)
    return path


def run(path, out, *extra, env=None):
    return subprocess.run([AUTOPLAY, "sweep", path, "--out", out, *extra], capture_output=True,
                          text=True, env=env)


def good_sweep():
    return {"variants": [{"name": "shipped", "content": CONTENT},
                         {"name": "cheap rope", "content": CONTENT,
                          "set": {"progression.json/lengthPrices": {"scale": 0.5}}}],
            "seeds": 8, "minutes": 3}


def report(out):
    with open(os.path.join(out, "report.md")) as f:
        return f.read()


shutil.rmtree(SCRATCH, ignore_errors=True)
os.makedirs(SCRATCH)

# Refused before anything plays, naming the file and the field.
bad = [
    ("unknown value", {"variants": [{"name": "a", "content": CONTENT,
                                     "set": {"progression.json/lenghtPrices": 1}}]},
     "variants[0].set[\"progression.json/lenghtPrices\"]"),
    ("broken invariant", {"variants": [{"name": "a", "content": CONTENT,
                                        "set": {"progression.json/itemPrices/0": "ten"}}]},
     "progression.json"),
    ("missing base", {"variants": [{"name": "a", "content": os.path.join(SCRATCH, "nowhere")}]},
     "variants[0].content"),
    ("no seeds", {"seeds": 0}, "seeds"),
    ("seed twice", {"seeds": [3, 4, 3]}, "seeds"),
    ("unknown field", {"seed": 3}, "seed:"),
]
for name, change, field in bad:
    sweep = good_sweep()
    sweep.update(change)
    path = sweep_file(name.replace(" ", "-"), sweep)
    out = os.path.join(SCRATCH, "bad")
    result = run(path, out)
    check(result.returncode == 2, f"{name}: refused (exit {result.returncode})")
    check(path in result.stderr and field in result.stderr,
          f"{name}: names {path} and {field}: {result.stderr.strip()}")
    check(not os.path.exists(os.path.join(out, "plays")), f"{name}: nothing played")
    shutil.rmtree(out, ignore_errors=True)

# A play that fails is reported with its seed and how to replay it; the others go on.
flaky = os.path.join(SCRATCH, "flaky-autoplay")
with open(flaky, "w") as f:
    f.write(f'#!/bin/sh\ncase " $* " in *" --seed 2 "*) echo broken; exit 3;; esac\n'
            f'exec {AUTOPLAY} "$@"\n')
os.chmod(flaky, 0o755)
sweep = good_sweep()
sweep.update({"variants": sweep["variants"][:1], "seeds": [1, 2, 3], "minutes": 1})
out = os.path.join(SCRATCH, "flaky")
result = run(sweep_file("flaky", sweep), out, env=dict(os.environ, RR_AUTOPLAY=flaky))
check(result.returncode == 1, f"a failed play fails the sweep (exit {result.returncode})")
check("seed 2" in result.stdout and "--seed 2" in result.stdout,
      f"the failed play is named with its replay: {result.stdout}")
text = report(out)
check("| shipped | - | 2 | 1 |" in text and "shipped, seed 2 (exit 3)" in text,
      "the report counts the failed play and says how to replay it")

# The same report with one job, every core, resumed after losing plays, and on Dask.
path = sweep_file("two", good_sweep())
one = os.path.join(SCRATCH, "one-job")
result = run(path, one, "--jobs", "1")
check(result.returncode == 0, f"one job: {result.stdout}{result.stderr}")
expected = report(one)
check("reaches rope step" in expected, "the report compares the variants")
every = os.path.join(SCRATCH, "every-core")
result = run(path, every)
check(result.returncode == 0 and report(every) == expected, "every core: the same report")
for seed in (3, 7):
    shutil.rmtree(os.path.join(every, "plays", "cheap rope", f"seed-{seed}"))
result = run(path, every)
check("14 of 16 plays already done; 2 to play" in result.stdout,
      f"a sweep started again plays only what is missing: {result.stdout}")
check(report(every) == expected, "resumed: the same report")

if DASK:
    def free_port():
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            return s.getsockname()[1]

    port = free_port()
    address = f"tcp://127.0.0.1:{port}"
    logs = open(os.path.join(SCRATCH, "dask.log"), "w")
    scheduler = subprocess.Popen(["/usr/bin/dask-scheduler", "--host", "127.0.0.1", "--port",
                                  str(port), "--dashboard-address", ":0"], stdout=logs,
                                 stderr=logs)
    workers = [subprocess.Popen(["/usr/bin/dask-worker", address, "--nthreads", "1",
                                 "--nworkers", "1", "--no-dashboard"], stdout=logs, stderr=logs)
               for _ in range(2)]
    try:
        out = os.path.join(SCRATCH, "dask")
        sweeping = subprocess.Popen([AUTOPLAY, "sweep", path, "--out", out, "--scheduler",
                                     address], stdout=subprocess.PIPE, text=True)
        # One worker is killed once the first play is kept: its play in hand goes elsewhere.
        for line in sweeping.stdout:
            if line.startswith("played 1 of"):
                break
        workers[0].kill()
        rest = sweeping.communicate(timeout=900)[0]
        check(workers[0].wait() != 0, "dask: a worker was lost")
        check(sweeping.returncode == 0, f"dask: the sweep completes after a lost worker: {rest}")
        check(report(out) == expected, "dask: the same report")
    finally:
        for process in workers + [scheduler]:
            process.kill()
            process.wait()
        logs.close()

if failures:
    sys.exit(f"{len(failures)} checks failed")
print("all checks held")
