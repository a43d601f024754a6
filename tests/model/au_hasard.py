#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Key scripts drawn at random, one per line, the same for the same seed:
passing the presentation with any keys but ESC, a phase, then manual
steering with turns, confirmations and keys that do nothing, sometimes an
ESC. Usage: au_hasard.py SEED COUNT"""
import random
import sys

PASSE = ["enter", "space", "a", "x", "right", "#200", "é"]
SANS_EFFET = ["x", "down", "a", "tab", "#200", "home"]


def script(r):
    mots = []
    passage = r.random()
    if passage < 0.3:
        mots.append("intro")
    elif passage < 0.5:
        mots.append("enter*5")
    else:
        # an arrow gives two codes: each passes one screen
        codes = 0
        while codes < 5:
            m = r.choice(PASSE)
            mots.append(m)
            codes += 2 if m == "right" else 1
    if r.random() < 0.3:
        mots.append(r.choice(SANS_EFFET))
    mots.append("right*%d" % r.randint(1, 120) if r.random() < 0.9 else "left")
    mots.append("enter")
    # a course held for a while, then changed: some flights fall back, some
    # reach the Moon or the limit, some are cut short
    for _ in range(r.randint(1, 12)):
        tour = r.choice(["left", "right", "M", "K"])
        mots.append("%s*%d" % (tour, r.randint(1, 8)) if r.random() < 0.7 else tour)
        if r.random() < 0.2:
            mots.append(r.choice(SANS_EFFET))
        mots.append("%s*%d" % (r.choice(["enter", "space", "up", "H"]), r.randint(1, 250)))
    if r.random() < 0.1:
        mots.append("esc")
    return " ".join(mots)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: au_hasard.py SEED COUNT")
    r = random.Random(int(sys.argv[1]))
    for _ in range(int(sys.argv[2])):
        print(script(r))


if __name__ == "__main__":
    main()
