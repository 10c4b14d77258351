#!/usr/bin/env python3
"""Writes a whole-game script for the scripted runner: from a seed, a player that alternates
keys and taps moves atoms until the game ends; each move is chosen from the board the
program itself dumps, so the script replays exactly. Usage:

    make_game.py VELBRIN TYPE SEED OUT.script      (TYPE: easy, hard or timed)

It also writes OUT.expected, the lines of the final dump that the run must reproduce.
"""
import collections
import os
import random
import subprocess
import sys
import tempfile

COLUMNS, ROWS = 9, 8
TITLE_BAR = 20  # device rows above the game's screen
# The final dump's lines that the test compares.
EXPECTED = ["game.screen", "game.gameType", "game.score", "game.finalScore", "game.level",
            "game.atomsCollected", "game.bestCombo", "game.bombs", "game.timeUp", "game.timeLeft"]


def run(velbrin, lines, work):
    path = os.path.join(work, "probe.script")
    with open(path, "w") as f:
        f.write("\n".join(lines + ["dump"]) + "\n")
    out = subprocess.run([velbrin, "--headless", "--script", path, "--config-dir",
                          os.path.join(work, "config"), "--data-dir", os.path.join(work, "data")],
                         capture_output=True, text=True).stdout  # a run may stop on an open dialog
    for d in ("config", "data"):
        subprocess.run(["rm", "-rf", os.path.join(work, d)], check=True)
    dump = {}
    for line in out.splitlines():
        if "=" in line:
            k, v = line.split("=", 1)
            dump[k] = v  # the last dump wins
    return dump


def board(dump):
    return [dump["game.board%d" % r] for r in range(ROWS)]


def reachable(cells, sx, sy):
    seen = {(sx, sy)}
    queue = collections.deque([(sx, sy)])
    while queue:
        x, y = queue.popleft()
        for nx, ny in ((x, y - 1), (x, y + 1), (x - 1, y), (x + 1, y)):
            if 0 <= nx < COLUMNS and 0 <= ny < ROWS and (nx, ny) not in seen \
                    and not cells[ny][nx].isdigit():
                seen.add((nx, ny))
                queue.append((nx, ny))
    seen.discard((sx, sy))
    return sorted(seen)


def square_matches(cells, sx, sy, tx, ty):
    """How near the atom from (sx, sy) arriving at (tx, ty) comes to a molecule: the most
    cells of one 2 x 2 square around the target that would hold its colour (4 is a molecule)."""
    colour = cells[sy][sx]
    def same(x, y):
        if (x, y) == (tx, ty):
            return 1
        if (x, y) == (sx, sy) or not (0 <= x < COLUMNS and 0 <= y < ROWS):
            return 0
        return 1 if cells[y][x] == colour else 0
    return max(sum(same(tx + dx + i, ty + dy + j) for i in (0, 1) for j in (0, 1))
               for dx in (-1, 0) for dy in (-1, 0)
               if 0 <= tx + dx and tx + dx + 1 < COLUMNS and 0 <= ty + dy and ty + dy + 1 < ROWS)


def cursor_keys(fx, fy, tx, ty):
    keys = ["key RIGHT" if tx > fx else "key LEFT"] * abs(tx - fx)
    keys += ["key DOWN" if ty > fy else "key UP"] * abs(ty - fy)
    return keys


def tap(x, y):
    px, py = x * 16 + 18 + 6, y * 16 + 31 + 6 + TITLE_BAR
    return ["tap %d %d" % (px, py), "release %d %d" % (px, py)]


def main():
    velbrin, kind, seed, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    start = {"easy": [], "hard": ["key DOWN"], "timed": ["key DOWN", "key DOWN"]}[kind]
    chooser = random.Random(seed)
    lines = ["# A whole %s game from seed %d, made by make_game.py." % (kind, seed),
             "seed %d" % seed, "wait 500"] + start + ["key RETURN", "wait 500"]
    with tempfile.TemporaryDirectory() as work:
        for move in range(400):
            dump = run(velbrin, lines, work)
            if dump.get("game.screen") != "playing":
                break
            cells = board(dump)
            moves = [(x, y, t) for y in range(ROWS) for x in range(COLUMNS)
                     if cells[y][x].isdigit() for t in reachable(cells, x, y)]
            if not moves:
                break
            if int(dump["game.bombs"]) > 0 and chooser.random() < 0.5:
                lines += ["char 1", "wait 1500"]  # the atom bomb
                continue
            if move % 9 == 8 and dump["play.undoAvailable"] == "1":
                lines += ["char 3", "wait 300"]  # undo the last move
                continue
            best = max(square_matches(cells, m[0], m[1], *m[2]) for m in moves)
            good = [m for m in moves if square_matches(cells, m[0], m[1], *m[2]) == best]
            x, y, (tx, ty) = chooser.choice(good if chooser.random() < 0.9 else moves)
            if move % 2 == 0:
                cx, cy = int(dump["game.cursorColumn"]), int(dump["game.cursorRow"])
                lines += cursor_keys(cx, cy, x, y) + ["key RETURN"]
                lines += cursor_keys(x, y, tx, ty) + ["key RETURN"]
            else:
                lines += tap(x, y) + tap(tx, ty)
            lines.append("wait %d" % (1500 if kind != "timed" else 4000))
        # The end animation, then the name dialog when the score earns a place in the table.
        lines += ["wait 8000"]
        if run(velbrin, lines, work).get("dialog") == "6120":
            lines += ["answer ok", "wait 1000"]  # the name offered: the user's own
        lines += ["dump"]
        final = run(velbrin, lines[:-1], work)
    expected = ["%s=%s" % (k, final[k]) for k in EXPECTED if k in final]
    expected += ["game.board%d=%s" % (r, final["game.board%d" % r]) for r in range(ROWS)]
    with open(os.path.splitext(out)[0] + ".expected", "w") as f:
        f.write("\n".join(expected) + "\n")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
