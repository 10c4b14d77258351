#!/usr/bin/env python3
"""play_bot: writes a script for the headless runner that plays one easy game to its end.

It replays what it has written so far after every move, reads the board from `dump`, and
takes a move that completes a square of four when there is one, else the move that puts the
atom beside the most atoms of its colour. The game is seeded, so the script it writes plays
the same game every time the rules and the random sequence stay the same.

    tools/play_bot/play_bot.py build/velbrin > tests/scripts/high_score.script
"""
import os
import random
import subprocess
import sys
import tempfile

SEED = 11
TITLE_BAR = 20  # device rows above the game screen


def cell_point(column, row):
    """The device-screen pixel of a cell's press."""
    return column * 16 + 18, row * 16 + 31 + TITLE_BAR


def replay(velbrin, lines):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "probe.script")
        with open(path, "w") as f:
            f.write("\n".join(lines + ["dump"]) + "\n")
        out = subprocess.run([velbrin, "--headless", "--script", path, "--config-dir", work + "/config",
                              "--data-dir", work + "/data"], capture_output=True, text=True, check=True)
    return dict(line.split("=", 1) for line in out.stdout.splitlines() if "=" in line)


def legal_moves(board):
    """Every (atom, cell) move on the board: a free cell the atom's path can reach."""
    at = lambda c, r: board[r][c]
    free = lambda c, r: at(c, r) == "." or at(c, r) in "abcdefgh"

    def reachable(c0, r0):
        seen, todo = {(c0, r0)}, [(c0, r0)]
        while todo:
            c, r = todo.pop()
            for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                n = (c + dc, r + dr)
                if 0 <= n[0] < 9 and 0 <= n[1] < 8 and n not in seen and free(*n):
                    seen.add(n)
                    todo.append(n)
        seen.discard((c0, r0))
        return seen

    atoms = [(c, r) for c in range(9) for r in range(8) if at(c, r) in "12345678"]
    return [(s, t) for s in atoms for t in reachable(*s)]


def alike_beside(board, move):
    """How many atoms of the moving atom's colour stand around the cell it goes to."""
    (sc, sr), (tc, tr) = move
    return sum(1 for dc in (-1, 0, 1) for dr in (-1, 0, 1)
               if (dc or dr) and 0 <= tc + dc < 9 and 0 <= tr + dr < 8 and (tc + dc, tr + dr) != (sc, sr)
               and board[tr + dr][tc + dc] == board[sr][sc])


def choose(board, rng):
    at = lambda c, r: board[r][c]
    moves = legal_moves(board)
    for s, t in moves:
        colour = at(*s)
        for ox in (0, -1):
            for oy in (0, -1):
                square = [(t[0] + ox + i, t[1] + oy + j) for i in (0, 1) for j in (0, 1)]
                if all(0 <= x < 9 and 0 <= y < 8 for x, y in square) and all(
                        p == t or (at(*p) == colour and p != s) for p in square):
                    return s, t
    return max(moves, key=lambda m: alike_beside(board, m) + rng.random() / 2) if moves else None

def main():
    velbrin = sys.argv[1]
    rng = random.Random(5)
    lines = ["# One easy game, played to its end by tools/play_bot/play_bot.py.",
             "seed %d" % SEED, "wait 600", "tap 40 130", "wait 300"]  # the easy button
    while True:
        state = replay(velbrin, lines)
        if state.get("game.screen") != "playing":
            break
        move = choose([state["game.board%d" % r] for r in range(8)], rng)
        if move is None:
            break
        (sx, sy), (tx, ty) = cell_point(*move[0]), cell_point(*move[1])
        lines += ["tap %d %d" % (sx, sy), "wait 40", "tap %d %d" % (tx, ty), "wait 700"]
    lines.append("# The game has ended with %s points." % state.get("game.score"))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
