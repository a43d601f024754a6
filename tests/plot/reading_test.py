# SPDX-License-Identifier: GPL-3.0-or-later
"""Trace files read: a last row cut short is left out with a warning; a file
no flight could have written is refused in one line naming the place, with
status 2; the newer columns are read by name."""
import os
import subprocess
import sys

import common
from voile_solaire_plot import reading, rules


class Lecture(common.CasDuTrace):
    def test_trace_coupee_dessinee_jusqu_a_la_coupure(self):
        with open(self.traces["objectif.csv"]) as f:
            texte = f.read()
        dernieres = texte.rstrip("\n").rsplit("\n", 1)[-1]
        coupee = self.ecrire("coupee.csv", texte[:-(len(dernieres) // 2)])
        n = texte.count("\n")
        sortie = os.path.join(self.dossier, "coupee.png")
        r = self.lancer(coupee, "-o", sortie, "--resume")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(len(r.stderr.splitlines()), 1)
        self.assertIn("coupee.csv, line %d" % n, r.stderr)
        self.assertIn("cut", r.stderr)
        self.assertTrue(os.path.exists(sortie))
        vols = reading.lire_trace(coupee)
        self.assertEqual(len(vols[0]), n - 2)
        self.assertEqual(rules.fin_du_vol(vols[0]), "interrompu")
        # a row cut short that has a newline is no cut: it stays an error
        r = self.lancer(self.ecrire("coupee-nl.csv", texte[:-(len(dernieres) // 2)] + "\n"), "-o", sortie)
        self.assertEqual(r.returncode, 2)

    def test_mauvaise_trace_une_ligne_et_statut_2(self):
        d = self.dossier
        seize = common.seize_colonnes(self.traces["impact.csv"], os.path.join(self.dossier, "impact-16.csv"))
        with open(seize) as f:
            trace = f.read()
        entete, lignes = trace.split("\n", 1)
        entete += "\n"
        rangees = lignes.splitlines()

        def avec(*changements, en_tete=entete, fin=""):
            rs = [r.split(",") for r in rangees]
            for rang, colonne, valeur in changements:
                rs[rang][colonne] = valeur
            return en_tete + "".join(",".join(r) + fin + "\n" for r in rs)

        entete18 = entete.rstrip("\n") + ",Fin_Vol,ArgInit_Lune\n"
        fichiers = {
            "entete.csv": "a,b,c\n1,2,3\n",
            "inconnue.csv": entete.rstrip("\n") + ",Autre\n" + rangees[0] + ",1\n",
            "vide.csv": "",
            "sans_pas.csv": entete,
            "tronquee.csv": entete + "1,1,0.5\n",
            "texte.csv": entete + ",".join(["x"] * 16) + "\n",
            "inf_dter.csv": avec((5, 14, "inf")),
            "inf_temps.csv": avec((len(rangees) - 1, 2, "inf")),
            "nan_theta.csv": avec((7, 11, "nan")),
            "enorme.csv": avec((3, 3, "1e308")),
            "vitesse.csv": avec((3, 7, "-1e308")),
            "zero.csv": avec((0, 3, "0"), (0, 4, "-0")),
            "automat.csv": avec((2, 12, "3")),
            "vol_decimal.csv": avec((2, 0, "1.5")),
            "seize_sous_18.csv": avec(en_tete=entete18),
            "fin_vol.csv": avec(en_tete=entete18, fin=",4,1.5"),
            "arg_lune.csv": avec(en_tete=entete18, fin=",0,inf"),
        }
        for nom, texte in fichiers.items():
            self.ecrire(nom, texte)
        with open(os.path.join(d, "binaire.csv"), "wb") as f:
            f.write(entete.encode() + b"1,\xff\xfe\n")
        self.refus([
            (["absent.csv"], "absent.csv"),
            (["entete.csv"], "entete.csv"),
            (["inconnue.csv"], "inconnue.csv: not a voile-solaire trace"),
            (["vide.csv"], "vide.csv"),
            (["sans_pas.csv"], "sans_pas.csv"),
            (["tronquee.csv"], "tronquee.csv, line 2"),
            (["texte.csv"], "texte.csv, line 2"),
            (["binaire.csv"], "binaire.csv"),
            (["inf_dter.csv"], "inf_dter.csv, line 7: DTer = inf"),
            (["inf_temps.csv"], "inf_temps.csv, line %d: Temps = inf" % (len(rangees) + 1)),
            (["nan_theta.csv"], "nan_theta.csv, line 9: Theta = nan"),
            (["enorme.csv"], "enorme.csv, line 5: X_Voile = 1e+308"),
            (["vitesse.csv"], "vitesse.csv, line 5: V_Voile = -1e+308"),
            (["zero.csv"], "zero.csv, line 2: X_Voile and Y_Voile"),
            (["automat.csv"], "automat.csv, line 4: automat = 3.0"),
            (["vol_decimal.csv"], "vol_decimal.csv, line 4: flight = 1.5"),
            (["seize_sous_18.csv"], "seize_sous_18.csv, line 2: 16 fields, a trace row has 18"),
            (["fin_vol.csv"], "fin_vol.csv, line 2: Fin_Vol = 4.0"),
            (["arg_lune.csv"], "arg_lune.csv, line 2: ArgInit_Lune = inf"),
        ])

    def test_entree_standard(self):
        seize = common.seize_colonnes(self.traces["impact.csv"], os.path.join(self.dossier, "impact-16.csv"))
        with open(seize) as f:
            trace = f.read()
        with self.subTest(entree="fermée"):
            r = subprocess.run([sys.executable, common.OUTIL, "-"], capture_output=True, text=True, cwd=self.dossier,
                               env=common.ENV_ANGLAIS, stdin=subprocess.DEVNULL, preexec_fn=lambda: os.close(0))
            self.assertEqual(r.returncode, 2)
            self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
            self.assertIn("standard input", r.stderr)
        with self.subTest(entree="trace"):
            r = self.lancer("-", "--resume", input=trace)
            self.assertEqual((r.returncode, r.stderr), (0, ""))
            self.assertTrue(r.stdout.splitlines()[1].startswith("entrée standard"))

    def test_colonnes_par_leur_nom(self):
        # the same rows with their columns in another order read the same
        with open(self.traces["rentree.csv"]) as f:
            lignes = [l.split(",") for l in f.read().splitlines()]
        ordre = list(reversed(range(len(lignes[0]))))
        chemin = self.ecrire("ordre.csv", "".join(",".join(l[k] for k in ordre) + "\n" for l in lignes))
        for a, b in zip(reading.lire_trace(self.traces["rentree.csv"]), reading.lire_trace(chemin)):
            self.assertEqual(rules.resume(a), dict(rules.resume(b), vol=a.nom, fichier=a.fichier))


if __name__ == "__main__":
    common.principal()
