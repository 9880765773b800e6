"""The windowed game under Xvfb, as a player sees it: the home menu drawn over the map.

The picture is taken through the driver once the home menu is ready (its map in place and
the loading screen gone), on the driver's clock, so a slow software renderer on a busy
machine draws the same frame, only later. The plain windowed run, as a player starts it,
saves the picture its flags ask for and ends by itself, and fails when it cannot save it.
"""

import os
import select
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib

from e2e_support import ANSWER_SECONDS, E2ETest, binary, content_args, launch, main, wait_home_ready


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
    """An X server of its own, ready once it has written its display number (-displayfd)."""

    def __init__(self):
        self.proc, self.display = None, None

    def __enter__(self):
        if not shutil.which("Xvfb"):
            raise unittest.SkipTest("no Xvfb")
        if "ASAN_OPTIONS" in os.environ:
            # Mesa's software renderer reports leaks of its own under the sanitizers; the
            # plain suite checks the window.
            raise unittest.SkipTest("the windowed run is checked in the plain suite")
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "800x1400x24", "-nolisten",
                                      "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as ready:
            # The number comes once the server listens; an end of file means it stopped.
            while not number.endswith(b"\n") and select.select([ready], [], [], ANSWER_SECONDS)[0]:
                chunk = os.read(ready.fileno(), 16)
                if not chunk:
                    break
                number += chunk
        if not number.strip().isdigit():
            self.__exit__()
            raise AssertionError("Xvfb did not start")
        self.display = ":" + number.strip().decode()
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()

    def env(self):
        return dict(os.environ, DISPLAY=self.display, LIBGL_ALWAYS_SOFTWARE="1")


class Window(E2ETest):
    def setUp(self):
        super().setUp()
        self.x = Xvfb().__enter__()
        self.addCleanup(self.x.__exit__)

    def test_home_menu_over_the_map_in_a_window(self):
        shot = os.path.join(self.data_dir, "home.png")
        game = launch(self.data_dir, 5, headless=False, env=self.x.env(), extra_args=("--size", "540x1166"))
        self.addCleanup(game.close)
        wait_home_ready(game)
        game.screenshot(shot)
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

    def run_windowed(self, shot):
        return subprocess.run([binary(), "--data-dir", self.data_dir, "--seed", "5", "--size", "270x583",
                               "--screenshot", shot, "--screenshot-at", "0", "--quit-after", "0.5", *content_args()],
                              env=self.x.env(), capture_output=True, text=True, timeout=ANSWER_SECONDS)

    def test_a_windowed_run_saves_the_picture_it_is_asked_for_or_fails(self):
        shot = os.path.join(self.data_dir, "first.png")
        saved = self.run_windowed(shot)
        self.assertEqual(saved.returncode, 0, saved.stderr[-2000:])
        self.assertEqual(read_png(shot)[:2], (270, 583))

        unwritable = self.run_windowed(os.path.join(self.data_dir, "no", "such", "folder", "x.png"))
        self.assertEqual(unwritable.returncode, 1, "a picture that was not saved fails the run")
        self.assertEqual(unwritable.stderr.count("screenshot not saved"), 1, unwritable.stderr[-2000:])


if __name__ == "__main__":
    main()
