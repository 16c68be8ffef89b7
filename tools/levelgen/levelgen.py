#!/usr/bin/env python3
"""Makes the shipped level pack once; its output is checked and kept in data/game.

Each level is a maze of the editor's size n (cells 0..n, a wall border): corridors
one cell wide carved from the start cell (2, 2) by a growing tree, so that they run
right up to the border (no strips or pockets along it), with long and short runs,
dead ends, and a few extra openings that make loops. The answer's letters are
placed so that the shortest fair route (the rules of levelcheck: no other letter,
no monster's start cell on it) takes about the level's target time; decoys stand
beside the route, monsters in side corridors near it. In the first three levels
each monster waits behind a decoy in a side branch it cannot leave (objects block
monsters), so that these levels are fair with the monsters walking.
The files are written exactly as the level editor writes them (Windows-1252, CR LF
before each record line, the last line without a line end).

    python3 tools/levelgen/levelgen.py data/game
"""
import random
import sys
from collections import deque
from pathlib import Path

# (question lines, answer): general knowledge for players of 10 and up; answers in
# the game's alphabet (Ä, Ö, Ü, ß written AE, OE, UE, SS).
QUESTIONS = [
    (["Welches Tier bellt?"], "HUND"),
    (["Welches Tier gibt uns Milch?"], "KUH"),
    (["Welche Farbe hat der Himmel", "an einem klaren Tag?"], "BLAU"),
    (["Wie heißt die Hauptstadt", "von Österreich?"], "WIEN"),
    (["Wie heißt die Hauptstadt", "von Frankreich?"], "PARIS"),
    (["Was scheint am Tag", "und wärmt die Erde?"], "SONNE"),
    (["Welcher Fluss fließt", "durch Köln?"], "RHEIN"),
    (["Welches orange Gemüse", "wächst unter der Erde?"], "MOEHRE"),
    (["Wie viele Tage", "hat eine Woche?"], "SIEBEN"),
    (["Was fällt im Winter", "vom Himmel?"], "SCHNEE"),
    (["Wer schrieb", "den „Faust“?"], "GOETHE"),
    (["Welcher Planet ist der", "Sonne am nächsten?"], "MERKUR"),
    (["Welches Tier hat den", "längsten Hals?"], "GIRAFFE"),
    (["Welches Instrument", "hat 88 Tasten?"], "KLAVIER"),
    (["Wie heißt das größte", "Säugetier der Welt?"], "BLAUWAL"),
    (["Auf welcher Straße fahren", "Autos besonders schnell?"], "AUTOBAHN"),
    (["Welches Tier trägt sein", "Haus auf dem Rücken?"], "SCHNECKE"),
    (["Welche Jahreszeit kommt", "nach dem Winter?"], "FRUEHLING"),
    (["Wie heißt der höchste Berg", "Deutschlands?"], "ZUGSPITZE"),
    (["Wie nennt man ein Jahr", "mit 366 Tagen?"], "SCHALTJAHR"),
]
DIRS = ((0, 1), (1, 0), (0, -1), (-1, 0))
START = (2, 2)


def make_maze(n, rng, straightness, loop_share):
    walls = [[1] * (n + 1) for _ in range(n + 1)]

    def inside(x, y):
        return 1 <= x <= n - 1 and 1 <= y <= n - 1

    def is_open(x, y):
        return 0 <= x <= n and 0 <= y <= n and walls[x][y] == 0

    def carvable(x, y, fx, fy):
        """(x, y) may open from (fx, fy): no other open cell beside or ahead of it."""
        if not inside(x, y) or walls[x][y] == 0:
            return False
        dx, dy = x - fx, y - fy
        for ex, ey in DIRS:
            if (x + ex, y + ey) != (fx, fy) and is_open(x + ex, y + ey):
                return False
        px, py = dy, dx  # across the way
        for s in (1, -1):
            if is_open(x + px * s, y + py * s) or is_open(x + dx + px * s, y + dy + py * s):
                return False
        return True

    walls[START[0]][START[1]] = 0
    frontier = [(START, None)]
    while frontier:
        i = len(frontier) - 1 if rng.random() < 0.75 else rng.randrange(len(frontier))
        (x, y), last = frontier[i]
        options = [(x + dx, y + dy, (dx, dy)) for dx, dy in DIRS if carvable(x + dx, y + dy, x, y)]
        if not options:
            frontier.pop(i)
            continue
        ahead = [o for o in options if o[2] == last]
        nx, ny, d = ahead[0] if ahead and rng.random() < straightness else rng.choice(options)
        walls[nx][ny] = 0
        frontier.append(((nx, ny), d))
    # Loops: walls between two corridor cells in a line, opened without making a room.
    joints = []
    for x in range(1, n):
        for y in range(1, n):
            if walls[x][y] == 0:
                continue
            if is_open(x - 1, y) and is_open(x + 1, y) and not is_open(x, y - 1) and not is_open(x, y + 1):
                joints.append((x, y))
            elif is_open(x, y - 1) and is_open(x, y + 1) and not is_open(x - 1, y) and not is_open(x + 1, y):
                joints.append((x, y))
    for x, y in rng.sample(joints, int(len(joints) * loop_share)):
        walls[x][y] = 0
    return walls


