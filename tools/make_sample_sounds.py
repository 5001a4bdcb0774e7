#!/usr/bin/env python3
"""Writes the sample game's two clips: a short music loop (Ogg Vorbis) and a tap sound (WAV).

Both are synthesized here, so the sample carries no recorded sound. Run it from the project root
after changing the tunes; it needs only Python and the libsndfile that the build already uses.
"""
import ctypes
import ctypes.util
import math
import struct
import wave
from pathlib import Path

RATE = 11025
ROOT = Path(__file__).resolve().parent.parent / "sample/Assets/Resources/Audios"


def note(hertz, seconds, volume=0.3):
    """A plucked tone: a sine with its octave, fading out so that notes do not click."""
    count = int(seconds * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        fade = math.exp(-4 * t / seconds) * min(1.0, (count - i) / 200)
        out.append(volume * fade * (math.sin(2 * math.pi * hertz * t) + 0.3 * math.sin(4 * math.pi * hertz * t)))
    return out


def music_loop():
    # Two bars of a C major arpeggio over a low C, a quarter second a note: 2 s that loop cleanly.
    melody = [262, 330, 392, 523, 392, 330, 294, 247]
    tune = [s for hertz in melody for s in note(hertz, 0.25)]
    bass = note(131, 2.0, 0.2)
    return [a + b for a, b in zip(tune, bass)]


def tap():
    return note(880, 0.08, 0.5)


def pcm16(samples):
    return struct.pack("<%dh" % len(samples), *(int(max(-1, min(1, s)) * 32767) for s in samples))


def write_wav(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm16(samples))


class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


def write_ogg(path, samples):
    sndfile = ctypes.CDLL(ctypes.util.find_library("sndfile") or "libsndfile.so.1")
    sndfile.sf_open.restype = ctypes.c_void_p
    sndfile.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
    sndfile.sf_command.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    sndfile.sf_write_short.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64]
    sndfile.sf_close.argtypes = [ctypes.c_void_p]
    SFM_WRITE, SF_FORMAT_OGG, SF_FORMAT_VORBIS = 0x20, 0x200000, 0x0060
    SFC_SET_VBR_ENCODING_QUALITY = 0x1300
    info = SfInfo(samplerate=RATE, channels=1, format=SF_FORMAT_OGG | SF_FORMAT_VORBIS)
    handle = sndfile.sf_open(str(path).encode(), SFM_WRITE, ctypes.byref(info))
    if not handle:
        raise SystemExit(f"cannot write {path}")
    quality = ctypes.c_double(0.0)  # the lowest: the loop is there to be heard, not admired
    sndfile.sf_command(handle, SFC_SET_VBR_ENCODING_QUALITY, ctypes.byref(quality), ctypes.sizeof(quality))
    data = pcm16(samples)
    sndfile.sf_write_short(handle, data, len(samples))
    sndfile.sf_close(handle)


def main():
    (ROOT / "Music").mkdir(parents=True, exist_ok=True)
    (ROOT / "Sound").mkdir(parents=True, exist_ok=True)
    write_ogg(ROOT / "Music/bgm_level.ogg", music_loop())
    write_wav(ROOT / "Sound/general_button.wav", tap())
    for path in sorted(ROOT.rglob("*.*")):
        print(f"{path.relative_to(ROOT)}: {path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
