"""What the screen reader tests share: a walk over an accessible tree and a
WAV file for a run."""
import struct


def walk(node):
    """node and every descendant, depth first."""
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def wave_bytes(frames):
    """A mono 16-bit 44.1 kHz WAV file of frames samples, as bytes."""
    data = b"".join(struct.pack("<h", (i * 37) % 20000 - 10000) for i in range(frames))
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16,
                         1, 1, 44100, 88200, 2, 16, b"data", len(data))
    return header + data
