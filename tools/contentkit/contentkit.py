"""What the content generators share: the JSON and PNG they write, and the loop that puts
their files in place.

A generator builds all its files in memory, as {path under content/: text or bytes}, and
hands them to `sync`. Only a file whose bytes differ from the one on disk is written, so a
run over up-to-date content touches nothing; with --check nothing is written and every
stale file is named, which is how the tests hold the committed content to its generator.

    import contentkit
    def outputs(): return {"Skins/Skin0.template.json": contentkit.json_text(tree)}
    if __name__ == "__main__":
        sys.exit(contentkit.main(__doc__, outputs, __file__))

Python 3 standard library only.
"""

import argparse
import json
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")


def json_text(value):
    """A template, scene or asset as the generators write it: one member per line."""
    return json.dumps(value, indent=1, ensure_ascii=False) + "\n"


def png(width, height, rows, channels=4):
    """An 8-bit PNG from `rows`, top row first, each `width * channels` bytes (or ints):
    channels 3 is RGB, 4 is RGBA."""
    colour_type = {3: 2, 4: 6}[channels]
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def _encoded(body):
    return body if isinstance(body, bytes) else body.encode("utf-8")


def _on_disk(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def sync(files, check, script, root=CONTENT):
    """Writes each of `files` ({path under `root`: str or bytes}) whose bytes differ from the
    file on disk; with `check`, writes nothing and names them. `script` is the generator,
    named in the message that tells how to bring the files up to date. Returns the exit
    status: 1 when a check found a stale file, else 0."""
    stale = [rel for rel, body in files.items() if _on_disk(os.path.join(root, rel)) != _encoded(body)]
    shown = os.path.relpath(root, ROOT) if os.path.abspath(root).startswith(ROOT + os.sep) else root
    if check:
        command = "python3 " + os.path.relpath(os.path.abspath(script), ROOT)
        for rel in stale:
            print("out of date: %s (run %s)" % (os.path.join(shown, rel), command), file=sys.stderr)
        return 1 if stale else 0
    for rel in stale:
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(_encoded(files[rel]))
        print("wrote " + os.path.join(shown, rel))
    return 0


def arguments(doc):
    """The command line every generator takes (--check); a generator may add its own."""
    parser = argparse.ArgumentParser(description=doc.strip().split("\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    return parser


def main(doc, outputs, script):
    """The whole run of a generator that takes no option of its own."""
    args = arguments(doc).parse_args()
    return sync(outputs(), args.check, script)
