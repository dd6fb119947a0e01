"""Reads a recording of the null sink (s16le, 44100 Hz, stereo) for bench/gapless_bench.sh.

join, skip: the longest silent run (both channels below a small level) between the first and
the last sound, in milliseconds.
balance: the time from the right channel's rise (the volume going up) to the left channel's
fall (the balance silencing it), in milliseconds.
"""
import array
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


def main():
    what, path = sys.argv[1], sys.argv[2]
    left, right = channels(path)
    value = balance_delay(left, right) if what == "balance" else longest_silence(left, right)
    print("n/a (nothing measurable recorded)" if value is None else f"{value:.2f}")


main()
