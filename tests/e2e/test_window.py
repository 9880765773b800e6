"""The windowed game under Xvfb, as a player starts it: the home menu is drawn over the map.

The home menu comes once the map is in place and the loading screen has faded out; the picture
is taken late enough for that on a loaded machine, whose software renderer draws slow frames.
"""

import os
import shutil
import struct
import subprocess
import tempfile
import time
import unittest
import zlib

from e2e_support import binary, content_args, main


def read_png(path):
    """RGBA rows of an 8-bit RGBA or RGB PNG, top row first."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "only 8-bit RGB or RGBA"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b, c = prev[x], prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, channels)])
        prev = line
    return width, height, rows


class Xvfb:
    def __init__(self):
        self.proc, self.display = None, None

    def __enter__(self):
        for n in range(150 + os.getpid() % 100, 600, 11):
            if os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
                continue
            self.proc = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "800x1400x24", "-nolisten", "tcp"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists("/tmp/.X11-unix/X%d" % n):
                    self.display = ":%d" % n
                    return self
                if self.proc.poll() is not None:
                    break
                time.sleep(0.05)
            self.proc.kill()
            self.proc.wait()
        raise unittest.SkipTest("Xvfb did not start")

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()


class Window(unittest.TestCase):
    def test_home_menu_over_the_map_in_a_window(self):
        if not shutil.which("Xvfb"):
            self.skipTest("no Xvfb")
        if "ASAN_OPTIONS" in os.environ:
            # Mesa's software renderer reports leaks of its own under the sanitizers; the
            # plain suite checks the window.
            self.skipTest("the windowed run is checked in the plain suite")
        data_dir = tempfile.mkdtemp(prefix="hideseek-e2e-window-")
        shot = os.path.join(data_dir, "home.png")
        try:
            with Xvfb() as x:
                env = dict(os.environ, DISPLAY=x.display, LIBGL_ALWAYS_SOFTWARE="1")
                run = subprocess.run([binary(), "--data-dir", data_dir, "--seed", "5", "--size", "540x1166",
                                      "--screenshot", shot, "--screenshot-at", "5", "--quit-after", "5.5",
                                      *content_args()], env=env, capture_output=True, text=True, timeout=90)
            self.assertEqual(run.returncode, 0, run.stderr[-2000:])
            width, height, rows = read_png(shot)
            self.assertEqual((width, height), (540, 1166))

            colours = {rows[y][x] for y in range(0, height, 37) for x in range(0, width, 29)}
            self.assertGreater(len(colours), 40, "a drawn frame, not a blank one")
            # The PLAY button: a wide orange pill in the lower middle of the screen.
            orange = [(x, y) for y in range(int(height * 0.55), int(height * 0.72), 4)
                      for x in range(int(width * 0.2), int(width * 0.8), 4)
                      if rows[y][x][0] > 200 and 100 < rows[y][x][1] < 180 and rows[y][x][2] < 90]
            self.assertGreater(len(orange), 400, "the PLAY button is where the home menu puts it")
            # The loading screen is gone: the map shows in the upper half.
            top = {rows[y][x] for y in range(0, int(height * 0.5), 13) for x in range(0, width, 13)}
            self.assertGreater(len(top), 20)
        finally:
            shutil.rmtree(data_dir, ignore_errors=True)


if __name__ == "__main__":
    main()
