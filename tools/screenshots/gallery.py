#!/usr/bin/env python3
"""Takes the screenshot gallery, docs/screenshots/, again: every screen of the game at two
phone sizes, with an index page saying what each picture shows.

    python3 tools/screenshots/gallery.py [--binary B] [--out DIR] [--workers N]
                                         [--sizes 540x960,1080x1920] [--only JOB ...] [--list]

Each job (gallery_screens.py) is a fresh windowed game on a data folder of its own, driven
through the automation driver; the jobs run side by side, each game in a virtual display
of its own (Xvfb), so a window never hides another's pixels. The pictures are squeezed with
pngquant into DIR/<size>/; DIR/gallery.json keeps what each shows and DIR/README.md is the
index. --only runs a few jobs and keeps the others' pictures. Exits 1 when a job failed
(its error is printed; the pictures it took before are kept).
"""

import argparse
import concurrent.futures
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gallery_index  # noqa: E402
import gallery_screens  # noqa: E402
from shots import REPO, XVFB_SCREEN, default_binary, fresh_game  # noqa: E402

SIZES = ("540x960", "1080x1920")
# Every folder the gallery writes: the phone sizes and those of jobs with sizes of their own.
ALL_SIZES = SIZES + tuple(size for job in gallery_screens.jobs() for size in job.sizes if size not in SIZES)


class Display:
    """A virtual X display of its own; -displayfd has Xvfb pick a free number itself, so
    parallel starts never race for one."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", XVFB_SCREEN,
                                         "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number)

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def run_job(job, size, binary, staging, displays):
    """One job at one size; answers the shots it took and its error (None when it went through)."""
    shots = []

    def shot(game, name, caption):
        path = os.path.join(staging, size, name + ".png")
        game.screenshot(path)
        shots.append([name, caption])
        return path

    display = displays.get()
    started = time.monotonic()
    try:
        width, height = (int(n) for n in size.split("x"))
        with fresh_game(level=job.level, size=(width, height), seed=job.seed, binary=binary, args=job.args,
                        env=display.env) as game:
            job.take(game, shot)
        error = None
    except Exception:  # one job's trouble should not cost the others their pictures
        error = traceback.format_exc()
    finally:
        displays.put(display)
    print("%-14s %-9s %3d pictures in %5.1f s%s" % (job.name, size, len(shots), time.monotonic() - started,
                                                    "  FAILED" if error else ""), flush=True)
    return shots, error


def run_all(jobs, sizes, binary, workers, staging):
    """Runs every job at every size; answers {job name: shots} of the jobs that went
    through and the errors of the others."""
    tasks = [(job, size) for job in jobs for size in (job.sizes or sizes)]
    for _, size in tasks:
        os.makedirs(os.path.join(staging, size), exist_ok=True)
    displays = queue.Queue()
    started = [Display() for _ in range(workers)]
    for display in started:
        displays.put(display)
    taken, errors = {}, []
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=workers)
    try:
        futures = {pool.submit(run_job, job, size, binary, staging, displays): (job, size) for job, size in tasks}
        for future in concurrent.futures.as_completed(futures):
            job, size = futures[future]
            shots, error = future.result()
            if error:
                errors.append((job.name, "%s at %s:\n%s" % (job.name, size, error)))
            names = taken.setdefault(job.name, [])
            names += [s for s in shots if s not in names]
    finally:
        # On an interrupt too: the games lose their displays and end, and so do their jobs.
        pool.shutdown(wait=False, cancel_futures=True)
        for display in started:
            display.close()
        pool.shutdown(wait=True)
    return taken, errors


def keep(out, staging, jobs, taken, errors, workers):
    """Squeezes the new pictures into `out` and brings the list and the index up to date."""
    os.makedirs(out, exist_ok=True)
    manifest = gallery_index.load_manifest(out)
    order = {job.name: i for i, job in enumerate(gallery_screens.jobs())}
    failed = {name for name, _ in errors}
    for job in jobs:
        if job.name in taken:
            shots = taken[job.name]
            before = manifest.get(job.name, {}).get("shots", [])
            if job.name in failed:  # what it could not take again stays as it was
                shots += [s for s in before if s not in shots]
            else:  # a job taken again whole replaces its pictures (one it no longer takes at a size goes)
                gallery_index.remove(out, [name for name, _ in before], ALL_SIZES)
            manifest[job.name] = {"section": job.section, "order": order[job.name], "shots": shots}
    manifest = {name: dict(job, order=order[name]) for name, job in manifest.items() if name in order}
    pictures = [(os.path.join(staging, size, file), os.path.join(out, size, file))
                for size in os.listdir(staging) for file in sorted(os.listdir(os.path.join(staging, size)))]
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        list(pool.map(lambda pair: gallery_index.squeeze(*pair), pictures))
    gallery_index.save_manifest(out, manifest)
    gallery_index.remove_strays(out, manifest, ALL_SIZES)
    gallery_index.write_index(out, manifest, gallery_screens.SECTIONS, ALL_SIZES)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=None, help="the game (default: the first build under build/)")
    parser.add_argument("--out", default=os.path.join(REPO, "docs", "screenshots"))
    parser.add_argument("--workers", type=int, default=min(6, os.cpu_count() or 2),
                        help="games side by side (default: up to 6)")
    parser.add_argument("--sizes", default=",".join(SIZES), help="phone sizes WxH, comma-separated")
    parser.add_argument("--only", nargs="+", default=None, metavar="JOB", help="only these jobs (see --list)")
    parser.add_argument("--list", action="store_true", help="list the jobs and what they show, then exit")
    args = parser.parse_args()

    jobs = gallery_screens.jobs()
    if args.list:
        for job in jobs:
            print("%-14s %s" % (job.name, job.section))
        return 0
    if args.only:
        unknown = sorted(set(args.only) - {job.name for job in jobs})
        if unknown:
            parser.error("no such job: %s (see --list)" % ", ".join(unknown))
        jobs = [job for job in jobs if job.name in args.only]
    sizes = [s.strip() for s in args.sizes.split(",") if s.strip()]
    for size in sizes:
        if len(size.split("x")) != 2 or not all(n.isdigit() for n in size.split("x")):
            parser.error("--sizes: expected WxH such as 540x960, got %r" % size)
    for tool in ("Xvfb", "pngquant"):
        if not shutil.which(tool):
            print("gallery: %s is missing: run scripts/setup" % tool, file=sys.stderr)
            return 1

    binary = os.path.abspath(args.binary) if args.binary else default_binary()
    out = os.path.abspath(args.out)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="hideseek-gallery-") as staging:
        taken, errors = run_all(jobs, sizes, binary, max(1, args.workers), staging)
        keep(out, staging, jobs, taken, errors, max(1, args.workers))
        pictures = sum(len(os.listdir(os.path.join(staging, size))) for size in os.listdir(staging))
    print("gallery: %d pictures taken into %s, %.1f MB, in %.0f s with %d games side by side"
          % (pictures, os.path.relpath(out, REPO), gallery_index.folder_size(out) / 1e6,
             time.monotonic() - started, args.workers))
    for _, error in errors:
        print("gallery: failed: " + error, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
