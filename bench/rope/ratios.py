#!/usr/bin/env python3
"""The rope step's figures from bench_rope's JSON output (--benchmark_format=json
--benchmark_out=FILE, with --benchmark_repetitions): for every size, the step with eight pins
and the awake chain with no colliders, each as a share of Box2D's rope of the same size, min over
min and median over median of the repetitions' CPU times."""
import json
import statistics
import sys


def times(path):
    runs = {}
    for bench in json.load(open(path))["benchmarks"]:
        if bench.get("run_type") == "iteration":
            runs.setdefault(bench["run_name"], []).append(bench["cpu_time"])
    return runs


def main(paths):
    for path in paths:
        runs = times(path)
        print(path)
        print("particles | 8 pins / b2Rope (min / median) | no pins / b2Rope | b2Rope µs")
        for size in (50, 100, 200, 400, 1000):
            box = runs.get(f"Box2DRope/{size}")
            if not box:
                continue
            shares = []
            for name in ("RopeEightPins", "RopeNoColliders"):
                ours = runs.get(f"{name}/{size}")
                shares.append(
                    f"{min(ours) / min(box):.3f} / "
                    f"{statistics.median(ours) / statistics.median(box):.3f}"
                    if ours else "-")
            print(f"{size} | {shares[0]} | {shares[1]} | "
                  f"{min(box):.2f} / {statistics.median(box):.2f}")


if __name__ == "__main__":
    main(sys.argv[1:])
