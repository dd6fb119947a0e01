"""Reads a recording of the null sink (s16le, 44100 Hz, stereo) for bench/gapless_bench.sh.

join, skip: the longest silent run (both channels below a small level) between the first and
the last sound, in milliseconds.
balance: the time from the right channel's rise (the volume going up) to the left channel's
fall (the balance silencing it), in milliseconds.
formats RECORDING END ANNOUNCEMENTS: songs told apart by pitch (440, 550, 660, 770, 880 Hz):
how long each was heard, the silence before the next, and the delay from the moment a song
was heard to its MPRIS Metadata change (dbus-monitor's output; END is the moment the
recording ended, in seconds since the epoch).
"""
import array
import re
import sys

RATE = 44100
SILENT = 64  # of 32767: well below the tones, above rounding noise


def channels(path):
    samples = array.array("h")
    with open(path, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 4 * 4])
    return samples[0::2], samples[1::2]


def longest_silence(left, right):
    loud = [i for i in range(len(left)) if abs(left[i]) >= SILENT or abs(right[i]) >= SILENT]
    if not loud:
        return None
    longest = 0
    for a, b in zip(loud, loud[1:]):
        longest = max(longest, b - a - 1)
    return longest * 1000.0 / RATE


def balance_delay(left, right):
    block = RATE // 200  # 5 ms
    peaks = [
        (max(map(abs, left[i : i + block])), max(map(abs, right[i : i + block])))
        for i in range(0, len(left) - block, block)
    ]
    playing = [i for i, (l, r) in enumerate(peaks) if l > 1000 and r > 1000]
    if not playing:
        return None
    start = playing[0] + 20
    before = sorted(r for _, r in peaks[start : start + 100])[50]
    louder = next((i for i in range(start, len(peaks)) if peaks[i][1] > 1.5 * before), None)
    if louder is None:
        return None
    silenced = next((i for i in range(start, len(peaks)) if peaks[i][0] < 0.1 * before), None)
    if silenced is None:
        return None
    return (silenced - louder) * 1000.0 / 200


PITCHES = [440, 550, 660, 770, 880]
NAMES = ["WAV 44.1 kHz", "Ogg Vorbis 48 kHz mono", "FLAC", "Opus 48 kHz", "MP3"]


def songs(left, right):
    """(pitch index, first loud sample, last loud sample) of each song, in order."""
    block = RATE // 100
    found = []
    for start in range(0, len(left) - block, block):
        part = left[start : start + block]
        if max(map(abs, part)) < SILENT:
            continue
        crossings = sum(1 for a, b in zip(part, part[1:]) if (a < 0) != (b < 0))
        pitch = crossings * 100 / 2
        near = min(range(len(PITCHES)), key=lambda i: abs(PITCHES[i] - pitch))
        if abs(PITCHES[near] - pitch) > 30:
            continue  # a block across a join
        if found and found[-1][0] == near:
            found[-1][2] = start + block
        else:
            if found and found[-1][2] - found[-1][1] < RATE // 10:
                found.pop()  # a tenth of a second: the ring of a join, not a song
            if found and found[-1][0] == near:
                found[-1][2] = start + block
            else:
                found.append([near, start, start + block])
    loud = lambda i: abs(left[i]) >= SILENT or abs(right[i]) >= SILENT
    for song in found:  # to the sample: the loud edges inside the edge blocks
        first, last = song[1], song[2] - 1
        while first > 0 and loud(first - 1):
            first -= 1
        while last + 1 < len(left) and loud(last + 1) and last + 1 < song[2] + block:
            last += 1
        song[1], song[2] = first, last
    return found


def announced(path):
    """Seconds since the epoch of each Metadata change MPRIS sent."""
    times, current = [], None
    for line in open(path, errors="replace"):
        stamp = re.search(r"time=([0-9.]+)", line)
        if stamp:
            current = float(stamp.group(1))
        elif '"Metadata"' in line and current is not None:
            times.append(current)
            current = None
    return times


def formats(left, right, end, announcements):
    start = end - len(left) / RATE
    found = songs(left, right)[: len(PITCHES)]  # the playlist then starts again
    told = announced(announcements)
    print("format                    heard (s)  cut (ms)  silence before next (ms)  announced after heard (ms)")
    for n, (pitch, first, last) in enumerate(found):
        heard = (last - first + 1) / RATE
        hole = (found[n + 1][1] - last - 1) * 1000.0 / RATE if n + 1 < len(found) else None
        began = start + first / RATE
        # The change nearest to the moment the song was first heard.
        nearest = min(told, key=lambda t: abs(t - began), default=None)
        delay = (nearest - began) * 1000.0 if nearest is not None and n > 0 else None
        # The last song is cut by the end of the recording; a join can overlap by a block.
        cut = f"{max(0.0, 3.0 - heard) * 1000:8.0f}" if hole is not None else f"{'-':>8}"
        print(f"{NAMES[pitch]:<25} {heard:9.3f}  {cut}  "
              + (f"{max(0.0, hole):24.1f}" if hole is not None else f"{'-':>24}")
              + "  " + (f"{delay:26.0f}" if delay is not None else f"{'-':>26}"))
    if len(found) > 1:
        during = [t for t in told if start + (found[0][1] + RATE // 2) / RATE < t
                  < start + found[-1][2] / RATE]
        print(f"Metadata changes per song change: {len(during) / (len(found) - 1):.1f}")


def main():
    what, path = sys.argv[1], sys.argv[2]
    left, right = channels(path)
    if what == "formats":
        formats(left, right, float(sys.argv[3]), sys.argv[4])
        return
    value = balance_delay(left, right) if what == "balance" else longest_silence(left, right)
    print("n/a (nothing measurable recorded)" if value is None else f"{value:.2f}")


main()
