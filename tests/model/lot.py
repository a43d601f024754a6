#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Many key scripts against the program's traces in one process, so that the
model's start-up and its remembered sines are paid once.
Usage: lot.py SCRIPTS DIR FIRST STEP: for line k of SCRIPTS (from 1), taking
FIRST, FIRST + STEP ..., compares DIR/progk.csv with the model and writes
DIR/verdictk, "ok" or "FAIL" then the script and what was found; a script
whose run already has a verdict (the program failed) is passed over."""
import os
import sys

import comparer
import modele


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: lot.py SCRIPTS DIR FIRST STEP")
    scripts, dossier = sys.argv[1], sys.argv[2]
    premier, pas = int(sys.argv[3]), int(sys.argv[4])
    with open(scripts) as f:
        lignes = f.read().split("\n")
    for k in range(premier, len(lignes) + 1, pas):
        script = lignes[k - 1]
        sortie = "%s/verdict%d" % (dossier, k)
        if not script.strip() or os.path.exists(sortie):
            continue
        try:
            prog = comparer.lire("%s/prog%d.csv" % (dossier, k))
            mod = comparer.lignes_de(modele.trace(script), "model")
            verdict = "ok   [%s]: %s" % (script, comparer.comparer(*prog, *mod))
        except comparer.Ecart as e:
            verdict = "FAIL [%s]: %s" % (script, e)
        except Exception as e:  # the model itself failed: say so, go on
            verdict = "FAIL [%s]: the model failed: %r" % (script, e)
        with open(sortie, "w") as f:
            f.write(verdict + "\n")


if __name__ == "__main__":
    main()
