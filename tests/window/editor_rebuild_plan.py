#!/usr/bin/env python3
"""The actions a level designer takes to rebuild a level in the editor with its tools.

Usage: editor_rebuild_plan.py LEVEL START_OUT PLAN_OUT

Writes START_OUT, the level with its texts and border only (what "Neu" and typing the
question give), and PLAN_OUT, one action a line:
  tool WHAT           Mauer (1), Buchstabe (2), Monster (3) chosen, or a letter in the list
  form INDEX          the "Form" list: 0 Stift, 2 Linie
  line X0 Y0 X1 Y1    a wall line dragged from cell to cell (Linie)
  click X Y           a click on a cell (a letter or a monster)
The wall lines are the fewest straight runs a greedy cover finds for the level's inner
walls; the letters of the answer are placed in its order, so that the letter list moves
on by itself, then the other letters, then the monsters.
"""
import sys


def load(path):
    text = open(path, "rb").read().decode("cp1252").replace("\r", "")
    lines = text.split("\n")
    semicolon = lines.index(";")
    answer, size = lines[semicolon + 1], int(lines[semicolon + 2][:2])
    walls, objects = set(), []
    for line in lines[semicolon + 3:]:
        if not line.strip():
            continue
        if line[0] in "om":
            parts = line[1:].split(",")
            cell = (int(float(parts[1])), int(float(parts[2])))
            # A monster is kept as None: "M" is a letter too.
            objects.append((cell, None if line[0] == "m" else parts[-1].strip()))
        else:
            x, y = line.split(",")
            walls.add((int(x), int(y)))
    return lines[: semicolon + 3], answer, size, walls, objects


def runs(cells, n):
    found = []
    for horizontal in (True, False):
        for a in range(1, n):
            b = 1
            while b < n:
                cell = (b, a) if horizontal else (a, b)
                if cell in cells:
                    start = b
                    while b < n and ((b, a) if horizontal else (a, b)) in cells:
                        b += 1
                    found.append([((i, a) if horizontal else (a, i)) for i in range(start, b)])
                else:
                    b += 1
    return found


def cover(cells, n):
    left, chosen = set(cells), []
    candidates = runs(cells, n)
    while left:
        best = max(candidates, key=lambda run: len(left.intersection(run)))
        left.difference_update(best)
        chosen.append(best)
    return chosen


def main():
    level, start_out, plan_out = sys.argv[1:4]
    head, answer, size, walls, objects = load(level)
    n = size - 1
    border = {c for c in walls if 0 in c or n in c}
    with open(start_out, "wb") as out:
        body = "\r\n".join(head) + "".join("\r\n%2d,%2d" % c for c in sorted(border)) + "\r\n"
        out.write(body.encode("cp1252"))
    plan = ["tool 1", "form 2"]
    for run in cover(walls - border, n):
        plan.append("line %d %d %d %d" % (run[0] + run[-1]))
    plan += ["tool 2", "form 0"]
    letters = [o for o in objects if o[1] is not None]
    ordered = []
    for letter in answer:
        match = next(o for o in letters if o[1] == letter and o not in ordered)
        ordered.append(match)
    chosen = None
    for i, (cell, letter) in enumerate(ordered + [o for o in letters if o not in ordered]):
        # In the answer's order the list moves on by itself; other letters are typed.
        if i == 0 or i >= len(answer):
            plan.append("tool " + letter)
        plan.append("click %d %d" % cell)
    plan.append("tool 3")
    plan += ["click %d %d" % cell for cell, kind in objects if kind is None]
    open(plan_out, "w").write("\n".join(plan) + "\n")


main()
