"""The generators' write loop: a run writes only what changed, a check writes nothing and
names every stale file with the command that brings it up to date."""

import contextlib
import io
import shutil
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "contentkit"))
import contentkit  # noqa: E402

FILES = {"UI/Card.template.json": contentkit.json_text({"name": "Card", "label": "Élan"}),
         "Sprites/Dot.png": contentkit.png(1, 1, [b"\x10\x20\x30\xff"])}
SCRIPT = os.path.join(contentkit.ROOT, "tools", "cards", "make_cards.py")


def run(root, check):
    out, err = io.StringIO(), io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        status = contentkit.sync(FILES, check, SCRIPT, root)
    return status, out.getvalue(), err.getvalue()


def disk(root):
    found = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, root)] = f.read()
    return found


class Sync(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)

    def test_a_run_writes_what_is_missing_then_nothing(self):
        status, out, _ = run(self.root, check=False)
        self.assertEqual(status, 0)
        self.assertEqual(out.count("wrote "), 2)
        self.assertEqual(disk(self.root), {k: v if isinstance(v, bytes) else v.encode() for k, v in FILES.items()})
        self.assertEqual(run(self.root, check=False), (0, "", ""))
        self.assertEqual(run(self.root, check=True), (0, "", ""))

    def test_a_check_names_each_stale_file_and_writes_nothing(self):
        run(self.root, check=False)
        card = os.path.join(self.root, "UI", "Card.template.json")
        stale = {  # what is on disk in place of the generator's card
            "missing": None,
            "edited by hand": b'{"name": "Card"}\n',
            "windows line endings": FILES["UI/Card.template.json"].replace("\n", "\r\n").encode(),
        }
        for case, body in stale.items():
            with self.subTest(case):
                if body is None:
                    os.remove(card)
                else:
                    with open(card, "wb") as f:
                        f.write(body)
                before = disk(self.root)
                status, out, err = run(self.root, check=True)
                self.assertEqual(status, 1)
                self.assertEqual(out, "")
                self.assertIn("Card.template.json (run python3 tools/cards/make_cards.py)", err)
                self.assertNotIn("Dot.png", err)
                self.assertEqual(disk(self.root), before)
                self.assertEqual(run(self.root, check=False)[0], 0)
                self.assertEqual(run(self.root, check=True)[0], 0)


if __name__ == "__main__":
    unittest.main()
