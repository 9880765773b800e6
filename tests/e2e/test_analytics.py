"""Session analytics as a player's run sends them: the bot wins a level with the game
pointed at the development receiver (tools/devserver), which gets one document for the
session; a run with the receiver down keeps its document, and the next run delivers it."""

import json
import os
import socket
import subprocess
import sys

from e2e_support import RUN_SECONDS, E2ETest, binary, content_args, main

DEVSERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "devserver", "devserver.py")


class Receiver:
    def __init__(self, out):
        self.out = out
        self.process = subprocess.Popen([sys.executable, DEVSERVER, "--port", "0", "--out", out],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.url = "http://127.0.0.1:%s/" % self.process.stdout.readline().strip().rsplit(":", 1)[1]

    def documents(self):
        if not os.path.exists(self.out):
            return []
        with open(self.out, encoding="utf-8") as lines:
            return [json.loads(line)["document"] for line in lines]

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()


def closed_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Analytics(E2ETest):
    def run_game(self, api_url, *args):
        run = subprocess.run([binary(), "--headless", "--data-dir", self.data_dir, "--seed", "5", "--ad-fill", "0",
                              "--api-url", api_url, *content_args(), *args], capture_output=True, text=True,
                             timeout=RUN_SECONDS)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])

    def receiver(self):
        server = Receiver(os.path.join(self.data_dir, "received.jsonl"))
        self.addCleanup(server.stop)
        return server

    def test_a_won_level_arrives_as_one_session_document(self):
        server = self.receiver()
        self.run_game(server.url, "--autoplay", "1")
        documents = server.documents()
        self.assertEqual(len(documents), 1)
        session = documents[0]["session"]
        self.assertEqual((session["nb_start"], session["nb_win"], session["nb_lose"]), (0, 1, 0))
        self.assertEqual([(g["level"], g["status"]) for g in session["games"]], [(1, "WIN")])
        self.assertGreater(session["games"][0]["playtime"], 3000, "the count alone takes 3 s")
        self.assertEqual(documents[0]["game_key"], "hideseek")
        self.assertTrue(session["is_first"])

    def test_a_session_sent_while_offline_arrives_on_the_next_start(self):
        self.run_game("http://127.0.0.1:%d/" % closed_port(), "--seconds", "2")
        server = self.receiver()
        self.run_game(server.url, "--seconds", "2")
        documents = server.documents()
        self.assertEqual(len(documents), 2, "the kept session, then this run's")
        self.assertTrue(documents[0]["session"]["is_first"])
        self.assertFalse(documents[1]["session"]["is_first"])
        self.assertNotEqual(documents[0]["session"]["key"], documents[1]["session"]["key"])


if __name__ == "__main__":
    main()
