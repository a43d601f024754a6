#!/usr/bin/env python3
"""Compares a program trace with the model's, column by column, to the last
bit. Usage: comparer.py PROGRAM_CSV MODEL_CSV. Only the first flight is
compared: the model flies one. Exit 1 with the first difference."""
import struct
import sys

ENTIERS = {"flight", "step", "automat", "statut_petit_cadre", "Fin_Vol"}


def lire(chemin):
    with open(chemin) as f:
        lignes = [l.rstrip("\n") for l in f if l.strip()]
    if not lignes:
        sys.exit(chemin + ": empty, not even a header")
    entete = lignes[0].split(",")
    rows = [l.split(",") for l in lignes[1:]]
    return entete, [r for r in rows if r[0] == "1"]


def bits(texte):
    return struct.pack("<d", float(texte))


def main():
    prog_entete, prog = lire(sys.argv[1])
    mod_entete, mod = lire(sys.argv[2])
    if prog_entete != mod_entete:
        sys.exit("header differs:\n  program %s\n  model   %s" % (prog_entete, mod_entete))
    if not mod:
        sys.exit("the model flew no step: nothing to compare")
    for n, (p, m) in enumerate(zip(prog, mod), start=1):
        for nom, a, b in zip(prog_entete, p, m):
            egal = a == b if nom in ENTIERS else bits(a) == bits(b)
            if not egal:
                sys.exit("step %d, %s: program %s, model %s" % (n, nom, a, b))
    if len(prog) != len(mod):
        sys.exit("first flight: program %d steps, model %d" % (len(prog), len(mod)))
    print("%d steps equal to the last bit" % len(mod))


if __name__ == "__main__":
    main()
