#!/usr/bin/env python3
"""Pairs each case of our code with its plain-way twin in Google Benchmark JSON output and
prints one Markdown table: our time, the plain time, their ratio, and the counters.

Cases are named "<topic>/ours[/args]" and "<topic>/plain[/args]". With repetitions the
median is used. Usage: ratios.py result.json [more.json ...]
"""
import json
import re
import sys


def load(paths):
    """name -> benchmark entry (the median when the run had repetitions)."""
    cases = {}
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            name = re.sub(r"/(iterations|min_time|repeats):[^/]*", "", b.get("run_name", b["name"]))
            if b.get("run_type") == "aggregate":
                if b.get("aggregate_name") == "median":
                    cases[name] = b
            else:
                cases.setdefault(name, b)
    return cases


def fmt_time(value, unit):
    return f"{value:,.0f} {unit}" if value >= 100 else f"{value:.3g} {unit}"


def counters(b):
    skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
            "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
            "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "items_per_second"}
    return ", ".join(f"{k}={v:.4g}" for k, v in b.items() if k not in skip and isinstance(v, (int, float)))


def main(paths):
    cases = load(paths)
    rows = []
    for name, ours in cases.items():
        if "/ours" not in name:
            continue
        plain_name = name.replace("/ours", "/plain", 1)
        plain = cases.get(plain_name)
        if ours.get("error_occurred"):
            rows.append(f"| {name} | skipped: {ours.get('error_message', '')} | | | | |")
            continue
        if not plain or plain.get("error_occurred"):
            why = plain.get("error_message", "") if plain else "no plain case"
            rows.append(f"| {name} | {fmt_time(ours['real_time'], ours['time_unit'])} | skipped: {why} | | | |")
            continue
        # Both sides report in their own unit; compare in seconds.
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
        o = ours["real_time"] * scale[ours["time_unit"]]
        p = plain["real_time"] * scale[plain["time_unit"]]
        ratio = o / p if p > 0 else float("inf")
        oc = ours["cpu_time"] * scale[ours["time_unit"]]
        pc = plain["cpu_time"] * scale[plain["time_unit"]]
        cpu_ratio = oc / pc if pc > 0 else float("inf")
        rows.append(
            f"| {name.replace('/ours', '')} | {fmt_time(ours['real_time'], ours['time_unit'])} "
            f"| {fmt_time(plain['real_time'], plain['time_unit'])} | {ratio:.2f} | {cpu_ratio:.2f} "
            f"| ours: {counters(ours)}; plain: {counters(plain)} |")
    print("| case | ours (wall) | plain way (wall) | ours / plain (wall) | ours / plain (CPU) | counters |")
    print("|---|---|---|---|---|---|")
    print("\n".join(rows))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
