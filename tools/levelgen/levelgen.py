#!/usr/bin/env python3
"""Makes the shipped level pack once; its output is curated and kept in data/game.

Each level is a maze of the editor's size n (cells 0..n, a wall border) with rooms
on the even cells, so the start cell (2, 2) is always free, a few extra openings
for loops, the answer's letters plus decoys, and monsters away from the start.
The files are written exactly as the level editor writes them (Windows-1252,
CR LF before each record line, the last line without a line end).

    python3 tools/levelgen/levelgen.py data/game
"""
import random
import sys
from pathlib import Path

LEVELS = [
    # (n, question lines, answer, decoys, monsters)
    (10, ["Welches Tier bellt?", "", ""], "HUND", "EK", 1),
    (11, ["Wie heißt die Hauptstadt", "von Frankreich?", ""], "PARIS", "LT", 1),
    (12, ["Welche Farbe hat der Himmel", "an einem klaren Tag?", ""], "BLAU", "RGN", 2),
    (13, ["Wie viele Tage", "hat eine Woche?", ""], "SIEBEN", "CH", 2),
    (14, ["Was scheint am Tag", "und wärmt die Erde?", ""], "SONNE", "MD", 2),
    (15, ["Welches Tier", "gibt uns Milch?", ""], "KUH", "ZGI", 3),
    (16, ["Welcher Fluss", "fließt durch Köln?", ""], "RHEIN", "MAS", 3),
    (17, ["Was fällt im Winter", "vom Himmel?", ""], "SCHNEE", "RGA", 3),
    (18, ["Welches Instrument", "hat 88 Tasten?", ""], "KLAVIER", "OG", 4),
    (19, ["Wer schrieb", "den Faust?", ""], "GOETHE", "SRCL", 4),
    (20, ["Welcher Planet ist der", "Sonne am nächsten?", ""], "MERKUR", "VSNA", 4),
    (22, ["Wie heißt der höchste Berg", "Deutschlands?", ""], "ZUGSPITZE", "BR", 5),
    (24, ["Welches Tier trägt sein", "Haus auf dem Rücken?", ""], "SCHNECKE", "ML", 5),
    (25, ["Wie nennt man ein Jahr", "mit 366 Tagen?", ""], "SCHALTJAHR", "E", 5),
    (27, ["Wie heißt das größte", "Säugetier der Welt?", ""], "BLAUWAL", "FSIHK", 6),
]


def make_maze(n, rng):
    """walls[x][y] for cells 0..n; rooms on even coordinates 2..n-2."""
    walls = [[1] * (n + 1) for _ in range(n + 1)]
    rooms = [(x, y) for x in range(2, n - 1, 2) for y in range(2, n - 1, 2)]
    for x, y in rooms:
        walls[x][y] = 0
    # Depth-first carving between neighbouring rooms.
    seen = {(2, 2)}
    stack = [(2, 2)]
    while stack:
        x, y = stack[-1]
        options = [(x + dx, y + dy, dx, dy) for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2))
                   if (x + dx, y + dy) in rooms and (x + dx, y + dy) not in seen]
        if not options:
            stack.pop()
            continue
        nx, ny, dx, dy = rng.choice(options)
        walls[x + dx // 2][y + dy // 2] = 0
        seen.add((nx, ny))
        stack.append((nx, ny))
    # Extra openings make loops, so that monsters can be walked around.
    inner = [(x, y) for x in range(2, n - 1) for y in range(2, n - 1)
             if walls[x][y] == 1 and (x % 2) != (y % 2)]
    for x, y in rng.sample(inner, len(inner) // 6):
        walls[x][y] = 0
    # The player starts on the corner (2.0, 2.0) and may walk along x = 2.0 or
    # y = 2.0: a free strip inside the border keeps walls off the player's nose.
    for k in range(1, n):
        walls[1][k] = 0
        walls[k][1] = 0
    return walls


def reachable(walls, n, start=(2, 2)):
    seen = {start}
    todo = [start]
    while todo:
        x, y = todo.pop()
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            c = (x + dx, y + dy)
            if 0 <= c[0] <= n and 0 <= c[1] <= n and not walls[c[0]][c[1]] and c not in seen:
                seen.add(c)
                todo.append(c)
    return seen


def centred(text):
    return " " * ((35 - len(text)) // 2) + text + " " * 50


def level_file(n, questions, answer, decoys, monsters, seed):
    rng = random.Random(seed)
    walls = make_maze(n, rng)
    free = sorted(reachable(walls, n) - {(1, 1), (1, 2), (2, 1), (2, 2), (1, 3), (3, 1), (2, 3), (3, 2), (3, 3)})
    rng.shuffle(free)
    objects = {}
    for letter in answer + decoys:
        x, y = free.pop()
        objects[(x, y)] = ("o", ord(letter) - ord("A") + 1, letter)
    far = [c for c in free if abs(c[0] - 2) + abs(c[1] - 2) >= n // 2]
    for _ in range(monsters):
        c = far.pop()
        free.remove(c)
        objects[c] = ("m", 0, "")
    assert len(objects) <= 19
    lines = [centred(q) for q in questions] + [";", answer, str(n + 1)]
    records = []
    for (x, y) in sorted(objects):
        kind, model, letter = objects[(x, y)]
        line = f"{kind}{model:2d},{x:2d}.5,{y:2d}.5,  0"
        if kind == "o":
            line += "," + letter
        records.append(line)
    for x in range(n + 1):
        for y in range(n + 1):
            if walls[x][y]:
                records.append(f"{x:2d},{y:2d}")
    text = "\r\n".join(lines) + "".join("\r\n" + r for r in records)
    return text.encode("cp1252")


def main():
    out = Path(sys.argv[1])
    names = []
    for i, (n, questions, answer, decoys, monsters) in enumerate(LEVELS, start=1):
        name = f"level{i:02d}.lev"
        (out / name).write_bytes(level_file(n, questions, answer, decoys, monsters, 1000 + i))
        names.append(name)
    (out / "tobralux.ini").write_bytes(("\r\n".join(names) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
