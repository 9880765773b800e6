"""Every map's first view in a window, as a camera would take it: the view from the start
point once the count is over loses no large area to white or to black (the share of burnt
out and crushed pixels in the world's band of the screen stays under a small bound)."""

import os
import shutil
import sys
import tempfile
import unittest

from e2e_support import binary, main
from test_window import Xvfb

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "screenshots"))

import exposure  # noqa: E402
import map_views  # noqa: E402


class MapLight(unittest.TestCase):
    def test_no_map_s_start_view_burns_out_or_goes_black(self):
        if not shutil.which("Xvfb"):
            self.skipTest("no Xvfb")
        if "ASAN_OPTIONS" in os.environ:
            self.skipTest("the windowed run is checked in the plain suite")
        out = tempfile.mkdtemp(prefix="hideseek-e2e-light-")
        try:
            with Xvfb() as x:
                env = dict(os.environ, DISPLAY=x.display, LIBGL_ALWAYS_SOFTWARE="1")
                for name in map_views.names():
                    with self.subTest(name):
                        path = os.path.join(out, name + ".png")
                        map_views.take_map(name, path, binary=binary(), env=env)
                        self.assertIsNone(exposure.problem(name, path))
        finally:
            shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    main()
