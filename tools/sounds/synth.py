#!/usr/bin/env python3
"""Makes the game's sound clips from code: content/sounds/*.ogg.

Every clip is a few sine partials and a little filtered noise under simple envelopes, written as
16-bit mono WAV and encoded to Ogg Vorbis with oggenc (Debian's vorbis-tools). The output is the
same on every run: the noise is seeded and each stream gets a fixed serial number.

    tools/sounds/synth.py              # writes content/sounds/
    tools/sounds/synth.py --out DIR    # writes somewhere else (the WAV files too, with --wav)
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
PEAK = 0.8  # every clip is scaled to this peak; the game sets how loud it plays


def seconds(duration):
    return int(round(duration * RATE))


def tone(frequency, duration, partials=((1.0, 1.0),), attack=0.002, decay=0.1, start=0.0,
         sweep_to=None, sweep_time=0.0):
    """A struck tone: partials as (frequency ratio, amplitude), an attack ramp and an
    exponential decay of time constant `decay`; with `sweep_to` the pitch glides there over
    `sweep_time` seconds."""
    out = [0.0] * seconds(start + duration)
    phases = [0.0] * len(partials)
    for n in range(seconds(duration)):
        t = n / RATE
        f = frequency
        if sweep_to is not None:
            k = min(t / sweep_time, 1.0) if sweep_time > 0 else 1.0
            f = frequency * (sweep_to / frequency) ** k
        envelope = min(t / attack, 1.0) if attack > 0 else 1.0
        envelope *= math.exp(-t / decay)
        sample = 0.0
        for i, (ratio, amplitude) in enumerate(partials):
            phases[i] += 2.0 * math.pi * f * ratio / RATE
            # Higher partials die away faster, as in a struck bar.
            sample += amplitude * math.sin(phases[i]) * math.exp(-t * (ratio - 1.0) / decay)
        out[seconds(start) + n] = sample * envelope
    return out


def noise(duration, decay, cutoff, seed, start=0.0, attack=0.001):
    """Seeded white noise through a one-pole low-pass at `cutoff` Hz, under an envelope."""
    rng = random.Random(seed)
    alpha = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    out = [0.0] * seconds(start + duration)
    state = 0.0
    for n in range(seconds(duration)):
        t = n / RATE
        state += alpha * (rng.uniform(-1.0, 1.0) - state)
        envelope = min(t / attack, 1.0) * math.exp(-t / decay)
        out[seconds(start) + n] = state * envelope
    return out


def mix(*layers):
    length = max(len(layer) for layer, _ in layers)
    out = [0.0] * length
    for layer, gain in layers:
        for n, sample in enumerate(layer):
            out[n] += gain * sample
    return out


def finish(samples, fade=0.01):
    """Fades the tail out (no click at the end) and scales the clip to the common peak."""
    count = len(samples)
    tail = min(seconds(fade), count)
    for n in range(tail):
        samples[count - 1 - n] *= n / tail
    peak = max(abs(s) for s in samples) or 1.0
    return [s * PEAK / peak for s in samples]


def coin():
    # Two bright bell notes, the second a fourth up: a coin landing on the counter.
    bell = ((1.0, 1.0), (2.0, 0.25), (3.0, 0.08))
    return finish(mix(
        (tone(987.77, 0.08, bell, decay=0.05), 0.7),
        (tone(1318.51, 0.32, bell, decay=0.09, start=0.06), 1.0),
    ))


def pop():
    # A quick upward glide with a soft breathy edge: two items becoming one.
    return finish(mix(
        (tone(240.0, 0.14, ((1.0, 1.0), (2.0, 0.2)), attack=0.003, decay=0.035,
              sweep_to=760.0, sweep_time=0.05), 1.0),
        (noise(0.03, 0.008, 3000.0, seed=2), 0.25),
    ))


def click():
    # A short wooden tick: a purchase accepted.
    return finish(mix(
        (tone(1480.0, 0.06, ((1.0, 1.0), (2.4, 0.3)), attack=0.0005, decay=0.012), 1.0),
        (noise(0.012, 0.003, 6000.0, seed=3), 0.35),
    ), fade=0.005)


def attach():
    # A soft low thump with a felt-like body: the rope's end settling on its target.
    return finish(mix(
        (tone(190.0, 0.3, ((1.0, 1.0), (2.0, 0.15)), attack=0.006, decay=0.06,
              sweep_to=120.0, sweep_time=0.12), 1.0),
        (noise(0.12, 0.03, 900.0, seed=4), 0.5),
    ), fade=0.05)


def chime():
    # A rising major arpeggio of bells that rings out: the level is won.
    bell = ((1.0, 1.0), (2.76, 0.18), (5.4, 0.06))
    notes = (1046.50, 1318.51, 1567.98, 2093.00)
    layers = [(tone(f, 1.4, bell, attack=0.003, decay=0.35, start=0.09 * i), 0.8 if i < 3 else 1.0)
              for i, f in enumerate(notes)]
    return finish(mix(*layers), fade=0.2)


def refuse():
    # Two soft low notes, the second a little lower, muffled: "uh-uh", a purchase refused.
    body = ((1.0, 1.0), (2.0, 0.12))
    return finish(mix(
        (tone(330.0, 0.12, body, attack=0.008, decay=0.05), 0.8),
        (tone(262.0, 0.2, body, attack=0.008, decay=0.07, start=0.11), 1.0),
    ), fade=0.04)


CLIPS = {"coin": coin, "pop": pop, "click": click, "attach": attach, "chime": chime,
         "refuse": refuse}


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(
            struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "content", "sounds"))
    parser.add_argument("--wav", action="store_true", help="keep the WAV files beside the clips")
    args = parser.parse_args()
    if shutil.which("oggenc") is None:
        sys.exit("synth.py: oggenc is missing (apt-get install vorbis-tools)")
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        for serial, (name, make) in enumerate(CLIPS.items(), start=1):
            wav = os.path.join(args.out if args.wav else scratch, name + ".wav")
            write_wav(wav, make())
            ogg = os.path.join(args.out, name + ".ogg")
            subprocess.run(["oggenc", "--quiet", "--quality", "4", "--serial", str(serial),
                            "--output", ogg, wav], check=True)
            print(ogg)


if __name__ == "__main__":
    main()
