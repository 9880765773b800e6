"""Client of the game's automation driver, for tests and tools (standard library only).

Starts the game headless with --automation, sends one JSON command per line and reads one
JSON answer per line (docs/automation.md lists the commands):

    with HideSeek(data_dir=tmp, seed=7) as game:
        game.advance(seconds=1)
        game.wait_for(active="Canvas/MenuHome", timeout=5)
        game.press("Canvas/MenuHome/bPlay")
        print(game.call("state"))

`call` raises DriverError when the answer is {"ok": false}; `send` returns any answer as
it is. `kill()` ends the process with SIGKILL, for tests of what survives a crash.
"""

import json
import os
import selectors
import signal
import subprocess
import sys
import time

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


class DriverError(RuntimeError):
    """The game answered {"ok": false, ...}, died or stopped answering."""

    def __init__(self, message, answer=None):
        super().__init__(message)
        self.answer = answer


def default_binary():
    """$HIDESEEK_BIN, else the first build of the game found under build/."""
    if os.environ.get("HIDESEEK_BIN"):
        return os.environ["HIDESEEK_BIN"]
    for preset in ("ci", "debug", "release", "asan"):
        path = os.path.join(REPO, "build", preset, "hideseek")
        if os.access(path, os.X_OK):
            return path
    raise DriverError("no hideseek binary: build it or set HIDESEEK_BIN")


class HideSeek:
    def __init__(self, data_dir, seed=1, binary=None, args=(), answer_timeout=60.0, stderr_path=None, headless=True,
                 env=None):
        """Starts the game. `answer_timeout` is how long (real seconds) one answer may take;
        the game's stderr (its log) goes to `stderr_path`, or to data_dir/stderr.log. With
        headless False it opens its window (for screenshots; a display must be there, in
        `env` when given, else in this process's environment)."""
        os.makedirs(data_dir, exist_ok=True)
        self.data_dir = data_dir
        self.answer_timeout = answer_timeout
        self.stderr_path = stderr_path or os.path.join(data_dir, "stderr.log")
        self.command = [binary or default_binary(), "--automation", *(["--headless"] if headless else []),
                        "--data-dir", data_dir, "--seed", str(seed), *args]
        self._stderr = open(self.stderr_path, "ab")
        self.process = subprocess.Popen(self.command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self._stderr, bufsize=0, env=env)
        self._buffer = b""
        self._selector = selectors.DefaultSelector()
        self._selector.register(self.process.stdout, selectors.EVENT_READ)
        self.stray_lines = []  # lines on stdout that were not answers (should stay empty)

    # --- protocol -----------------------------------------------------------------------

    def send(self, cmd, **args):
        """Sends one command and returns its answer (a dict), whatever it says."""
        return self.send_raw(json.dumps({"cmd": cmd, **args}))

    def send_raw(self, line):
        """Sends one line as it is (for tests of malformed input) and returns the answer."""
        if self.process.poll() is not None:
            raise DriverError(f"the game has exited with code {self.process.returncode}")
        try:
            self.process.stdin.write(line.encode() + b"\n")
            self.process.stdin.flush()
        except BrokenPipeError as e:
            raise DriverError("the game closed its input") from e
        return self._read_answer()

    def call(self, cmd, **args):
        """Sends one command; raises DriverError unless the answer is ok."""
        answer = self.send(cmd, **args)
        if not answer.get("ok"):
            raise DriverError(f"{cmd}: {answer.get('error')}", answer)
        return answer

    def _read_answer(self):
        deadline = time.monotonic() + self.answer_timeout
        while True:
            line = self._read_line(deadline)
            text = line.decode(errors="replace").strip()
            if not text:
                continue
            try:
                answer = json.loads(text)
            except ValueError:
                answer = None
            if isinstance(answer, dict) and "ok" in answer:
                return answer
            # Something else wrote to stdout; keep it for the test to look at.
            self.stray_lines.append(text)
            print(f"hideseek stdout (not an answer): {text}", file=sys.stderr)

    def _read_line(self, deadline):
        while b"\n" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise DriverError(f"no answer within {self.answer_timeout} s")
            if not self._selector.select(timeout=left):
                continue
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                code = self.process.wait(timeout=10)
                raise DriverError(f"the game exited (code {code}) before answering; its log: {self.stderr_path}")
            self._buffer += chunk
        line, _, self._buffer = self._buffer.partition(b"\n")
        return line

    # --- commands -----------------------------------------------------------------------

    def advance(self, seconds=None, frames=None):
        return self.call("advance", **({"frames": frames} if frames is not None else {"seconds": seconds}))

    def wait_for(self, timeout=10, **condition):
        return self.call("wait_for", timeout=timeout, **condition)

    def tap(self, x, y):
        return self.call("tap", x=x, y=y)

    def drag(self, x0, y0, x1, y1, seconds=0.25, hold=0):
        return self.call("drag", x0=x0, y0=y0, x1=x1, y1=y1, seconds=seconds, hold=hold)

    def press(self, path):
        return self.call("press", path=path)

    def find(self, include_inactive=False, **selector):
        return self.call("find", includeInactive=include_inactive, **selector)["objects"]

    def get(self, component=None, field=None, **target):
        args = dict(target)
        if component is not None:
            args["component"] = component
        if field is not None:
            args["field"] = field
        return self.call("get", **args)

    def screen_point(self, **target):
        return self.call("screen_point", **target)

    def log(self, since=0):
        return self.call("log", since=since)

    def screenshot(self, path):
        return self.call("screenshot", path=path)

    # --- ending -------------------------------------------------------------------------

    def quit(self, timeout=30):
        """Asks the game to quit and waits for it; returns its exit code."""
        if self.process.poll() is None:
            self.call("quit")
            self.process.stdin.close()
        return self.process.wait(timeout=timeout)

    def kill(self):
        """Ends the game at once with SIGKILL, as a crash would; returns its exit code."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        return self.process.wait(timeout=30)

    def close(self):
        try:
            if self.process.poll() is None:
                try:
                    self.quit()
                except (DriverError, subprocess.TimeoutExpired, OSError):
                    self.kill()
        finally:
            self._selector.close()
            for pipe in (self.process.stdin, self.process.stdout):
                if pipe and not pipe.closed:
                    pipe.close()
            self._stderr.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False
