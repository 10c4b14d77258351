#!/usr/bin/env python3
"""A new easy game in the real window, from the first start to a named high score, played with
the mouse alone or with the keyboard alone through xdotool (DISPLAY is the test's own).

The game records itself (--record); the headless runner replays that recording after each
step to read the board, so the session plays whatever game the window's random seed gives and
waits by asking: every key and click is sent once, and the session goes on only when the
recording shows the game has taken it. At the end the game's own stored table holds the name.

    play_to_high_score.py VELBRIN KLTOOL mouse|keys WORKDIR
"""
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "play_bot"))
import play_bot  # noqa: E402  (the move chooser of the bot that wrote tests/scripts/high_score.script)

INPUT = re.compile(r"^(key|char|tap|drag|release) ")
TITLE_BAR = 20
EASY_BUTTON = (40, 110 + TITLE_BAR)  # device pixels inside the title's EASY GAME button
DONE_KEY = (30, 210)  # the left soft key
DEADLINE = 60  # seconds any one wait may take before the session is called stalled


QUALIFIES = 230  # points: above the default table's last entry (200), with room for a tie


def filling_move(board, rng):
    """A move that puts an atom among the fewest of its colour: no molecule, so the board
    fills and the game ends."""
    moves = play_bot.legal_moves(board)
    return min(moves, key=lambda m: play_bot.alike_beside(board, m) + rng.random() / 2) if moves else None


class Stalled(Exception):
    pass


