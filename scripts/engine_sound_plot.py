#!/usr/bin/env python3
"""Spectrogram and pitch track of a recorded race (OpenAL Soft's wave output).

    engine_sound_plot.py RECORDING.wav OUT.png [--from S] [--to S]

The engine loop's fundamental is its firing rate times the source's pitch, so the track
should climb through each gear and fall at each shift.
"""
import argparse
import struct

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np
from scipy import signal


def read_wave(path):
    data = open(path, "rb").read()
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if chunk == b"fmt ":
            tag, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if tag == 0xFFFE:
                tag = struct.unpack("<H", body[24:26])[0]
            fmt = (tag, channels, rate, bits)
        elif chunk == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    tag, channels, rate, bits = fmt
    kind = {(3, 32): "<f4", (1, 16): "<i2", (1, 32): "<i4"}[(tag, bits)]
    x = np.frombuffer(samples, dtype=kind).astype(np.float64)
    if kind != "<f4":
        x /= float(np.iinfo(kind).max)
    return x.reshape(-1, channels).mean(axis=1), rate


def pitch_track(x, rate, lo=30.0, hi=300.0, window=0.08, hop=0.02):
    n, step = int(window * rate), int(hop * rate)
    times, f0 = [], []
    for start in range(0, len(x) - n, step):
        frame = x[start:start + n] * np.hanning(n)
        if np.sqrt(np.mean(frame ** 2)) < 1e-3:
            times.append((start + n / 2) / rate)
            f0.append(np.nan)
            continue
        ac = np.correlate(frame, frame, "full")[n - 1:]
        lags = np.arange(int(rate / hi), int(rate / lo))
        peaks = lags[1:-1][(ac[lags[1:-1]] > ac[lags[:-2]]) & (ac[lags[1:-1]] >= ac[lags[2:]])]
        if len(peaks) == 0:
            times.append((start + n / 2) / rate)
            f0.append(np.nan)
            continue
        # The shortest period that correlates almost as well as the best: a loop repeats at
        # two periods as well as at one, which would read an octave low.
        strong = peaks[ac[peaks] >= 0.85 * ac[peaks].max()]
        best = strong[0]
        times.append((start + n / 2) / rate)
        f0.append(rate / best)
    return np.array(times), np.array(f0)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("recording")
    p.add_argument("out")
    p.add_argument("--from", dest="start", type=float, default=0.0)
    p.add_argument("--to", dest="end", type=float, default=None)
    a = p.parse_args()
    x, rate = read_wave(a.recording)
    end = len(x) if a.end is None else int(a.end * rate)
    x = x[int(a.start * rate):end]
    f, t, s = signal.spectrogram(x, rate, nperseg=4096, noverlap=3584)
    times, f0 = pitch_track(x, rate)
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(12, 8), sharex=True)
    keep = f < 900
    top.pcolormesh(t + a.start, f[keep], 10 * np.log10(s[keep] + 1e-12), shading="auto", cmap="magma")
    top.set_ylabel("frequency (Hz)")
    top.set_title("Engine sound of one race: spectrogram")
    bottom.plot(times + a.start, f0, ".", markersize=2)
    bottom.set_ylabel("fundamental (Hz)")
    bottom.set_xlabel("seconds into the recording")
    bottom.set_title("Pitch: rises through each gear, drops at each shift")
    bottom.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(a.out, dpi=90)


if __name__ == "__main__":
    main()
