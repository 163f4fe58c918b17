# Writes a small linear DNG (32 x 32, three 16-bit samples per pixel): a
# red-to-green gradient. Usage: make_dng.py OUT
import struct, sys

W = H = 32
pixels = bytearray()
for y in range(H):
    for x in range(W):
        pixels += struct.pack('<HHH', x * 2000, y * 2000, 2000)

entries = []
extra = bytearray()
base = 8  # header
def add(tag, typ, count, value):
    entries.append((tag, typ, count, value))

SHORT, LONG, RATIONAL, SRATIONAL, BYTE, ASCII = 3, 4, 5, 10, 1, 2
# Values that do not fit in four bytes go after the directory.
n_entries = 17
ifd_size = 2 + n_entries * 12 + 4
data_at = base + ifd_size
blobs = []
def blob(b):
    global data_at
    off = data_at
    blobs.append(b)
    data_at += len(b) + (len(b) & 1)
    return off

bps = blob(struct.pack('<HHH', 16, 16, 16))
model = blob(b'Test camera\0')
cm = blob(b''.join(struct.pack('<ii', v, 10000) for v in (10000, 0, 0, 0, 10000, 0, 0, 0, 10000)))
neutral = blob(b''.join(struct.pack('<II', 1, 1) for _ in range(3)))
black = 0
white = blob(struct.pack('<HHH', 65535, 65535, 65535))
strip = data_at
add(254, LONG, 1, 0)
add(256, LONG, 1, W)
add(257, LONG, 1, H)
add(258, SHORT, 3, bps)
add(259, SHORT, 1, 1)
add(262, SHORT, 1, 34892)
add(271, ASCII, 4, struct.unpack('<I', b'Tst\0')[0])
add(273, LONG, 1, strip)
add(277, SHORT, 1, 3)
add(278, LONG, 1, H)
add(279, LONG, 1, len(pixels))
add(284, SHORT, 1, 1)
add(50706, BYTE, 4, struct.unpack('<I', bytes([1, 4, 0, 0]))[0])
add(50708, ASCII, 12, model)
add(50717, SHORT, 3, white)
add(50721, SRATIONAL, 9, cm)
add(50728, RATIONAL, 3, neutral)
assert len(entries) == n_entries
out = bytearray(b'II*\0' + struct.pack('<I', base))
out += struct.pack('<H', n_entries)
for tag, typ, count, value in sorted(entries):
    if typ == SHORT and count == 1:
        out += struct.pack('<HHIHH', tag, typ, count, value, 0)
    else:
        out += struct.pack('<HHII', tag, typ, count, value)
out += struct.pack('<I', 0)
for b in blobs:
    out += b + (b'\0' if len(b) & 1 else b'')
assert len(out) == strip
out += pixels
open(sys.argv[1], 'wb').write(out)
