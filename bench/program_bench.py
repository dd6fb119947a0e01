#!/usr/bin/env python3
"""Runs the real program on a private virtual desktop with a sound server and prints its figures:
launch to tray icon, idle memory and wake-ups, processor and memory while playing an MP3, launch
to the sound stream with one file, first sound with 1 and with 100,000 entries, launch to the
sound stream on a first-ever start (no GStreamer registry yet), and the longest time the UI does
not answer, counted from the program's first window on: the first play's engine set-up
included, as a user feels it.

  bench/program_bench.py [--runs N] [--against REV] [--exe PATH]
  bench/program_bench.py --soak [MINUTES]
  bench/program_bench.py --big-state [--against REV]
  bench/program_bench.py --million [--against REV]
  bench/program_bench.py --burst [--against REV]

--against REV builds that commit too (in a worktree under /tmp) and alternates the runs of both,
printing each figure's median and the ratio. --soak plays 1-second songs while the hotkeys change
songs, pause and play every second and the bus is asked what plays, and prints resident memory
and open descriptors each minute and their growth per minute.
--big-state starts the program with a 50 MB settings file and with a 50 MB kept session and
prints launch to tray icon and the longest time the UI did not answer in its first seconds.
--million starts the program with a playlist of 1,000,000 entries and prints the first sound, the
time until the load is over, the longest time the UI did not answer and the memory after the load.
--burst sends 2,000 MPRIS Next calls at 2,000 a second to a playing program and prints the longest
time its Identity took to answer meanwhile, and the memory after the burst.
"""

import argparse
import array
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CACHE = Path(tempfile.gettempdir()) / "tamboro-bench"
RATE = 44100
FRAME = 4  # s16le stereo

TARGETS = {
    "launch to tray icon (ms)": 60,
    "idle resident memory (MiB)": 32,
    "idle wake-ups per 10 s": 2,
    "playing MP3: processor (%)": 0.6,
    "playing MP3: resident memory (MiB)": 45,
    "launch to sound stream, one file (ms)": 150,
    "longest UI stall, one file (ms)": 20,
    "first sound, 100,000 minus 1 entry (ms)": 100,
    "longest UI stall, 100,000 entries (ms)": 20,
    "longest UI stall, 10,000 entries (ms)": 20,
    "first-ever start: launch to sound stream (ms)": float("nan"),
    "first-ever start: longest UI stall (ms)": 20,
    "usual state: launch to tray icon (ms)": 60,
    "usual state: longest UI stall (ms)": 50,
    "50 MB settings: launch to tray icon (ms)": 1000,
    "50 MB settings: longest UI stall (ms)": 50,
    "50 MB session: launch to tray icon (ms)": 1000,
    "50 MB session: longest UI stall (ms)": 50,
    "1,000,000 entries: first sound (ms)": float("nan"),
    "1,000,000 entries: load over (ms)": 2000,
    "1,000,000 entries: longest UI stall (ms)": 20,
    "1,000,000 entries: resident memory after the load (MiB)": 120,
    "2,000 Next calls: longest answer (ms)": 100,
    "2,000 Next calls: resident memory after (MiB)": float("nan"),
}


def on_desktop():
    """Runs this script again inside scripts/with-desktop.sh unless it already is."""
    if os.environ.get("TAMBORO_BENCH_DESKTOP") == "1":
        return
    os.environ["TAMBORO_BENCH_DESKTOP"] = "1"
    os.execv(str(ROOT / "scripts/with-desktop.sh"),
             [str(ROOT / "scripts/with-desktop.sh"), "--audio", sys.executable, *sys.argv])


