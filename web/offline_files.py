#!/usr/bin/env python3
"""The installed page's service worker: the template with the list of the page's files
and a version made of their content (a new build, a new worker).

usage: offline_files.py service-worker.js OUT_DIR FILE...
"""
import hashlib
import json
import os
import sys


def main():
    template, out_dir, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(out_dir, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read() + b"\0")
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16])
    text = text.replace("@FILES@", json.dumps(["./"] + files))
    out = os.path.join(out_dir, "service-worker.js")
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