def open_cells(walls, n):
    return [(x, y) for x in range(n + 1) for y in range(n + 1) if walls[x][y] == 0]


def route(walls, n, answer, objects):
    """Shortest fair route (the rules of levelcheck): (steps, turns, seconds, cells)."""
    at = {c: i for i, c in enumerate(objects)}
    kinds = [o for o in objects.values()]
    keys = list(objects.keys())
    start = (START, 0, 0)
    parent = {start: None}
    todo = deque([start])
    goal = None
    while todo and goal is None:
        (x, y), k, eaten = todo.popleft()
        for dx, dy in DIRS:
            c = (x + dx, y + dy)
            if not (0 <= c[0] <= n and 0 <= c[1] <= n) or walls[c[0]][c[1]]:
                continue
            nk, ne = k, eaten
            if c in at and not eaten & (1 << at[c]):
                kind, letter = kinds[at[c]]
                if kind == "m" or letter != answer[k]:
                    continue
                nk, ne = k + 1, eaten | (1 << at[c])
            s = (c, nk, ne)
            if s in parent:
                continue
            parent[s] = ((x, y), k, eaten)
            if nk == len(answer):
                goal = s
                break
            todo.append(s)
    if goal is None:
        return None
    cells = []
    s = goal
    while s is not None:
        cells.append(s[0])
        s = parent[s]
    cells.reverse()
    turns, heading = 0, 0
    for a, b in zip(cells, cells[1:]):
        d = DIRS.index((b[0] - a[0], b[1] - a[1]))
        q = (d - heading) % 4
        turns += 1 if q == 3 else q
        heading = d
    steps = len(cells)
    return steps, turns, steps / 3.0 + turns * 0.75, cells


def distances(walls, n, start, blocked):
    dist, todo = {start: 0}, deque([start])
    while todo:
        x, y = todo.popleft()
        for dx, dy in DIRS:
            c = (x + dx, y + dy)
            if (0 <= c[0] <= n and 0 <= c[1] <= n and not walls[c[0]][c[1]] and c not in dist
                    and c not in blocked):
                dist[c] = dist[(x, y)] + 1
                todo.append(c)
    return dist


def behind(walls, n, d, route_cells):
    """Cells cut off from the route when cell d is blocked."""
    seen, todo = set(route_cells) | {d}, deque(route_cells)
    while todo:
        x, y = todo.popleft()
        for dx, dy in DIRS:
            c = (x + dx, y + dy)
            if 0 <= c[0] <= n and 0 <= c[1] <= n and not walls[c[0]][c[1]] and c not in seen:
                seen.add(c)
                todo.append(c)
    return [c for c in open_cells(walls, n) if c not in seen]


