#!/usr/bin/env python3
"""The game as one page: index.html with the game's script, program and data and the
pack maker's script inside (each gzip-compressed and base64-encoded), so that it plays
when opened from a file.

usage: single_page.py index.html tobralux.js tobralux.wasm tobralux.data tobralux-maker.js OUT.html
"""
import base64
import gzip
import os
import sys

MARKER = "<!-- the game inside -->\n"


def part(name, path):
    with open(path, "rb") as f:
        raw = f.read()
    packed = base64.b64encode(gzip.compress(raw, 9, mtime=0)).decode("ascii")
    return (f'<script type="application/octet-stream" id="tobralux-{name}" '
            f'data-size="{len(raw)}">{packed}</script>\n')


def main():
    page, js, wasm, data, maker, out = sys.argv[1:7]
    with open(page, encoding="utf-8") as f:
        html = f.read()
    if html.count(MARKER) != 1:
        sys.exit(f"{page}: no single line '{MARKER.strip()}' where the game goes")
    html = html.replace(MARKER, part("js", js) + part("wasm", wasm) + part("data", data) +
                        part("maker", maker))
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write(html)
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
