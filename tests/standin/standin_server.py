#!/usr/bin/env python3
"""Stand-in web server for the tests: serves fixture files and misbehaves on request.

Listens on 127.0.0.1 with a port the system chooses and writes that port to --port-file (and
prints "PORT <n>"). Every request is appended to --log as
"METHOD<TAB>TARGET<TAB>USER-AGENT<TAB>IF-MODIFIED-SINCE<TAB>ACCEPT-ENCODING".

Fixture files come from --root: "/a/b?x=1" is served from "<root>/a/b?x=1" when such a file
exists, else from "<root>/a/b" ("index.html" for a folder). A file "<name>.headers" beside a
fixture holds extra response headers, one "Name: value" a line (e.g. a Content-Type with a
charset). Two sidecar lines are instructions, not headers: "X-Standin-Status: C" answers
status C, and "X-Standin-Gzip: 1" sends the body gzip-encoded to a client that accepts it. A
fixture whose Last-Modified equals the request's If-Modified-Since is answered 304. With
"X-Standin-Dates: 1" a fixture is a template for answers about the days asked for: "@KEY+N@"
becomes the date N days after the date in query value KEY ("today" when the query has none:
the server's local date), and "@offset@" the UTC offset in seconds of the query's "timezone" at
its "start_date". With "X-Standin-Stall-After: K" only the first K bytes of the fixture are sent
(with the whole Content-Length), then nothing more until the server stops.

Behaviours, under /_standin/:
  bytes?size=N[&type=T]        N bytes with Content-Length
  status?code=C                answers status C
  nolength?size=N              N bytes, no Content-Length, connection closed at the end
  chunked?size=N&chunk=M       N bytes in chunks of M
  drip?size=N[&interval=S]     Content-Length N, one byte every S seconds (default 1)
  stall?size=N&after=K         Content-Length N, K bytes, then nothing
  huge[?chunk=M]               a chunked body without end
  redirect?to=URL[&code=C]     redirects to URL (any scheme)
  gzip?size=N                  N bytes gzip-encoded for a client that accepts it
  requests                     the request log as text (not itself logged)
"""

import argparse
import datetime
import gzip
import mimetypes
import os
import re
import sys
import threading
import time
import urllib.parse
import zoneinfo
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PATTERN = bytes(range(ord("a"), ord("z") + 1)) * 2521  # 65546 bytes of letters


def body_bytes(size):
    out = bytearray()
    while len(out) < size:
        out += PATTERN[: size - len(out)]
    return bytes(out)