def place(n, walls, answer, target, decoy_count, monster_count, trapped, rng):
    cells = [c for c in open_cells(walls, n) if abs(c[0] - 2) + abs(c[1] - 2) >= 2]
    # Letters one after another, each about a share of the target's walk from the last.
    share = target * 3.0 / 1.5 / len(answer)
    best = None
    for _ in range(200):
        spots, here = [], START
        for _letter in answer:
            dist = distances(walls, n, here, set(spots))
            fits = [c for c in cells if c not in spots and c in dist
                    and 0.6 * share <= dist[c] <= 1.4 * share]
            here = rng.choice(fits) if fits else rng.choice([c for c in cells if c not in spots])
            spots.append(here)
        objects = {c: ("o", l) for c, l in zip(spots, answer)}
        r = route(walls, n, answer, objects)
        if r and (best is None or abs(r[2] - target) < abs(best[1][2] - target)):
            best = (objects, r)
    objects, r = best
    on_route = set(r[3])
    near = [c for c in cells if c not in on_route and c not in objects
            and any((c[0] + dx, c[1] + dy) in on_route for dx, dy in DIRS)]
    rng.shuffle(near)
    monsters = []
    for d in near:
        if len(monsters) >= monster_count or not trapped:
            break
        hidden = [c for c in behind(walls, n, d, r[3]) if c not in objects]
        if len(hidden) < 3:
            continue
        # The monster waits at the far end of the branch the decoy closes.
        far = max(hidden, key=lambda c: abs(c[0] - d[0]) + abs(c[1] - d[1]))
        objects[d] = ("o", rng.choice([l for l in "ABCDEFGHIKLMNOPRSTUW" if l != answer[0]]))
        objects[far] = ("m", "")
        monsters.append(far)
    decoys = sum(1 for c, (k, _) in objects.items() if k == "o") - len(answer)
    for d in near:
        if decoys >= decoy_count:
            break
        if d in objects:
            continue
        objects[d] = ("o", rng.choice("ABDEGHIKLMNOPRSTU"))
        after = route(walls, n, answer, objects)
        if after is None or after[2] > r[2] + 1:
            del objects[d]
            continue
        decoys += 1
    # Untrapped monsters: side corridors two to four cells from the route.
    dist = {c: 0 for c in on_route}
    todo = deque(on_route)
    while todo:
        x, y = todo.popleft()
        for dx, dy in DIRS:
            c = (x + dx, y + dy)
            if 0 <= c[0] <= n and 0 <= c[1] <= n and not walls[c[0]][c[1]] and c not in dist:
                dist[c] = dist[(x, y)] + 1
                todo.append(c)
    guard = [c for c, k in dist.items() if 2 <= k <= 4 and c not in objects
             and abs(c[0] - 2) + abs(c[1] - 2) >= 6]
    rng.shuffle(guard)
    while len(monsters) < monster_count and guard:
        c = guard.pop()
        objects[c] = ("m", "")
        monsters.append(c)
    return objects, route(walls, n, answer, objects)


def centred(text):
    return " " * ((35 - len(text)) // 2) + text + " " * 50


def level_file(n, questions, answer, objects, walls):
    lines = [centred(q) for q in (questions + ["", ""])[:3]] + [";", answer, str(n + 1)]
    records = []
    for (x, y) in sorted(objects):
        kind, letter = objects[(x, y)]
        model = ord(letter) - ord("A") + 1 if kind == "o" else 0
        line = f"{kind}{model:2d},{x:2d}.5,{y:2d}.5,  0"
        if kind == "o":
            line += "," + letter
        records.append(line)
    for x in range(n + 1):
        for y in range(n + 1):
            if walls[x][y]:
                records.append(f"{x:2d},{y:2d}")
    return ("\r\n".join(lines) + "".join("\r\n" + r for r in records)).encode("cp1252")


def main():
    out = Path(sys.argv[1])
    count = len(QUESTIONS)
    names = []
    for i, (questions, answer) in enumerate(QUESTIONS):
        step = i / (count - 1)
        n = round(10 + 17 * step)
        target = 20 + 50 * step
        monsters = 1 + i // 4
        decoys = min(2 + i // 5, 19 - len(answer) - monsters)
        # Seeds in turn until the finished level's time lies near its target.
        for attempt in range(50):
            rng = random.Random(2026 + i + 1000 * attempt)
            walls = make_maze(n, rng, straightness=0.6 - 0.3 * step, loop_share=0.12)
            objects, r = place(n, walls, answer, target, decoys, monsters, i < 3, rng)
            placed = sum(1 for k, _ in objects.values() if k == "m")
            if (r is not None and len(objects) <= 19 and placed == monsters
                    and abs(r[2] - target) <= 4 and r[2] <= 72):
                break
        else:
            raise SystemExit(f"no fitting level for {answer}")
        name = f"level{i + 1:02d}.lev"
        (out / name).write_bytes(level_file(n, questions, answer, objects, walls))
        names.append(name)
        print(f"{name} n={n} {answer} route {r[0]} cells, {r[1]} turns, {r[2]:.0f} s (target {target:.0f})")
    for old in out.glob("level*.lev"):
        if old.name not in names:
            old.unlink()
    (out / "tobralux.ini").write_bytes(("\r\n".join(names) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
