#!/usr/bin/env python3
"""Codes 16-bit mono samples at 1193182/72 Hz (raw, little-endian, on standard input) as a
one-bit voice file (on standard output). At this rate a one-bit coder cannot shape its noise
out of the speech band, so it codes the sign of the pre-emphasised speech ("clipped speech",
which stays well understood), with a small dead band so that quiet stretches hold the cone
still instead of hissing. Each byte holds 8 samples, the first in bit 7; a 1 drives the
speaker out."""
import struct
import sys

PRE_EMPHASIS = 0.9  # clipped speech is clearer when the high frequencies are lifted first
DEAD_BAND = 0.02  # of full scale
MOST_BYTES = 60000  # the most a voice file plays


def code(samples):
    bits = []
    previous_sample = 0.0
    bit = 0
    for x in samples:
        lifted = x - PRE_EMPHASIS * previous_sample
        previous_sample = x
        if lifted > DEAD_BAND:
            bit = 1
        elif lifted < -DEAD_BAND:
            bit = 0
        bits.append(bit)
    out = bytearray()
    for k in range(0, len(bits) - len(bits) % 8, 8):
        byte = 0
        for b in bits[k:k + 8]:
            byte = (byte << 1) | b
        out.append(byte)
    return bytes(out[:MOST_BYTES])


def main():
    raw = sys.stdin.buffer.read()
    raw = raw[: len(raw) - len(raw) % 2]
    samples = [v / 32768.0 for (v,) in struct.iter_unpack("<h", raw)]
    sys.stdout.buffer.write(code(samples))


if __name__ == "__main__":
    main()
