#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares a program trace with the model's, column by column, to the last
bit. Usage: comparer.py PROGRAM_CSV MODEL_CSV. Only the first flight is
compared: the model flies one. Exit 1 with the first difference."""
import struct
import sys

ENTIERS = {"flight", "step", "automat", "statut_petit_cadre", "Fin_Vol"}


def lire(chemin):
    with open(chemin) as f:
        return lignes_de(f.read(), chemin)


def lignes_de(texte, chemin):
    lignes = [l for l in texte.split("\n") if l.strip()]
    if not lignes:
        raise Ecart(chemin + ": empty, not even a header")
    entete = lignes[0].split(",")
    rows = [l.split(",") for l in lignes[1:]]
    return entete, [r for r in rows if r[0] == "1"]


class Ecart(Exception):
    """The first difference, in one line."""


def bits(texte):
    return struct.pack("<d", float(texte))


def comparer(prog_entete, prog, mod_entete, mod):
    """What the two first flights share; raises Ecart at the first difference."""
    if prog_entete != mod_entete:
        raise Ecart("header differs:\n  program %s\n  model   %s" % (prog_entete, mod_entete))
    if not mod:
        raise Ecart("the model flew no step: nothing to compare")
    for n, (p, m) in enumerate(zip(prog, mod), start=1):
        for nom, a, b in zip(prog_entete, p, m):
            egal = a == b if nom in ENTIERS else bits(a) == bits(b)
            if not egal:
                raise Ecart("step %d, %s: program %s, model %s" % (n, nom, a, b))
    if len(prog) != len(mod):
        raise Ecart("first flight: program %d steps, model %d" % (len(prog), len(mod)))
    return "%d steps equal to the last bit" % len(mod)


def main():
    try:
        print(comparer(*lire(sys.argv[1]), *lire(sys.argv[2])))
    except Ecart as e:
        sys.exit(str(e))


if __name__ == "__main__":
    main()