class Session:
    def __init__(self, velbrin, kltool, mode, work):
        self.velbrin, self.kltool, self.mode, self.work = velbrin, kltool, mode, work
        self.record = os.path.join(work, "game.txt")
        self.config, self.data = os.path.join(work, "config"), os.path.join(work, "data")
        self.probes = 0
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        self.err = open(os.path.join(work, "game.err"), "w")
        self.game = subprocess.Popen([velbrin, "--record", self.record, "--config-dir", self.config,
                                      "--data-dir", self.data], env=env, stderr=self.err)
        self.window = self.wait("the Velbrin window to show", self.find_window)

    def find_window(self):
        if self.game.poll() is not None:
            raise Stalled("velbrin ended before its window showed")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Velbrin$"], capture_output=True,
                               text=True).stdout.split()
        return found[0] if found else None

    def wait(self, what, probe):
        deadline = time.monotonic() + DEADLINE
        while True:
            value = probe()
            if value:
                return value
            if time.monotonic() > deadline:
                raise Stalled("gave up after %d s waiting for %s" % (DEADLINE, what))
            time.sleep(0.02)

    def lines(self):
        # The recording is written under a temporary name and takes its own at the end.
        for path in glob.glob(self.record + ".tmp-*") + [self.record]:
            try:
                with open(path) as f:
                    text = f.read()
            except FileNotFoundError:
                continue
            return text.splitlines()[: text.count("\n")]  # only whole lines
        return []

    def count(self, pattern):
        return sum(1 for line in self.lines() if re.match(pattern, line))

    def send(self, what, command, pattern, n):
        """Runs the xdotool command and waits until the recording holds n more lines of the
        pattern: the game has taken what it sent."""
        before = self.count(pattern)
        subprocess.run(["xdotool"] + command, check=True)
        self.wait("the game to take " + what, lambda: self.count(pattern) >= before + n)

    def keys(self, *names):
        # --window is left out on purpose: the keys go where the keyboard focus is, as a
        # player's do, so a window that did not take the focus loses them.
        self.send("the keys " + " ".join(names), ["key", "--delay", "8"] + list(names), r"key \S+ up$", len(names))

    def at(self, x, y):
        # The device screen at the largest whole zoom that fits the window, centred; the window
        # manager may make the window larger than it asked to be, at any time after it shows.
        geometry = subprocess.run(["xdotool", "getwindowgeometry", self.window], capture_output=True,
                                  text=True).stdout
        width, height = map(int, re.search(r"Geometry: (\d+)x(\d+)", geometry).groups())
        self.zoom = max(1, min(width // 176, height // 220))
        self.left, self.top = (width - 176 * self.zoom) // 2, (height - 220 * self.zoom) // 2
        return [str(self.left + x * self.zoom + self.zoom // 2), str(self.top + y * self.zoom + self.zoom // 2)]

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--window", self.window] + self.at(x, y), check=True)
        # The click as the pointer makes it (xdotool's click on a named window is a synthetic
        # event, which SDL ignores).
        self.send("a click at %d %d" % (x, y), ["click", "1"], r"release %d %d$" % (x, y), 1)

    def hover(self, x, y):
        self.send("the mouse at %d %d" % (x, y), ["mousemove", "--window", self.window] + self.at(x, y), r"drag ", 1)

    def probe(self):
        """Input that changes nothing, so that the recording reaches the present moment."""
        self.probes += 1
        if self.mode == "mouse":
            self.hover(150 + self.probes % 2, 150)  # over the board's right rail, off every area
        else:
            self.keys("ctrl")  # Ctrl alone is half of a shortcut: nothing acts on it

    def state(self):
        """The game as it is now: the recording so far replayed headless."""
        replay = os.path.join(self.work, "replay")
        shutil.rmtree(replay, ignore_errors=True)
        os.makedirs(replay)
        script = os.path.join(replay, "game.script")
        with open(script, "w") as f:
            f.write("\n".join(self.lines() + ["dump", ""]))
        out = subprocess.run([self.velbrin, "--headless", "--script", script, "--config-dir", replay + "/config",
                              "--data-dir", replay + "/data"], capture_output=True, text=True)
        if out.returncode != 0:
            raise Stalled("the replay of the recording failed: " + out.stderr.strip())
        dumps = out.stdout.split("game.screen=")
        return dict(line.split("=", 1) for line in ("game.screen=" + dumps[-1]).splitlines() if "=" in line)

    def settled(self):
        """The state once no atom travels: the session probes until it sees that."""
        while True:
            self.probe()
            s = self.state()
            if s.get("game.screen") != "playing" or s.get("game.phase") != "2":  # no atom travels
                return s

    def move(self, s, move):
        (sc, sr), (tc, tr) = move
        if self.mode == "mouse":
            for c, r in ((sc, sr), (tc, tr)):
                x, y = play_bot.cell_point(c, r)
                self.click(x, y)
            return
        # The cursor to the atom, the centre press, the cursor to the destination, the press.
        steps = []
        c, r = int(s["game.cursorColumn"]), int(s["game.cursorRow"])
        for tc_, tr_ in ((sc, sr), (tc, tr)):
            steps += ["Right" if tc_ > c else "Left"] * abs(tc_ - c)
            steps += ["Down" if tr_ > r else "Up"] * abs(tr_ - r)
            steps.append("Return")
            c, r = tc_, tr_
        self.keys(*steps)

    def play(self):
        # The first input of the session is sent at once, with no focus forced on the window.
        if self.mode == "mouse":
            self.click(*EASY_BUTTON)
        else:
            self.keys("Return")  # the highlighted game type: the easy game
        # The recording holds the input once the game took it, but the game starts a frame later:
        # the session probes until the time of that frame is in the recording too.
        s = self.settled()
        deadline = time.monotonic() + DEADLINE
        while s.get("game.screen") == "title" and time.monotonic() < deadline:
            self.probe()
            s = self.state()
        if s.get("game.screen") != "playing" or s.get("game.gameType") != "0":
            raise Stalled("the first %s did not start an easy game: %s" % (
                "click" if self.mode == "mouse" else "key", s.get("game.screen")))
        rng = play_bot.random.Random(5)
        moves = 0
        while s.get("game.screen") == "playing":
            board = [s["game.board%d" % r] for r in range(8)]
            # Molecules until the score beats the table's last entry, then the board filled.
            if int(s.get("game.score", "0")) > QUALIFIES:
                move = filling_move(board, rng)
            else:
                move = play_bot.choose(board, rng)
            if move is None:
                break
            self.move(s, move)
            moves += 1
            if moves > 400:
                raise Stalled("the game did not end in 400 moves")
            s = self.settled()
        self.moves = moves
        # The summary, then the name dialog.
        s = self.settled()
        deadline = time.monotonic() + DEADLINE
        while s.get("dialog") != "6120":
            if time.monotonic() > deadline:
                raise Stalled("no name dialog after the game: " + str(s.get("game.screen")))
            self.probe()
            s = self.state()
        self.score = s.get("game.finalScore")
        if self.mode == "mouse":
            self.name = s.get("dialog.6120.101.edit", "")  # the account's name, as it came
            self.click(*DONE_KEY)
        else:
            self.keys(*["BackSpace"] * 8)
            self.keys("a", "d", "a", "space", "p", "l", "a", "y", "e", "r")
            self.keys("Return")
            self.name = "Ada Pla"  # the box takes seven letters
        # The table follows the name a frame or more later: a loaded machine makes that late.
        s = self.settled()
        deadline = time.monotonic() + DEADLINE
        while s.get("game.screen") != "highscores":
            if time.monotonic() > deadline:
                raise Stalled("the high scores did not follow the name: " + str(s.get("game.screen")))
            self.probe()
            s = self.state()
        # Keys after the dialog reach the table screen only as the player meant them: none here.
        return s

    def close(self):
        self.game.send_signal(signal.SIGTERM)
        try:
            return self.game.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            self.game.kill()
            raise Stalled("velbrin was still running %d s after SIGTERM" % DEADLINE)


def main():
    velbrin, kltool, mode, work = sys.argv[1:5]
    session = Session(velbrin, kltool, mode, work)
    try:
        final = session.play()
        status = session.close()
    except Stalled as e:
        session.game.kill()
        print("FAIL (%s): %s" % (mode, e))
        print(open(os.path.join(work, "game.err")).read())
        print("the recording:\n" + "\n".join(l for l in session.lines() if not l.startswith(("wait", "lag"))))
        return 1
    if status != 0:
        print("FAIL (%s): velbrin ended with status %d" % (mode, status))
        return 1
    wanted = "%s %s" % (session.score, session.name)
    rows = [v for k, v in final.items() if k.startswith("scores.0.")]
    if wanted not in rows:
        print("FAIL (%s): %r is not in the easy table: %s" % (mode, wanted, rows))
        return 1
    # The window's own stored table, not only the replay, holds the name.
    stored = subprocess.run([kltool, "scores", "--config-dir", session.config], capture_output=True, text=True).stdout
    if session.name not in stored or session.score not in stored:
        print("FAIL (%s): the stored table lacks %r:\n%s" % (mode, wanted, stored))
        return 1
    print("%s: an easy game of %d moves to %s points, entered as %r" % (mode, session.moves, session.score,
                                                                       session.name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
