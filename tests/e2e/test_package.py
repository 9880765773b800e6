"""The packages a player installs: CPack makes the .deb and the .tar.gz from the build tree,
each is unpacked into a scratch root (the .deb as dpkg would lay it under /, the tarball
under a temporary prefix), and the installed game runs headless from there, reading its
content from its own prefix and storing progress under $XDG_DATA_HOME. lintian, where it
is installed, finds no error in the .deb.

    python3 test_package.py path/to/build-tree
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

BUILD = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else os.path.join(os.getcwd(), "build", "ci")
APP_ID = "io.hideseek.hideseek"


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=240, **kwargs)


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="hideseek-package-")
        # A cleanup, not tearDownClass: that one is skipped when cpack fails here.
        cls.addClassCleanup(shutil.rmtree, cls.scratch, ignore_errors=True)
        made = run(["cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B",
                    os.path.join(cls.scratch, "out")], cwd=BUILD)
        if made.returncode != 0:
            raise AssertionError("cpack failed:\n" + made.stdout + made.stderr)
        cls.deb = glob.glob(os.path.join(cls.scratch, "out", "*.deb"))
        cls.tarball = glob.glob(os.path.join(cls.scratch, "out", "*.tar.gz"))

    def play_installed(self, prefix, program="bin"):
        """Runs <prefix>/<program>/hideseek headless for a few seconds, away from the source tree."""
        game = os.path.join(prefix, program, "hideseek")
        self.assertTrue(os.access(game, os.X_OK), game)
        home = tempfile.mkdtemp(dir=self.scratch)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(home, "xdg"), HOME=home)
        env.pop("HIDESEEK_CONTENT_DIR", None)
        helped = run([game, "--help"], cwd=home, env=env)
        content = os.path.join(os.path.realpath(prefix), "share", "hideseek", "content")
        self.assertIn(content, helped.stdout, "the installed game should read its own content")
        played = run([game, "--headless", "--seconds", "3", "--seed", "5"], cwd=home, env=env)
        self.assertEqual(played.returncode, 0, played.stdout + played.stderr)
        for problem in ("cannot read", "not found", "failed to load", "Couldn't find"):
            self.assertNotIn(problem, played.stderr)
        self.assertTrue(os.path.exists(os.path.join(home, "xdg", "hideseek", "prefs.sqlite")),
                        "progress is stored under $XDG_DATA_HOME")
        # Without its content the game says where it looked, its own prefix, and stops
        # there rather than fall back on the tree it was built in.
        os.rename(content, content + ".away")
        try:
            lost = run([game, "--headless", "--seconds", "1"], cwd=home, env=env)
        finally:
            os.rename(content + ".away", content)
        self.assertEqual(lost.returncode, 2, lost.stderr)
        self.assertIn(content, lost.stderr)
        share = os.path.join(prefix, "share")
        for path in ("applications/%s.desktop" % APP_ID, "metainfo/%s.metainfo.xml" % APP_ID,
                     "icons/hicolor/256x256/apps/%s.png" % APP_ID, "hideseek/content/Fonts/NotoSans-Bold.ttf",
                     "hideseek/content/I18n/JA.json", "doc/hideseek/copyright", "doc/hideseek/changelog.gz",
                     "man/man6/hideseek.6.gz"):
            self.assertTrue(os.path.exists(os.path.join(share, path)), path)
        if shutil.which("desktop-file-validate"):
            checked = run(["desktop-file-validate", os.path.join(share, "applications", APP_ID + ".desktop")])
            self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        if shutil.which("appstreamcli"):
            checked = run(["appstreamcli", "validate", "--no-net", "--pedantic",
                           os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")])
            self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
            # A pedantic note still passes; say each one here.
            self.assertNotRegex(checked.stdout, re.compile(r"^[EWIP]: ", re.M))

    def test_the_deb_installs_and_runs(self):
        self.assertEqual(len(self.deb), 1, os.listdir(os.path.join(self.scratch, "out")))
        info = run(["dpkg-deb", "--field", self.deb[0], "Package", "Depends"])
        self.assertIn("hideseek", info.stdout)
        self.assertIn("libthai", info.stdout)  # the Thai line breaker and its dictionary
        root = os.path.join(self.scratch, "root")
        unpacked = run(["dpkg-deb", "-x", self.deb[0], root])
        self.assertEqual(unpacked.returncode, 0, unpacked.stderr)
        # Debian keeps games in /usr/games; the content is still ../share from there.
        self.play_installed(os.path.join(root, "usr"), program="games")

    def test_lintian_finds_no_error_in_the_deb(self):
        if not shutil.which("lintian"):
            self.skipTest("no lintian (scripts/setup installs it)")
        checked = run(["lintian", "--no-cfg", "--fail-on", "error", self.deb[0]])
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

    def test_both_packages_name_the_architecture_alike(self):
        arch = run(["dpkg-deb", "--field", self.deb[0], "Architecture"]).stdout.strip()
        self.assertTrue(arch)
        self.assertTrue(os.path.basename(self.deb[0]).endswith("_%s.deb" % arch), self.deb)
        self.assertTrue(os.path.basename(self.tarball[0]).endswith("-%s.tar.gz" % arch), self.tarball)

    def test_the_tarball_runs_under_any_prefix(self):
        self.assertEqual(len(self.tarball), 1)
        prefix = os.path.join(self.scratch, "opt")
        with tarfile.open(self.tarball[0]) as tar:
            try:
                tar.extractall(prefix, filter="data")
            except TypeError:  # a Python without extraction filters
                tar.extractall(prefix)
        (top,) = os.listdir(prefix)
        self.play_installed(os.path.join(prefix, top))


if __name__ == "__main__":
    unittest.main()
