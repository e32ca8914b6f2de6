#!/usr/bin/env bash
# Writes the PNG fixtures of PngTest with ImageMagick, each a kind of file our own encoder
# never produces. Run once by hand; the files are committed. Colour pictures: 9x7 pixels,
# pixel (x, y) takes colour (x + 2y) mod 4 of red, green, half-transparent blue, white.
# Grey pictures: pixel (x, y) has the level 28x + 3y (alpha 255 - 20y in grey-alpha.png).
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import sys
w, h = 9, 7
colours = [(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 128), (255, 255, 255, 255)]
def pam(path, depth, tupltype, pixel):
    with open(path, "wb") as f:
        f.write(f"P7\nWIDTH {w}\nHEIGHT {h}\nDEPTH {depth}\nMAXVAL 255\nTUPLTYPE {tupltype}\nENDHDR\n".encode())
        f.write(bytes(v for y in range(h) for x in range(w) for v in pixel(x, y)))
pam(sys.argv[1] + "/colour.pam", 4, "RGB_ALPHA", lambda x, y: colours[(x + 2 * y) % 4])
pam(sys.argv[1] + "/opaque.pam", 3, "RGB", lambda x, y: colours[(x + 2 * y) % 4][:3])
pam(sys.argv[1] + "/grey.pam", 1, "GRAYSCALE", lambda x, y: (28 * x + 3 * y,))
pam(sys.argv[1] + "/grey-alpha.pam", 2, "GRAYSCALE_ALPHA", lambda x, y: (28 * x + 3 * y, 255 - 20 * y))
PY

strip=(-strip)
convert "$work/colour.pam" "${strip[@]}" -type PaletteAlpha palette.png
convert "$work/colour.pam" "${strip[@]}" -depth 16 PNG64:rgba16.png
convert "$work/opaque.pam" "${strip[@]}" -interlace PNG PNG24:interlaced.png
convert "$work/grey.pam" "${strip[@]}" -define png:color-type=0 -define png:bit-depth=8 grey.png
convert "$work/grey-alpha.pam" "${strip[@]}" -define png:color-type=4 -define png:bit-depth=8 grey-alpha.png
