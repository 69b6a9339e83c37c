#!/usr/bin/env python3
"""The executable against the local server: a returning player's start fetches the sample
configuration, feed and picture from scripts/serve-remote (127.0.0.1, a free port), and the
menu-ad page is on screen over the menu. Exits 0 when the screenshot shows the picture.

usage: menu_ad_from_local_server.py PINFALL_EXECUTABLE OUT_PNG
"""
import os, subprocess, sys, tempfile, zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))


def read_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGB or RGBA PNG."""
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    pos, idat, w, h, channels = 8, b'', 0, 0, 4
    while pos < len(data):
        n = int.from_bytes(data[pos:pos + 4], 'big')
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if tag == b'IHDR':
            w, h = int.from_bytes(body[0:4], 'big'), int.from_bytes(body[4:8], 'big')
            channels = {2: 3, 6: 4}[body[9]]
        elif tag == b'IDAT':
            idat += body
        pos += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), w * channels, [], bytearray(w * channels)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, channels, rows


def main():
    exe, out = sys.argv[1], sys.argv[2]
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, 'scripts', 'serve-remote')],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        line = server.stdout.readline()
        url = line.strip().split(' at ')[-1]
        assert url.startswith('http://127.0.0.1:'), line
        with tempfile.TemporaryDirectory() as data:
            env = dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy')
            base = [exe, '--headless', '--data-dir', data]
            # The first start opens the welcome page; the second is a returning player's.
            subprocess.run(base + ['--frames', '5'], env=env, check=True, capture_output=True, timeout=120)
            run = subprocess.run(base + ['--remote-url', url, '--settle-downloads', '--verbose', '--screenshot', out,
                                         '--at', '5'], env=env, capture_output=True, text=True, timeout=120)
            sys.stderr.write(run.stderr)
            if run.returncode != 0:
                return run.returncode
    finally:
        server.terminate()
        server.wait(timeout=10)
    w, h, ch, rows = read_png(out)
    # The sample feed's picture is green from top to bottom; the menu is dark blue.
    for fy in (0.16, 0.9):
        px = rows[int(h * fy)][int(w * 0.5) * ch:int(w * 0.5) * ch + 3]
        r, g, b = px[0], px[1], px[2]
        if not (g > 150 and g > r + 40 and g > b + 40):
            print('no menu-ad picture at %.0f%% of the height: pixel %s' % (fy * 100, tuple(px)))
            return 1
    print('menu-ad page on screen')
    return 0


if __name__ == '__main__':
    sys.exit(main())
