# Writes TONE18.WAV: 2 s of 8 kHz mono 16-bit silence whose format chunk has
# 18 bytes (the 16 of PCM and a zero extension size).
import struct

rate, seconds, channels, bits = 8000, 2, 1, 16
data = bytes(rate * seconds * channels * bits // 8)
fmt = struct.pack('<HHIIHHH', 1, channels, rate, rate * channels * bits // 8, channels * bits // 8, bits, 0)
body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(data)) + data
with open('TONE18.WAV', 'wb') as out:
    out.write(b'RIFF' + struct.pack('<I', len(body)) + body)
