#!/usr/bin/env python3
"""Adds cue points with labels to a PCM WAV file, in place.

    add_cue.py FILE.WAV LABEL:SAMPLE [LABEL:SAMPLE ...]

Each cue gets a "cue " entry at its sample offset and a "labl" entry in a
LIST "adtl" chunk, the way sound editors store named markers (such as E1,
the wave mark of a Lu script). Cue chunks already in the file are replaced.
"""
import struct
import sys


def chunks(body):
    at = 0
    while at + 8 <= len(body):
        tag, size = body[at:at + 4], struct.unpack('<I', body[at + 4:at + 8])[0]
        yield tag, body[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)


def chunk(tag, data):
    return tag + struct.pack('<I', len(data)) + data + (b'\0' if len(data) & 1 else b'')


def main():
    path, marks = sys.argv[1], [arg.split(':') for arg in sys.argv[2:]]
    with open(path, 'rb') as f:
        riff = f.read()
    if riff[:4] != b'RIFF' or riff[8:12] != b'WAVE':
        sys.exit(f'{path}: not a WAV file')
    kept = [(tag, data) for tag, data in chunks(riff[12:]) if tag not in (b'cue ', b'LIST')]
    cue = struct.pack('<I', len(marks))
    labels = b'adtl'
    for number, (label, sample) in enumerate(marks, 1):
        cue += struct.pack('<II4sIII', number, int(sample), b'data', 0, 0, int(sample))
        labels += chunk(b'labl', struct.pack('<I', number) + label.encode('ascii') + b'\0')
    body = b'WAVE' + b''.join(chunk(tag, data) for tag, data in kept)
    body += chunk(b'cue ', cue) + chunk(b'LIST', labels)
    with open(path, 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', len(body)) + body)


if __name__ == '__main__':
    main()