def fill_dates(data, target):
    """The date tokens of a template fixture, filled in for the request (see the docstring)."""
    query = dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(target).query))

    def base(key):
        try:
            return datetime.date.fromisoformat(query[key])
        except (KeyError, ValueError):
            return datetime.date.today()

    def replace(match):
        key = match.group(1).decode()
        if key == "offset":
            try:
                zone = zoneinfo.ZoneInfo(query.get("timezone", "UTC"))
            except (ValueError, zoneinfo.ZoneInfoNotFoundError):
                zone = datetime.timezone.utc
            start = datetime.datetime.combine(base("start_date"), datetime.time(), zone)
            return b"%d" % int(start.utcoffset().total_seconds())
        day = base(key) + datetime.timedelta(days=int(match.group(2) or b"0"))
        return day.isoformat().encode()

    return re.sub(rb"@([a-z_]+)([+-]\d+)?@", replace, data)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "StandIn/1.0"

    def log_message(self, fmt, *args):  # keep the test output quiet
        pass

    def record(self):
        def header(name):
            return (self.headers.get(name) or "").replace("\t", " ")

        line = "%s\t%s\t%s\t%s\t%s\n" % (self.command, self.path, header("User-Agent"),
                                          header("If-Modified-Since"), header("Accept-Encoding"))
        with self.server.log_lock:
            with open(self.server.log_path, "a", encoding="utf-8", errors="replace") as log:
                log.write(line)

    def send_simple(self, code, body, content_type="text/plain", extra=None):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in (extra or []):
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        parsed = urllib.parse.urlsplit(self.path)
        if parsed.path == "/_standin/requests":
            with self.server.log_lock:
                try:
                    with open(self.server.log_path, "rb") as log:
                        data = log.read()
                except OSError:
                    data = b""
            self.send_simple(200, data)
            return
        self.record()
        query = dict(urllib.parse.parse_qsl(parsed.query, keep_blank_values=True))
        try:
            if parsed.path.startswith("/_standin/"):
                self.behave(parsed.path[len("/_standin/"):], query)
            else:
                self.serve_file(parsed)
        except (BrokenPipeError, ConnectionResetError, ConnectionAbortedError):
            self.close_connection = True

    def behave(self, name, query):
        size = int(query.get("size", "0") or 0)
        if name == "bytes":
            self.send_simple(200, body_bytes(size), query.get("type", "application/octet-stream"))
        elif name == "status":
            code = int(query.get("code", "500"))
            self.send_simple(code, ("status %d" % code).encode())
        elif name == "nolength":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body_bytes(size))
            self.close_connection = True
        elif name == "chunked" or name == "huge":
            chunk = max(1, int(query.get("chunk", "4096")))
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            block = body_bytes(chunk)
            left = size
            while name == "huge" or left > 0:
                piece = block if name == "huge" else block[: min(chunk, left)]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                left -= len(piece)
            self.wfile.write(b"0\r\n\r\n")
        elif name == "drip":
            interval = float(query.get("interval", "1"))
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            for byte in body_bytes(size):
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(interval)
        elif name == "stall":
            after = int(query.get("after", "0"))
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            self.wfile.write(body_bytes(min(after, size)))
            self.wfile.flush()
            deadline = time.time() + 600
            while time.time() < deadline and not self.server.stopping:
                time.sleep(0.2)
            self.close_connection = True
        elif name == "gzip":
            body, extra = self.maybe_gzip(body_bytes(size), True)
            self.send_simple(200, body, "text/plain", extra)
        elif name == "redirect":
            code = int(query.get("code", "302"))
            self.send_simple(code, b"moved", extra=[("Location", query.get("to", "/"))])
        else:
            self.send_simple(404, b"no such behaviour")

    def serve_file(self, parsed):
        root = self.server.root
        if not root:
            self.send_simple(404, b"no document root")
            return
        relative = urllib.parse.unquote(parsed.path).lstrip("/")
        candidates = []
        if parsed.query:
            candidates.append(relative + "?" + urllib.parse.unquote(parsed.query).replace("/", "%2F"))
        candidates.append(relative)
        for candidate in candidates:
            full = os.path.realpath(os.path.join(root, candidate))
            if not (full == root or full.startswith(root + os.sep)):
                continue  # never outside the document root
            if os.path.isdir(full):
                full = os.path.join(full, "index.html")
            if os.path.isfile(full):
                self.send_file(full)
                return
        self.send_simple(404, b"not found")

    def send_file(self, full):
        with open(full, "rb") as f:
            data = f.read()
        content_type = mimetypes.guess_type(full)[0] or "application/octet-stream"
        extra = []
        status = 200
        gzip_wanted = False
        dates_wanted = False
        stall_after = None
        sidecar = full + ".headers"
        if os.path.isfile(sidecar):
            with open(sidecar, encoding="utf-8") as f:
                for line in f:
                    if ":" not in line:
                        continue
                    name, value = line.split(":", 1)
                    key = name.strip().lower()
                    if key == "content-type":
                        content_type = value.strip()
                    elif key == "x-standin-status":
                        status = int(value.strip())
                    elif key == "x-standin-gzip":
                        gzip_wanted = value.strip() == "1"
                    elif key == "x-standin-dates":
                        dates_wanted = value.strip() == "1"
                    elif key == "x-standin-stall-after":
                        stall_after = int(value.strip())
                    else:
                        extra.append((name.strip(), value.strip()))
        since = self.headers.get("If-Modified-Since")
        modified = [v for (n, v) in extra if n.lower() == "last-modified"]
        if since and modified and since == modified[0]:
            self.send_response(304)
            for name, value in extra:
                self.send_header(name, value)
            self.end_headers()
            return
        if dates_wanted:
            data = fill_dates(data, self.path)
        if stall_after is not None:
            self.send_stalled(data, content_type, stall_after)
            return
        data, encoding = self.maybe_gzip(data, gzip_wanted)
        self.send_simple(status, data, content_type, extra + encoding)

    def send_stalled(self, data, content_type, after):
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data[:after])
        self.wfile.flush()
        while not self.server.stopping:
            time.sleep(0.2)
        self.close_connection = True

    def maybe_gzip(self, data, wanted):
        if wanted and "gzip" in (self.headers.get("Accept-Encoding") or ""):
            return gzip.compress(data), [("Content-Encoding", "gzip")]
        return data, []


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default="")
    parser.add_argument("--port-file", default="")
    parser.add_argument("--log", required=True)
    args = parser.parse_args()

    server = Server(("127.0.0.1", 0), Handler)
    server.root = os.path.realpath(args.root) if args.root else ""
    server.log_path = args.log
    server.log_lock = threading.Lock()
    server.stopping = False
    open(args.log, "a").close()
    port = server.server_address[1]
    if args.port_file:
        temporary = args.port_file + ".tmp"
        with open(temporary, "w") as f:
            f.write("%d\n" % port)
        os.replace(temporary, args.port_file)
    print("PORT %d" % port, flush=True)
    try:
        server.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    finally:
        server.stopping = True


if __name__ == "__main__":
    sys.exit(main())
