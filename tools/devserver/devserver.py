#!/usr/bin/env python3
"""A development receiver for the games API: listens on loopback, stores every session
document it receives as one JSON line, and answers GETs. Python standard library only.

    python3 tools/devserver/devserver.py --port 8765 --out /tmp/sessions.jsonl
    build/ci/hideseek --api-url http://127.0.0.1:8765/

It can be told to misbehave, from the command line or while it runs (POST /control with
{"mode": ...}): "ok" answers, "fail" answers 503, "hang" reads the request and never
answers, "refuse" closes every connection at once without an answer, "trickle" answers one
byte every --trickle-delay seconds. With --tls CERT KEY it speaks HTTPS. A session document
without a session key is answered 400 and not stored, as the games API would.

Each stored line is {"path", "query", "document"} (the document parsed, or the raw text
under "body" when it is not JSON). GET /received answers every stored line as a JSON array.
Delivery is at least once (a game that quits before the answer sends the document again at
its next start), so a document whose session.key was received already is answered 200 and
not stored again; GET /stats answers {"received": N, "duplicates": N} (the duplicates
dropped). With --out, the keys already in the file count as received.
`--port 0` picks a free port; the port is printed on the first line of standard output as
"listening on 127.0.0.1:PORT".
"""

import argparse
import json
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MODES = ("ok", "fail", "hang", "refuse", "trickle")


class Receiver:
    def __init__(self, out_path, mode, trickle_delay):
        self.out_path = out_path
        self.mode = mode
        self.trickle_delay = trickle_delay
        self.lock = threading.Lock()
        self.received = []
        self.gets = []
        self.keys = set()
        self.duplicates = 0
        if out_path:
            try:
                with open(out_path, encoding="utf-8") as lines:
                    for text in lines:
                        key = session_key(json.loads(text))
                        if key is not None:
                            self.keys.add(key)
            except (OSError, ValueError):
                pass

    def store(self, line):
        """Stores `line` unless its session was received already; False for a duplicate."""
        key = session_key(line)
        with self.lock:
            if key is not None and key in self.keys:
                self.duplicates += 1
                return False
            if key is not None:
                self.keys.add(key)
            self.received.append(line)
            if self.out_path:
                with open(self.out_path, "a", encoding="utf-8") as out:
                    out.write(json.dumps(line, ensure_ascii=False) + "\n")
        return True


def session_key(line):
    """The session key of a stored line, or None when it carries none."""
    document = line.get("document")
    session = document.get("session") if isinstance(document, dict) else None
    key = session.get("key") if isinstance(session, dict) else None
    return key if isinstance(key, str) else None


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "hideseek-devserver"

    def log_message(self, fmt, *args):
        sys.stderr.write("devserver: " + fmt % args + "\n")

    @property
    def receiver(self):
        return self.server.receiver

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def answer(self, status, payload):
        body = json.dumps(payload).encode("utf-8")
        mode = self.receiver.mode
        if mode == "hang":
            time.sleep(3600)
            return
        if mode == "fail" and status == 200:
            status, body = 503, b'{"error":"told to fail"}'
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if mode == "trickle":
            for i in range(len(body)):
                self.wfile.write(body[i:i + 1])
                self.wfile.flush()
                time.sleep(self.receiver.trickle_delay)
        else:
            self.wfile.write(body)

    def refused(self):
        if self.receiver.mode != "refuse":
            return False
        self.close_connection = True
        self.connection.close()
        return True

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        body = self.read_body()
        if url.path == "/control":
            mode = json.loads(body or b"{}").get("mode")
            if mode not in MODES:
                self.send_error(400, "mode is one of " + ", ".join(MODES))
                return
            self.receiver.mode = mode
            self.send_response(200)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if self.refused():
            return
        line = {"path": url.path, "query": url.query}
        try:
            line["document"] = json.loads(body.decode("utf-8"))
        except (UnicodeDecodeError, json.JSONDecodeError):
            line["body"] = body.decode("utf-8", "replace")
        if url.path.endswith("/analytics/session") and session_key(line) is None:
            # As the games API would: a session document must carry its key.
            self.answer(400, {"error": "not a session document"})
            return
        if self.receiver.mode in ("ok", "trickle"):
            self.receiver.store(line)
        self.answer(200, {"ok": True})

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path in ("/received", "/stats"):
            with self.receiver.lock:
                if url.path == "/received":
                    payload = list(self.receiver.received)
                else:
                    payload = {"received": len(self.receiver.keys), "duplicates": self.receiver.duplicates}
            self.send_response(200)
            body = json.dumps(payload).encode("utf-8")
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if self.refused():
            return
        # The query's pairs as the server decodes them, so a caller can check they arrived.
        pairs = urllib.parse.parse_qsl(url.query, keep_blank_values=True)
        with self.receiver.lock:
            self.receiver.gets.append({"path": url.path, "query": pairs})
        self.answer(200, {"path": url.path, "query": pairs})


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=8765, help="port on 127.0.0.1 (0: a free one)")
    parser.add_argument("--out", help="file the received documents are appended to, one JSON line each")
    parser.add_argument("--mode", choices=MODES, default="ok")
    parser.add_argument("--trickle-delay", type=float, default=0.5, help="seconds between bytes in trickle mode")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"), help="speak HTTPS with this certificate")
    args = parser.parse_args(argv)

    server = Server(("127.0.0.1", args.port), Handler)
    server.receiver = Receiver(args.out, args.mode, args.trickle_delay)
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls[0], args.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("listening on 127.0.0.1:%d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
