"""The gallery's files: the pictures squeezed into docs/screenshots/<size>/, the list of what
each shows (gallery.json, so a run of a few jobs keeps the others' captions) and the index
page (README.md) built from that list.
"""

import json
import os
import shutil
import subprocess

MANIFEST = "gallery.json"
INDEX = "README.md"
THUMB_WIDTH = 135  # a portrait picture's; a landscape one's is as wide as a portrait one is tall
THUMB_HEIGHT = 240


def squeeze(source, target):
    """A palette PNG through pngquant (a quarter of the size or less at no visible cost); the
    picture as it is where pngquant cannot keep the quality."""
    os.makedirs(os.path.dirname(target), exist_ok=True)
    done = subprocess.run(["pngquant", "--quality=70-95", "--speed=3", "--strip", "--force",
                           "--output", target, source], capture_output=True)
    if done.returncode != 0:
        shutil.copyfile(source, target)


def load_manifest(out):
    path = os.path.join(out, MANIFEST)
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return json.load(f)


def save_manifest(out, manifest):
    with open(os.path.join(out, MANIFEST), "w") as f:
        json.dump(manifest, f, indent=1, sort_keys=True)
        f.write("\n")


def remove(out, names, sizes):
    for size in sizes:
        for name in names:
            path = os.path.join(out, size, name + ".png")
            if os.path.exists(path):
                os.remove(path)


def remove_strays(out, manifest, sizes):
    """Pictures no job of the list took any more (a screen renamed or dropped)."""
    wanted = {name for job in manifest.values() for name, _ in job["shots"]}
    for size in sizes:
        folder = os.path.join(out, size)
        for file in os.listdir(folder) if os.path.isdir(folder) else ():
            if file.endswith(".png") and file[:-4] not in wanted:
                os.remove(os.path.join(folder, file))


def folder_size(out):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(out) for f in files)


def taken(out, size, name):
    return os.path.exists(os.path.join(out, size, name + ".png"))


def cell(out, size, name):
    path = "%s/%s.png" % (size, name)
    if not taken(out, size, name):
        return "—"
    width, height = (int(n) for n in size.split("x"))
    thumb = THUMB_WIDTH if height >= width else THUMB_HEIGHT
    return '<a href="%s"><img src="%s" width="%d" alt="%s at %s"></a>' % (path, path, thumb, name, size)


def write_index(out, manifest, sections, sizes):
    lines = ["# Screenshots", "",
             "Every screen of the game, taken by `scripts/screenshots`: the windowed game under Xvfb,",
             "driven through the automation driver (docs/automation.md) with fixed seeds, so a run on",
             "the same build gives the same pictures. Each picture opens at full size; the pictures are",
             "palette PNGs (pngquant).",
             "", "Regenerate all of them, or only some jobs:", "",
             "    scripts/screenshots", "    scripts/screenshots --only play menus", ""]
    by_section = {}
    for job_name, job in sorted(manifest.items()):
        by_section.setdefault(job["section"], []).append((job["order"], job_name, job))
    for section in sections:
        jobs = sorted(by_section.get(section, []))
        if not jobs:
            continue
        shots = [shot for _, _, job in jobs for shot in job["shots"]]
        columns = [size for size in sizes if any(taken(out, size, name) for name, _ in shots)]
        lines += ["## " + section, "", "| what it shows | " + " | ".join(columns) + " |",
                  "|---|" + "---|" * len(columns)]
        for name, caption in shots:
            cells = " | ".join(cell(out, size, name) for size in columns)
            lines.append("| **%s**: %s | %s |" % (name, caption.replace("|", "\\|"), cells))
        lines.append("")
    with open(os.path.join(out, INDEX), "w") as f:
        f.write("\n".join(lines))