def build(source, folder):
    cache = ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"] \
        if shutil.which("ccache") else []
    subprocess.run(["cmake", "-S", str(source), "-B", str(folder), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release", "-DTAMBORO_TESTS=OFF", *cache],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(folder)], check=True, stdout=subprocess.DEVNULL)
    return folder / "tamboro"


def build_revision(rev):
    commit = subprocess.run(["git", "-C", str(ROOT), "rev-parse", "--verify", rev + "^{commit}"],
                            check=True, capture_output=True, text=True).stdout.strip()
    tree = CACHE / ("tree-" + commit[:12])
    if not tree.exists():
        subprocess.run(["git", "-C", str(ROOT), "worktree", "add", "--detach", str(tree), commit],
                       check=True, stdout=subprocess.DEVNULL)
    return build(tree, tree / "build/release")


def make_media(million=False):
    """Tones and playlists, made once and kept in the cache folder."""
    media = CACHE / "media"
    media.mkdir(parents=True, exist_ok=True)

    def tone(name, seconds, freq):
        path = media / name
        if not path.exists():
            enc = "lamemp3enc ! xingmux" if name.endswith(".mp3") else "wavenc"
            buffers = seconds * RATE // 1024 + 1
            subprocess.run(f"gst-launch-1.0 -q audiotestsrc num-buffers={buffers} freq={freq} "
                           f"volume=0.5 ! audio/x-raw,rate={RATE},channels=2 ! audioconvert ! "
                           f"{enc} ! filesink location={path}", shell=True, check=True)
        return path

    song = tone("song.mp3", 120, 440)
    short = [tone(f"short{i}.wav", 1, 300 + 60 * i) for i in range(6)]

    def playlist(name, entries):
        path = media / name
        if not path.exists():
            path.write_bytes(b"".join(bytes(e) + b"\r\n" for e in entries))
        return path

    def many(count):
        # Distinct names, as a real collection has: links to the one song (a file takes at most
        # 65,000 hard links, so symbolic ones).
        folder = media / f"many{count}"
        if not folder.exists():
            # Made aside and renamed: a run stopped halfway leaves no short folder behind.
            partial = media / f"many{count}.partial"
            shutil.rmtree(partial, ignore_errors=True)
            partial.mkdir()
            for i in range(count):
                os.symlink(song, partial / f"{i:06d}.mp3")
            partial.rename(folder)
        return [folder / f"{i:06d}.mp3" for i in range(count)]

    made = {
        "one": playlist("one.m3u", [song]),
        "10k": playlist("10k.m3u", many(10_000)),
        "100k": playlist("100k.m3u", many(100_000)),
        "short": playlist("short.m3u", short),
    }
    if million:
        made["1m"] = playlist("1m.m3u", many(1_000_000))
    return made


class Home:
    """A HOME used before: the program has run in it once, so its settings exist."""

    def __init__(self, exe, splash):
        self.path = Path(tempfile.mkdtemp(prefix="tamboro-bench-home."))
        self.env = dict(os.environ, HOME=str(self.path), XDG_CONFIG_HOME=str(self.path / ".config"),
                        XDG_STATE_HOME=str(self.path / ".local/state"))
        self.env.pop("QT_QPA_PLATFORM", None)
        with Program(exe, self.env) as program:
            program.wait_tray(20)
            time.sleep(1)
        if not splash:
            ini = self.path / ".config/Quorvane/Tamboro.ini"
            text = ini.read_text()
            if "Splash=" in text:
                text = text.replace("Splash=1", "Splash=0")
            else:
                text = text.replace("[Global]", "[Global]\nSplash=0", 1)
            ini.write_text(text)

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


class Program:
    def __init__(self, exe, env, *args):
        import xwindows
        self.x = xwindows.Display()
        self.started = time.monotonic()
        self.process = subprocess.Popen([str(exe), *map(str, args)], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pid = self.process.pid

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.x.close()

    def wait_tray(self, limit):
        import xwindows
        waited = xwindows.wait_for(self.x.tray_icon_mapped, limit)
        if waited is None:
            raise RuntimeError("the tray icon did not appear")
        return time.monotonic() - self.started

    def resident_mib(self):
        for line in Path(f"/proc/{self.pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
        return float("nan")

    def switches(self):
        """Context switches of each thread: a thread that sleeps and wakes switches once."""
        counts = {}
        for task in Path(f"/proc/{self.pid}/task").iterdir():
            try:
                lines = (task / "status").read_text().splitlines()
            except OSError:
                continue  # a thread that just ended
            counts[task.name] = sum(int(line.split()[1]) for line in lines if line.startswith(
                ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")))
        return counts

    def wakeups(self, seconds):
        before = self.switches()
        time.sleep(seconds)
        after = self.switches()
        return sum(count - before.get(task, 0) for task, count in after.items())

    def cpu_seconds(self):
        fields = Path(f"/proc/{self.pid}/stat").read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def descriptors(self):
        return len(os.listdir(f"/proc/{self.pid}/fd"))


class Monitor:
    """Records the null sink's monitor and notes when the output first turns loud."""

    def __init__(self):
        self.first_loud = None
        self.process = subprocess.Popen(
            ["parec", "-d", "nullsink.monitor", "--format=s16le", f"--rate={RATE}", "--channels=2",
             "--raw", "--latency-msec=5"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        out = self.process.stdout
        while True:
            chunk = out.read1(4096)
            if not chunk:
                return
            now = time.monotonic()
            samples = array.array("h")
            samples.frombytes(chunk[: len(chunk) & ~1])
            if self.first_loud is None and max(map(abs, samples), default=0) > 1000:
                self.first_loud = now

    def wait_loud(self, limit):
        end = time.monotonic() + limit
        while self.first_loud is None and time.monotonic() < end:
            time.sleep(0.005)
        return self.first_loud

    def stop(self):
        self.process.terminate()
        self.process.wait()


class StreamWatch:
    """Notes when the sound server first announces a new playback stream: the program has its
    sound output open and hands music to it. (The null sink's monitor turns loud a second
    later, after the stream's buffer: a figure of the server, not of the program.)"""

    def __init__(self):
        self.first_stream = None
        self.process = subprocess.Popen(["pactl", "subscribe"], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        for line in self.process.stdout:
            if self.first_stream is None and "'new' on sink-input" in line:
                self.first_stream = time.monotonic()

    def stop(self):
        self.process.terminate()
        self.process.wait()


def playing_streams():
    out = subprocess.run(["pactl", "list", "short", "sink-inputs"], capture_output=True, text=True)
    return len(out.stdout.splitlines())


def measure_idle(exe):
    # Without the splash: its theme sound would load the whole sound stack into an idle figure.
    home = Home(exe, splash=False)
    try:
        with Program(exe, home.env) as program:
            launch = program.wait_tray(20)
            time.sleep(3)
            memory = program.resident_mib()
            wakeups = program.wakeups(10)
        return {"launch to tray icon (ms)": launch * 1000, "idle resident memory (MiB)": memory,
                "idle wake-ups per 10 s": wakeups}
    finally:
        home.remove()


def measure_playing(exe, media):
    home = Home(exe, splash=False)
    try:
        with Program(exe, home.env, media["one"]) as program:
            program.wait_tray(20)
            end = time.monotonic() + 20
            while playing_streams() == 0 and time.monotonic() < end:
                time.sleep(0.05)
            time.sleep(3)
            cpu, wall = program.cpu_seconds(), time.monotonic()
            time.sleep(15)
            share = (program.cpu_seconds() - cpu) / (time.monotonic() - wall) * 100
            memory = program.resident_mib()
        return {"playing MP3: processor (%)": share, "playing MP3: resident memory (MiB)": memory}
    finally:
        home.remove()


class Pinger:
    """Pings the program's first window from the moment it exists and keeps the longest time a
    ping went unanswered: how long the UI did not answer, as a user would feel it. Pings go
    every 10 ms, so a stall is seen whole, to within that."""

    def __init__(self, program, every=0.01):
        self.program = program
        self.every = every
        self.window = None
        self.sent = {}
        self.longest = 0.0
        self.next_ping = time.monotonic()

    def tick(self, now):
        if self.window is None:
            self.window = self.program.x.pingable_window()
        elif now >= self.next_ping:
            self.sent[self.program.x.send_ping(self.window)] = now
            self.next_ping = now + self.every
        for serial in self.program.x.answered_pings():
            if serial in self.sent:
                self.longest = max(self.longest, time.monotonic() - self.sent.pop(serial))

    def longest_stall(self):
        """Seconds; a ping still unanswered counts up to now."""
        now = time.monotonic()
        return max([self.longest] + [now - at for at in self.sent.values()])


def first_sound_and_stall(exe, playlist, home, env=None):
    """Seconds from launch to the first sound, the longest unanswered ping in seconds from the
    first window on, until 3 s after the first sound, and seconds from launch to the sound
    stream."""
    monitor = Monitor()
    streams = StreamWatch()
    time.sleep(0.3)  # let the recording settle
    try:
        with Program(exe, env or home.env, playlist) as program:
            pinger = Pinger(program)
            end = time.monotonic() + 30
            while time.monotonic() < end:
                now = time.monotonic()
                pinger.tick(now)
                if monitor.first_loud is not None and now - monitor.first_loud > 3:
                    break
                time.sleep(0.001)
            longest = pinger.longest_stall()
            loud = monitor.wait_loud(1)
            if loud is None or streams.first_stream is None:
                raise RuntimeError(f"no sound from {playlist}")
            return loud - program.started, longest, streams.first_stream - program.started
    finally:
        streams.stop()
        monitor.stop()


def measure_big(exe, media):
    home = Home(exe, splash=False)
    try:
        # The sound server answers the first stream after the "playing" run far sooner than
        # the later ones: that run only warms it. Then 1 and 100,000 entries alternate.
        first_sound_and_stall(exe, media["one"], home)
        ones, oneStalls, oneStreams, bigs, stalls = [], [], [], [], []
        for _ in range(2):
            one, stall, stream = first_sound_and_stall(exe, media["one"], home)
            ones.append(one)
            oneStalls.append(stall)
            oneStreams.append(stream)
            big, stall, _ = first_sound_and_stall(exe, media["100k"], home)
            bigs.append(big)
            stalls.append(stall)
        _, stall10k, _ = first_sound_and_stall(exe, media["10k"], home)
        return {"launch to sound stream, one file (ms)": statistics.median(oneStreams) * 1000,
                "longest UI stall, one file (ms)": max(oneStalls) * 1000,
                "first sound, 100,000 minus 1 entry (ms)":
                (statistics.median(bigs) - statistics.median(ones)) * 1000,
                "longest UI stall, 100,000 entries (ms)": max(stalls) * 1000,
                "longest UI stall, 10,000 entries (ms)": stall10k * 1000}
    finally:
        home.remove()


def measure_first_ever(exe, media):
    """The first start on a machine: GStreamer has no registry yet and scans its plugins."""
    home = Home(exe, splash=False)
    try:
        cache = home.path / "fresh-cache"
        cache.mkdir()
        env = dict(home.env, XDG_CACHE_HOME=str(cache))
        _, stall, stream = first_sound_and_stall(exe, media["one"], home, env)
        if not (cache / "gstreamer-1.0").exists():
            raise RuntimeError("the first-ever start made no GStreamer registry")
        return {"first-ever start: launch to sound stream (ms)": stream * 1000,
                "first-ever start: longest UI stall (ms)": stall * 1000}
    finally:
        home.remove()


def launch_and_stall(exe, home, seconds=10):
    """Launch to tray icon, and the longest unanswered ping over the first seconds, in seconds."""
    with Program(exe, home.env) as program:
        pinger = Pinger(program)
        launch = None
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            now = time.monotonic()
            if launch is None and program.x.tray_icon_mapped():
                launch = now - program.started
            pinger.tick(now)
            time.sleep(0.001)
        longest = pinger.longest_stall()
        if launch is None:
            raise RuntimeError("the tray icon did not appear")
        return launch, longest


def measure_big_state(exe, media):
    """A 50 MB settings file (a user's or a program's accident) and a 50 MB kept session."""
    figures = {}
    home = Home(exe, splash=False)
    try:
        # The same start without big state, to tell its cost from the start's own.
        launch, stall = launch_and_stall(exe, home)
        figures["usual state: launch to tray icon (ms)"] = launch * 1000
        figures["usual state: longest UI stall (ms)"] = stall * 1000
        ini = home.path / ".config/Quorvane/Tamboro.ini"
        kept = ini.read_text()
        filler = "".join(f"Key{i}={'x' * 90}\n" for i in range(500_000))
        ini.write_text(kept + "[Filler]\n" + filler)
        launch, stall = launch_and_stall(exe, home)
        figures["50 MB settings: launch to tray icon (ms)"] = launch * 1000
        figures["50 MB settings: longest UI stall (ms)"] = stall * 1000
        ini.write_text(kept)

        state = home.path / ".local/state/tamboro"
        state.mkdir(parents=True, exist_ok=True)
        lines = (media["100k"].read_bytes()) * 9  # about 50 MB, 900,000 entries
        (state / "session.m3u").write_bytes(lines)
        first = lines.split(b"\r\n", 1)[0]
        (state / "session.marks").write_bytes(b"Entry=1\nPosition=0\nPath=" + first + b"\n")
        launch, stall = launch_and_stall(exe, home, 20)
        figures["50 MB session: launch to tray icon (ms)"] = launch * 1000
        figures["50 MB session: longest UI stall (ms)"] = stall * 1000
        return figures
    finally:
        home.remove()


def measure_million(exe, media):
    """The first sound, the load's end, the longest unanswered ping from the first window on and
    the resident memory after the load, with 1,000,000 entries. The load is over when the
    memory last changed: the entries make it grow, and the file's bytes go at the end."""
    home = Home(exe, splash=False)
    monitor = Monitor()
    time.sleep(0.3)  # let the recording settle
    try:
        with Program(exe, home.env, media["1m"]) as program:
            pinger = Pinger(program)
            loaded = None  # the last time the memory changed
            last_resident = 0.0
            end = time.monotonic() + 60
            next_sample = time.monotonic()
            while time.monotonic() < end:
                now = time.monotonic()
                pinger.tick(now)
                if now >= next_sample:
                    resident = program.resident_mib()
                    if abs(resident - last_resident) > 0.5:
                        last_resident, loaded = resident, now
                    next_sample = now + 0.05
                if monitor.first_loud is not None and loaded is not None and now - loaded > 1.5:
                    break
                time.sleep(0.001)
            longest = pinger.longest_stall()
            now = time.monotonic()
            if loaded is None or now - loaded <= 1.5:
                raise RuntimeError("the load did not end within a minute")
            loud = monitor.wait_loud(1)
            if loud is None:
                raise RuntimeError("no sound from the 1,000,000 entries")
            return {"1,000,000 entries: first sound (ms)": (loud - program.started) * 1000,
                    "1,000,000 entries: load over (ms)": (loaded - program.started) * 1000,
                    "1,000,000 entries: longest UI stall (ms)": longest * 1000,
                    "1,000,000 entries: resident memory after the load (MiB)":
                    program.resident_mib()}
    finally:
        monitor.stop()
        home.remove()


def run_once(exe, media):
    figures = {}
    figures.update(measure_idle(exe))
    figures.update(measure_playing(exe, media))
    figures.update(measure_big(exe, media))
    figures.update(measure_first_ever(exe, media))
    return figures


def print_table(names, results, figures=None):
    figures = figures or list(TARGETS)
    width = max(len(n) for n in figures)
    head = f"{'figure':<{width}}  {'target':>8}" + "".join(f"  {n:>12}" for n in names)
    if len(names) == 2:
        head += "     ratio"
    print(head)
    for figure in figures:
        target = TARGETS.get(figure, float("nan"))
        medians = [statistics.median(r[figure] for r in results[n]) for n in names]
        line = f"{figure:<{width}}  {target:>8g}" + "".join(f"  {m:>12.1f}" for m in medians)
        if len(names) == 2:
            line += f"  {medians[0] / medians[1]:>8.2f}" if medians[1] else "         -"
        print(line)
    sys.stdout.flush()


def measure_burst(exe, media):
    """The player stays answering while bus calls come faster than it can change songs."""
    home = Home(exe, splash=False)
    try:
        with Program(exe, home.env, media["short"]) as program:
            program.wait_tray(20)
            subprocess.run(["xdotool", "key", "alt+p"], check=True)
            time.sleep(1)
            burst = subprocess.run(["/usr/bin/python3", str(ROOT / "tests/e2e/bus_burst.py"),
                                    "Next", "2000", "2000"],
                                   check=True, capture_output=True, text=True)
            time.sleep(1)
            return {"2,000 Next calls: longest answer (ms)": float(burst.stdout),
                    "2,000 Next calls: resident memory after (MiB)": program.resident_mib()}
    finally:
        home.remove()


def ask_bus(method, *args):
    subprocess.run(["gdbus", "call", "--session", "--dest", "org.mpris.MediaPlayer2.tamboro",
                    "--object-path", "/org/mpris/MediaPlayer2", "--method", method, *args],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def soak(exe, media, minutes):
    home = Home(exe, splash=False)
    keys = ["alt+n", "alt+a", "alt+p", "alt+r", "alt+s", "alt+p"]
    try:
        with Program(exe, home.env, media["short"]) as program:
            program.wait_tray(20)
            start = time.monotonic()
            print("minute  resident (MiB)  descriptors")
            readings = []
            for minute in range(minutes + 1):
                readings.append((minute, program.resident_mib(), program.descriptors()))
                print(f"{minute:>6}  {readings[-1][1]:>14.1f}  {readings[-1][2]:>11}", flush=True)
                if minute == minutes:
                    break
                for second in range(60):
                    subprocess.run(["xdotool", "key", keys[(minute * 60 + second) % len(keys)]])
                    # What a desktop's media applet asks, and now and then a step over the bus.
                    ask_bus("org.freedesktop.DBus.Properties.GetAll", "org.mpris.MediaPlayer2.Player")
                    if second % 10 == 5:
                        ask_bus("org.mpris.MediaPlayer2.Player.Next")
                    time.sleep(max(0.0, start + minute * 60 + second + 1 - time.monotonic()))
                if program.process.poll() is not None:
                    raise RuntimeError("the program ended during the soak")
            print_slopes(readings)
    finally:
        home.remove()


def print_slopes(readings):
    """The growth per minute after the first minute's warm-up, by least squares."""
    settled = readings[1:]
    if len(settled) < 3:
        return
    minutes = [r[0] for r in settled]
    for label, column, unit in (("resident memory", 1, "MiB"), ("descriptors", 2, "")):
        slope = statistics.linear_regression(minutes, [r[column] for r in settled]).slope
        print(f"{label}: {slope:+.3f} {unit} per minute".replace("  ", " "))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--against", metavar="REV")
    parser.add_argument("--exe", type=Path, help="a built program instead of this tree's")
    parser.add_argument("--soak", type=int, nargs="?", const=30, metavar="MINUTES")
    parser.add_argument("--big-state", action="store_true")
    parser.add_argument("--million", action="store_true")
    parser.add_argument("--burst", action="store_true")
    options = parser.parse_args()

    sys.path.insert(0, str(Path(__file__).resolve().parent))
    on_desktop()
    CACHE.mkdir(parents=True, exist_ok=True)
    exe = options.exe or build(ROOT, ROOT / "build/release")
    media = make_media(options.million)
    if options.soak is not None:
        soak(exe, media, options.soak)
        return

    exes = {"this tree": exe}
    if options.against:
        exes[options.against] = build_revision(options.against)
    measure = measure_big_state if options.big_state else \
        measure_million if options.million else measure_burst if options.burst else run_once
    results = {name: [] for name in exes}
    for run in range(options.runs):
        for name, program in exes.items():
            print(f"run {run + 1} of {options.runs}: {name}", file=sys.stderr, flush=True)
            results[name].append(measure(program, media))
    print_table(list(exes), results, list(results["this tree"][0]))


if __name__ == "__main__":
    main()
