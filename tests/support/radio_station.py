#!/usr/bin/env python3
"""A radio station on 127.0.0.1 for the tests: an endless MP3 stream with ICY metadata.

    radio_station.py FOLDER [HERTZ]

Makes FOLDER/station.mp3, a tone of HERTZ (440 unless given) at 128 kbit/s, with
gst-launch-1.0, and loops it forever (plain MPEG frames, no Xing header, so no length can be
read from it), sent in real time after a short head start. The port it listens on is written
to FOLDER/port once it listens; every request is logged to FOLDER/requests.log as
"PATH<TAB>USER-AGENT".

Paths:
  /live, /other   the stream; with "Icy-MetaData: 1" asked, StreamTitle 'Song N' every
                  icy-metaint bytes, N counting up every few seconds; icy-name names the
                  station ("Test Radio", or "Other Radio" for /other)
  /missing        404
  /hang           accepts and never answers
  /redirect-file  a redirect to a file: URL
  /hls.m3u8       an HLS list whose one segment is a file: URL (station.mp3)
  /control/drop   cuts every stream now (they may connect again)
  /control/down   cuts every stream now and answers 503 to every stream from then on
  /control/up     streams again
"""
import http.server
import os
import subprocess
import sys
import threading
import time

METAINT = 4096
TITLE_SECONDS = 3
HEAD_START_SECONDS = 2

folder = sys.argv[1]
hertz = sys.argv[2] if len(sys.argv) > 2 else "440"
rate = 128000 // 8
mp3_file = os.path.join(folder, "station.mp3")
subprocess.run(["gst-launch-1.0", "-q", "audiotestsrc", "num-buffers=431", f"freq={hertz}",
                "volume=0.5", "!", "audio/x-raw,rate=44100,channels=2", "!", "audioconvert",
                "!", "lamemp3enc", "target=bitrate", "bitrate=128", "cbr=true", "!",
                "filesink", f"location={mp3_file}"], check=True)
mp3 = open(mp3_file, "rb").read()
port_file = os.path.join(folder, "port")
log_file = os.path.join(folder, "requests.log")
started = time.monotonic()
lock = threading.Lock()
cuts = 0  # streams sent before a cut end
down = False


def log(path, agent):
    with lock, open(log_file, "a") as out:
        out.write(f"{path}\t{agent}\n")


def title():
    return f"Song {int((time.monotonic() - started) // TITLE_SECONDS) + 1}"


def metadata_block():
    text = f"StreamTitle='{title()}';".encode()
    blocks = (len(text) + 15) // 16
    return bytes([blocks]) + text.ljust(blocks * 16, b"\0")


class Station(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        global cuts, down
        log(self.path, self.headers.get("User-Agent", ""))
        if self.path == "/hang":
            threading.Event().wait()
        if self.path.startswith("/control/"):
            with lock:
                cuts += 1
                down = {"/control/down": True, "/control/up": False}.get(self.path, down)
            self.send_response(204)
            self.end_headers()
            return
        if self.path == "/hls.m3u8":
            body = ("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:10\n#EXTINF:10.0,\n"
                    f"file://{os.path.abspath(mp3_file)}\n#EXT-X-ENDLIST\n").encode()
            self.send_response(200)
            self.send_header("Content-Type", "application/vnd.apple.mpegurl")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if self.path == "/redirect-file":
            self.send_response(302)
            self.send_header("Location", "file:///etc/passwd")
            self.end_headers()
            return
        if self.path not in ("/live", "/other") or down:
            self.send_error(404 if self.path not in ("/live", "/other") else 503)
            return
        self.stream("Other Radio" if self.path == "/other" else "Test Radio")

    def stream(self, name):
        icy = self.headers.get("Icy-MetaData") == "1"
        self.send_response(200)
        self.send_header("Content-Type", "audio/mpeg")
        self.send_header("icy-name", name)
        if icy:
            self.send_header("icy-metaint", str(METAINT))
        self.end_headers()
        with lock:
            cut_at = cuts
        begun = time.monotonic()
        sent = 0
        offset = 0
        try:
            while True:
                with lock:
                    if cuts != cut_at:
                        return
                allowed = (time.monotonic() - begun + HEAD_START_SECONDS) * rate
                if sent >= allowed:
                    time.sleep(0.05)
                    continue
                chunk = mp3[offset:offset + METAINT]
                if len(chunk) < METAINT:
                    chunk += mp3[:METAINT - len(chunk)]
                offset = (offset + METAINT) % len(mp3)
                self.wfile.write(chunk + (metadata_block() if icy else b""))
                sent += METAINT
        except (BrokenPipeError, ConnectionResetError):
            pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Station)
server.daemon_threads = True
with open(port_file + ".new", "w") as out:
    out.write(str(server.server_address[1]))
os.replace(port_file + ".new", port_file)
server.serve_forever()
