#!/usr/bin/env python3
"""Writes the screenshot script: every screen of the game, one `shot` each. The title at each
highlight, the instructions, the high scores of each type, then an easy game played from a
seed (as make_game.py plays) with shots of the path preview, the travelling atom, a pop, the
level-up banner, the paused screen and the end with its summary; the moments are found by
probing the program's own dump. Usage:

    make_shots.py VELBRIN SEED OUT.script     (shots are written as shots/NAME.png)
"""
import os
import random
import sys
import tempfile

import make_game as game

INSTRUCTIONS_TAP = (126, 124 + game.TITLE_BAR)  # right of the emblem on the title


def probe(velbrin, lines, work):
    """The dump at the end of lines, without writing their shots."""
    return game.run(velbrin, [l for l in lines if not l.startswith("shot ")], work)


def shot(name):
    return "shot shots/%s.png" % name


def main():
    velbrin, seed, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    chooser = random.Random(seed)
    lines = ["# Every screen of the game, made by make_shots.py.", "seed %d" % seed, "wait 500",
             shot("title-easy"), "key DOWN", "wait 100", shot("title-hard"), "key DOWN",
             "wait 100", shot("title-timed"),
             # Left alone, the title gives way to the high scores of the highlighted type.
             "wait 21100", shot("highscores-timed"), "key UP", "wait 300", "key UP",
             "wait 21100", shot("highscores-hard"), "key UP", "wait 300", "key UP",
             "wait 21100", shot("highscores-easy"), "key UP", "wait 300",
             "tap %d %d" % INSTRUCTIONS_TAP, "release %d %d" % INSTRUCTIONS_TAP, "wait 300",
             shot("instructions"), "key UP", "wait 300",
             "key RETURN", "wait 500", shot("play-start")]
    wanted = {"play-path", "play-travel", "play-pop", "play-levelup", "play-paused",
              "gameover-pop"}
    with tempfile.TemporaryDirectory() as work:
        for move in range(400):
            dump = probe(velbrin, lines, work)
            if dump.get("game.screen") != "playing":
                break
            cells = game.board(dump)
            moves = [(x, y, t) for y in range(game.ROWS) for x in range(game.COLUMNS)
                     if cells[y][x].isdigit() for t in game.reachable(cells, x, y)]
            if not moves:
                break
            best = max(game.square_matches(cells, m[0], m[1], *m[2]) for m in moves)
            good = [m for m in moves if game.square_matches(cells, m[0], m[1], *m[2]) == best]
            x, y, (tx, ty) = chooser.choice(good if chooser.random() < 0.9 else moves)
            cx, cy = int(dump["game.cursorColumn"]), int(dump["game.cursorRow"])
            lines += game.cursor_keys(cx, cy, x, y) + ["key RETURN"] + game.cursor_keys(x, y, tx, ty)
            if "play-path" in wanted and abs(tx - x) + abs(ty - y) > 2:
                lines += ["wait 100", shot("play-path")]
                wanted.discard("play-path")
            lines += ["key RETURN"]
            if "play-travel" in wanted and abs(tx - x) + abs(ty - y) > 2:
                lines += ["wait 30", shot("play-travel")]
                wanted.discard("play-travel")
            # Frame by frame while a molecule is due, until it pops and any banner shows.
            if best == 4 and wanted & {"play-pop", "play-levelup"}:
                collected = int(dump["game.atomsCollected"])
                for _ in range(150):
                    lines.append("wait 10")
                    now = probe(velbrin, lines, work)
                    if "play-pop" in wanted and int(now["game.atomsCollected"]) > collected:
                        lines.append(shot("play-pop"))
                        wanted.discard("play-pop")
                    if int(now["play.levelUpTimer"]) > 15:
                        lines.append(shot("play-levelup"))
                        wanted.discard("play-levelup")
                        break
                    if now["game.phase"] == "0" and int(now["game.atomsCollected"]) > collected:
                        break
            free = sum(1 for row in cells for c in row if not c.isdigit())
            if free <= 4 and "gameover-pop" in wanted:
                # The board may fill with this move: catch the end's pop as it starts.
                for _ in range(120):
                    lines.append("wait 20")
                    if probe(velbrin, lines, work).get("game.screen") == "gameover":
                        lines.append(shot("gameover-pop"))
                        wanted.discard("gameover-pop")
                        break
            lines.append("wait 1500")
            if "play-paused" in wanted and move == 6:
                lines += ["key PAUSE", "wait 500", shot("play-paused"), "key UP", "wait 300"]
                wanted.discard("play-paused")
        # The end: once every atom has popped, the summary stands alone.
        now = probe(velbrin, lines, work)
        lines += [shot("gameover-summary"), "wait 6000"]
        if probe(velbrin, lines, work).get("dialog") == "6120":
            lines += ["answer ok", "wait 1000"]
        lines += [shot("highscores-after-game")]
    if wanted:
        sys.stderr.write("final level %s, atoms %s\n" % (now.get("game.level"), now.get("game.atomsCollected")))
        sys.exit("make_shots.py: no moment found for " + ", ".join(sorted(wanted)))
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
