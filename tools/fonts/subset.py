#!/usr/bin/env python3
"""Makes the game's fonts: Debian's Noto families cut down to the characters the game shows.

Every font keeps what the translations (content/I18n, content/I18nBase) use of its script,
plus printable Latin and the characters of the scenes' own texts (numbers, versions, marks). The
CJK faces are cut per language: the Japanese face gets the Japanese texts' characters, and
so on, so each language draws its own forms of the shared ideographs.

    subset.py --content content --out build/fonts

The build runs it only when a translation or this script changes."""
import argparse
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

NOTO = "/usr/share/fonts/truetype/noto"
NOTO_CJK = "/usr/share/fonts/opentype/noto"
CJK_FACES = {"JP": 0, "KR": 1, "SC": 2}  # face numbers in NotoSansCJK-*.ttc
WEIGHTS = ("Regular", "Bold")

# Output name -> (source file, face number, the languages whose characters it keeps; None: all).
def sources(weight):
    yield f"NotoSans-{weight}", os.path.join(NOTO, f"NotoSans-{weight}.ttf"), 0, None
    for script in ("Arabic", "Hebrew", "Thai"):
        yield f"NotoSans{script}-{weight}", os.path.join(NOTO, f"NotoSans{script}-{weight}.ttf"), 0, None
    for region, face in CJK_FACES.items():
        lang = {"JP": "JA", "KR": "KO", "SC": "ZH"}[region]
        yield f"NotoSans{region}-{weight}", os.path.join(NOTO_CJK, f"NotoSansCJK-{weight}.ttc"), face, {lang}

# Shown without translation: digits, versions, language codes, punctuation of the scenes.
ALWAYS = {chr(c) for c in range(0x20, 0x7F)} | {"\u00a0", "\u2026", "\u00d7", "\u2022"}

def characters(content):
    """The characters of each language's texts, by language code."""
    by_language = {}
    for folder in ("I18n", "I18nBase"):
        path = os.path.join(content, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if not name.endswith(".json"):
                continue
            with open(os.path.join(path, name), encoding="utf-8") as f:
                table = json.load(f)
            chars = by_language.setdefault(name[:-5], set())
            for text in table.values():
                if isinstance(text, str):
                    chars.update(text)
    return by_language

def scene_texts(content):
    """Characters of the texts the scenes and templates show as they stand (a play mark on
    the ad badge, a version line): every font keeps those it has."""
    chars = set()
    def walk(node):
        if isinstance(node, dict):
            for key, value in node.items():
                if key == "text" and isinstance(value, str):
                    chars.update(value)
                else:
                    walk(value)
        elif isinstance(node, list):
            for item in node:
                walk(item)
    for folder, _, files in os.walk(content):
        if os.path.basename(folder) in ("I18n", "I18nBase"):
            continue
        for name in files:
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    walk(json.load(f))
    return chars

def cut(source, face, text, out):
    font = TTFont(source, fontNumber=face, lazy=False)
    cmap = font.getBestCmap()
    wanted = sorted(ord(c) for c in text if ord(c) in cmap)
    options = subset.Options()
    options.layout_features = ["*"]  # joining, marks, ligatures, locl: shaping needs them all
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False  # drawn at many sizes from one outline; hints only add bytes
    options.desubroutinize = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    font.flavor = None
    # TrueType outlines keep the .ttf name; CFF ones (the CJK faces) are OpenType proper.
    ext = ".ttf" if "glyf" in font else ".otf"
    font.save(out + ext)
    return len(wanted), out + ext

def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--stamp", help="a file touched when every font is written")
    args = parser.parse_args()
    by_language = characters(args.content)
    shown = ALWAYS | scene_texts(args.content)
    everything = shown.union(*by_language.values())
    os.makedirs(args.out, exist_ok=True)
    total = 0
    for weight in WEIGHTS:
        primary = None  # the Latin face: what it has, the fallbacks need not keep
        for name, source, face, languages in sources(weight):
            if not os.path.exists(source):
                sys.exit(f"subset.py: {source} is missing (scripts/setup installs the Noto fonts)")
            if primary is None:
                text = everything
                primary = set(TTFont(source, fontNumber=face, lazy=True).getBestCmap())
            else:
                own = everything if languages is None else set().union(*(by_language.get(l, set()) for l in languages))
                text = own | {c for c in shown if ord(c) not in primary} | {" ", "\u00a0"}
            count, written = cut(source, face, text, os.path.join(args.out, name))
            total += os.path.getsize(written)
            print(f"{os.path.basename(written)}: {count} characters, {os.path.getsize(written)} bytes")
    print(f"fonts: {total} bytes")
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{total}\n")

if __name__ == "__main__":
    main()
