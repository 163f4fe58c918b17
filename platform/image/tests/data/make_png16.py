# Writes a 16-bit RGB PNG of 5 x 3 pixels with Adam7 interlacing, built with
# zlib alone. Usage: make_png16.py OUT
import struct, sys, zlib

W, H = 5, 3
def pixel(x, y):
    return ((x * 60) << 8 | 0x7F, (y * 100) << 8, 0xFFFF - x * 1000)

passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
raw = bytearray()
for x0, y0, dx, dy in passes:
    xs = list(range(x0, W, dx))
    ys = list(range(y0, H, dy))
    if not xs or not ys:
        continue
    for y in ys:
        raw.append(0)
        for x in xs:
            raw += struct.pack('>HHH', *pixel(x, y))

def chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 16, 2, 0, 0, 1))
png += chunk(b'IDAT', zlib.compress(bytes(raw))) + chunk(b'IEND', b'')
open(sys.argv[1], 'wb').write(png)
