# SPDX-License-Identifier: GPL-3.0-or-later
"""What the rows tell: each flight's ending and the Moon at departure, and
the summary, against a computation made here; traces with the ending and the
Moon's argument as columns give the same summaries as the older ones."""
import csv
import math
import os

import common
from voile_solaire_plot import outputs, reading, rules

CODES = {"interrompu": 0, "rentree": 1, "impact": 2, "objectif": 3}


def avec_colonnes(chemin, destination, changer=None):
    """The trace with Fin_Vol and ArgInit_Lune appended, as the tool derives
    them from the older columns; changer(flight, fin, argument) may alter them."""
    chemin = common.seize_colonnes(chemin, destination + ".16")
    vols = {v.numero: v for v in reading.lire_trace(chemin)}
    with open(chemin, newline="") as f:
        lignes = f.read().splitlines()
    derniers = {}
    for rang, ligne in enumerate(lignes[1:], start=1):
        derniers[int(ligne.split(",", 1)[0])] = rang
    sortie = [lignes[0] + ",Fin_Vol,ArgInit_Lune"]
    for rang, ligne in enumerate(lignes[1:], start=1):
        numero = int(ligne.split(",", 1)[0])
        fin, argument = rules.fin_deduite(vols[numero]), rules.argument_lune_deduit(vols[numero])
        if changer:
            fin, argument = changer(numero, fin, argument)
        code = CODES[fin] if derniers[numero] == rang else 0
        sortie.append("%s,%d,%.17g" % (ligne, code, argument))
    with open(destination, "w", newline="") as f:
        f.write("\n".join(sortie) + "\n")
    return destination


class Regles(common.CasDuTrace):
    def test_fin_et_phase_de_la_lune_de_chaque_vol(self):
        for nom, (_, attendus) in common.VOLS.items():
            vols = self.vols_de(nom)
            self.assertEqual([v.numero for v in vols], sorted(attendus))
            for vol in vols:
                fin, phase = attendus[vol.numero]
                with self.subTest(trace=nom, vol=vol.numero):
                    self.assertEqual(rules.fin_du_vol(vol), fin)
                    attendu = (2.66e-6 * 21600 * phase) % (2 * math.pi)
                    ecart = (rules.argument_lune_depart(vol) - attendu + math.pi) % (2 * math.pi) - math.pi
                    self.assertLess(abs(ecart), 1e-6)

    def test_resume_contre_un_calcul_independant(self):
        noms = ("rentree.csv", "impact.csv", "objectif.csv", "classe.csv")
        vols = self.vols_de(*noms)
        attendus = [common.resume_independant(lignes) for n in noms
                    for lignes in common.lignes_brutes(self.traces[n]).values()]
        self.assertEqual(len(attendus), 4 + 18)
        for vol, attendu in zip(vols, attendus):
            with self.subTest(vol=vol.nom):
                calcule = rules.resume(vol)
                for cle, valeur in attendu.items():
                    self.assertEqual(calcule[cle], valeur, cle)
        # the class's flights: the three endings in turn
        self.assertEqual([a["fin"] for a in attendus[4:]], ["rentree", "impact", "objectif"] * 6)

    def test_les_colonnes_de_fin_donnent_le_meme_resume(self):
        # every flight, summarised from 16 columns and from 18, by the function,
        # the --resume text and the summary file
        for nom in ("rentree.csv", "impact.csv", "objectif.csv", "classe.csv"):
            with self.subTest(trace=nom):
                os.makedirs(os.path.join(self.dossier, "16"), exist_ok=True)
                seize = common.seize_colonnes(self.traces[nom], os.path.join(self.dossier, "16", nom))
                dix_huit = self.traces[nom]
                # the program's own columns are what the older ones give
                os.makedirs(os.path.join(self.dossier, "18"), exist_ok=True)
                deduite = avec_colonnes(seize, os.path.join(self.dossier, "18", nom))
                with open(dix_huit) as a, open(deduite) as b:
                    codes = [[ligne.split(",")[16] for ligne in f.read().splitlines()[1:]] for f in (a, b)]
                self.assertEqual(codes[0], codes[1])
                vols16, vols18 = reading.lire_trace(seize), reading.lire_trace(dix_huit)
                self.assertTrue(all("Fin_Vol" in v for v in vols18))
                for a, b in zip(vols16, vols18):
                    ra, rb = rules.resume(a), rules.resume(b)
                    self.assertEqual(ra, dict(rb, fichier=ra["fichier"]))
                sorties = []
                for chemin, suffixe in ((seize, "16"), (dix_huit, "18")):
                    tableur = os.path.join(self.dossier, "resume-%s-%s" % (suffixe, nom))
                    r = self.lancer("--resume", "--tableur", tableur, chemin)
                    self.assertEqual((r.returncode, r.stderr), (0, ""))
                    with open(outputs.chemin_resume(tableur), encoding="utf-8-sig", newline="") as f:
                        fichier = [rangee[:1] + rangee[2:] for rangee in csv.reader(f, delimiter=";")]
                    sorties.append((r.stdout, fichier))
                self.assertEqual(sorties[0], sorties[1])

    def test_les_colonnes_de_fin_sont_lues(self):
        # written values that the older columns would not give: the columns win
        cas = [
            (lambda n, f, a: ("objectif", a), "objectif", None),
            (lambda n, f, a: ("interrompu", a), "interrompu", None),
            (lambda n, f, a: (f, 1.0), "rentree", 57.3),
            (lambda n, f, a: (f, 1.0 + 2 * math.pi), "rentree", 57.3),
        ]
        for i, (changer, fin, degres) in enumerate(cas):
            with self.subTest(cas=i):
                chemin = avec_colonnes(self.traces["rentree.csv"], os.path.join(self.dossier, "lu-%d.csv" % i),
                                       changer)
                r = rules.resume(reading.lire_trace(chemin)[0])
                self.assertEqual(r["fin"], fin)
                if degres is not None:
                    self.assertEqual(r["lune_depart_deg"], degres)

    def test_un_seul_pas(self):
        # one row: the Moon at departure only from its column
        seize = common.seize_colonnes(self.traces["impact.csv"], os.path.join(self.dossier, "seul-16.csv"))
        with open(seize) as f:
            lignes = f.read().splitlines()[:2]
        cas = [(lignes, None), ([lignes[0] + ",Fin_Vol,ArgInit_Lune", lignes[1] + ",0,3.141592653589793"], 180.0)]
        for i, (texte, degres) in enumerate(cas):
            with self.subTest(colonnes=len(texte[0].split(","))):
                chemin = self.ecrire("seul-%d.csv" % i, "\n".join(texte) + "\n")
                r = rules.resume(reading.lire_trace(chemin)[0])
                self.assertEqual((r["fin"], r["lune_depart_deg"]), ("interrompu", degres))


if __name__ == "__main__":
    common.principal()
