# SPDX-License-Identifier: GPL-3.0-or-later
"""What the plot tool's tests share: real flights flown headless by the
program, the trace rows read here without the tool, a summary computed here
from the program's own end rules, and the tool run as a command.

Each test file: NAME_test.py PROGRAM   (exit 77 when matplotlib is missing)
"""
import csv
import os
import subprocess
import sys
import tempfile
import unittest

try:
    import matplotlib
    matplotlib.use("Agg")
except ImportError:
    print("matplotlib missing (python3-matplotlib): skipped")
    sys.exit(77)

sys.dont_write_bytecode = True
ICI = os.path.dirname(os.path.abspath(__file__))
OUTILS = os.path.join(ICI, "..", "..", "tools")
OUTIL = os.path.join(OUTILS, "voile-solaire-plot")
sys.path.insert(0, OUTILS)
PROGRAMME = None

# Key scripts and how each of their flights ends. The Moon is phased by
# 21600 s steps of its motion, 2.66e-6 rad/s.
RENTREE = "intro right*27 enter enter*107"
IMPACT = "intro right*48 enter right*4 enter*99"
OBJECTIF = "intro enter enter*50 right*3 enter*505"
VOLS = {
    # re-entry, then a second game phased elsewhere, cut at its first manual wait
    "rentree.csv": (RENTREE + " enter intro right*60 enter", {1: ("rentree", 27), 2: ("interrompu", 60)}),
    "impact.csv": (IMPACT, {1: ("impact", 48)}),
    "objectif.csv": (OBJECTIF, {1: ("objectif", 0)}),
}
# a class: 18 flights in one file, the three endings in turn (any key after a flight starts the next)
CLASSE = " enter ".join([RENTREE, IMPACT, OBJECTIF] * 6)
ENV_ANGLAIS = dict(os.environ, LANG="C.UTF-8", LANGUAGE="", LC_ALL="", LC_MESSAGES="")
MOTS_DES_FINS = {"rentree": "rentrée atmosphérique", "impact": "impact sur la Lune",
                 "objectif": "3 000 000 km atteints", "interrompu": "vol interrompu"}

_dossier = None
_traces = {}


def dossier():
    global _dossier
    if _dossier is None:
        _dossier = tempfile.TemporaryDirectory()
    return _dossier.name


def traces():
    """The flights' trace files, flown once per test run."""
    if not _traces:
        for nom, script in [(n, s) for n, (s, _a) in VOLS.items()] + [("classe.csv", CLASSE)]:
            chemin = os.path.join(dossier(), nom)
            r = subprocess.run([PROGRAMME, "--headless", "--keys", script, "--trace", chemin],
                               capture_output=True, text=True)
            assert r.returncode == 0, "%s: status %d, %s" % (script, r.returncode, r.stderr)
            _traces[nom] = chemin
    return _traces


def lignes_brutes(chemin):
    """The trace's rows by flight, read here without the tool."""
    with open(chemin, newline="") as f:
        vols = {}
        for r in csv.DictReader(f):
            vols.setdefault(int(r["flight"]), []).append({k: float(v) for k, v in r.items()})
    return vols


def fin_independante(lignes):
    """The ending by the program's own end rules, computed here."""
    dernier = lignes[-1]
    if dernier["statut_petit_cadre"] == 1 and dernier["DTer"] < 6378000 + 1000000:
        return "rentree"
    if dernier["statut_petit_cadre"] == 2 and dernier["DLun"] <= 1737000:
        return "impact"
    if len(lignes) > 1 and lignes[-2]["DTer"] > 3e9:
        return "objectif"
    return "interrompu"


def resume_independant(lignes):
    """The summary's fields, computed here."""
    dernier = lignes[-1]
    proche = min(lignes, key=lambda r: r["DLun"])
    passage = next((r["Temps"] / 86400 for r in lignes if r["DTer"] > 3e8), None)
    return {
        "fin": fin_independante(lignes),
        "jours": dernier["Temps"] / 86400,
        "plus_loin_km": max(r["DTer"] for r in lignes) / 1000,
        "lune_min_km": proche["DLun"] / 1000,
        "lune_min_jour": proche["Temps"] / 86400,
        "jour_300000": passage,
        "pas_manuels": sum(1 for r in lignes if r["automat"] == 0),
        "virages": sum(1 for a, b in zip(lignes, lignes[1:]) if b["automat"] == 0 and b["Theta"] != a["Theta"]),
    }


def nombre_fr(texte):
    return float(texte.replace("\u202f", "").replace(",", "."))


class CasDuTrace(unittest.TestCase):
    """A test case with the flights' traces at hand and the tool as a command."""

    @classmethod
    def setUpClass(cls):
        cls.traces = traces()
        cls.dossier = dossier()

    def lancer(self, *args, env=ENV_ANGLAIS, **kw):
        return subprocess.run([sys.executable, OUTIL, *args], capture_output=True, text=True,
                              cwd=self.dossier, env=env, **kw)

    def ecrire(self, nom, texte):
        chemin = os.path.join(self.dossier, nom)
        with open(chemin, "w") as f:
            f.write(texte)
        return chemin

    def refus(self, cas):
        """Each command of cas refused: status 2, one line naming the fault, no figure."""
        for args, nomme in cas:
            with self.subTest(args=args):
                sortie = os.path.join(self.dossier, "vol.png")
                if os.path.exists(sortie):
                    os.remove(sortie)
                r = self.lancer(*args)
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertEqual(r.stdout, "")
                self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
                self.assertTrue(r.stderr.startswith("voile-solaire-plot: "))
                self.assertIn(nomme, r.stderr)
                self.assertFalse(any(ord(c) < 0x20 or ord(c) == 0x7F for c in r.stderr[:-1]), r.stderr)
                self.assertFalse(os.path.exists(sortie))

    def vols_de(self, *noms):
        from voile_solaire_plot.reading import lire_trace
        return [v for nom in noms for v in lire_trace(self.traces[nom])]


def principal():
    global PROGRAMME
    if len(sys.argv) < 2:
        sys.exit("usage: %s PROGRAM" % os.path.basename(sys.argv[0]))
    PROGRAMME = os.path.abspath(sys.argv.pop(1))
    try:
        unittest.main(verbosity=2, module="__main__")
    finally:
        if _dossier is not None:
            _dossier.cleanup()


def seize_colonnes(chemin, destination):
    """The trace as the program wrote it before the ending and the Moon's
    argument were columns: each line's first 16 fields."""
    with open(chemin, newline="") as f:
        lignes = [",".join(ligne.split(",")[:16]) for ligne in f.read().splitlines()]
    with open(destination, "w", newline="") as f:
        f.write("\n".join(lignes) + "\n")
    return destination
