# SPDX-License-Identifier: GPL-3.0-or-later
"""The text summary and the spreadsheet files, read back and compared with
the trace rows and a summary computed here."""
import csv
import os
import shutil
import subprocess

import common
from voile_solaire_plot import messages, outputs


class Sorties(common.CasDuTrace):
    def test_resume_texte_et_fichier_contre_un_calcul_independant(self):
        noms = ("rentree.csv", "impact.csv", "objectif.csv", "classe.csv")
        traces = [self.traces[n] for n in noms]
        tableur = os.path.join(self.dossier, "resume-test.csv")
        r = self.lancer("--resume", "--tableur", tableur, *traces)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        texte = r.stdout.splitlines()
        with open(outputs.chemin_resume(tableur), encoding="utf-8-sig", newline="") as f:
            fichier = list(csv.DictReader(f, delimiter=";"))
        attendus = [common.resume_independant(lignes) for t in traces for lignes in common.lignes_brutes(t).values()]
        self.assertEqual((len(texte), len(fichier)), (1 + len(attendus), len(attendus)))
        fin_jours = texte[0].index("jours") + len("jours")
        for vol, attendu, ligne, rangee in zip(self.vols_de(*noms), attendus, texte[1:], fichier):
            with self.subTest(vol=vol.nom):
                mots = common.MOTS_DES_FINS[attendu["fin"]]
                self.assertEqual(rangee["Fin"], mots)
                self.assertIn(mots, ligne)
                jours = messages.nombre(attendu["jours"], 1)
                self.assertEqual(ligne[fin_jours - len(jours) - 1:fin_jours], " " + jours, "aligned")
                for colonne, cle, decimales in (("Jours", "jours", 6),
                                                ("Plus loin de la Terre (km)", "plus_loin_km", 3),
                                                ("Au plus près de la Lune (km)", "lune_min_km", 3),
                                                ("Jour au plus près de la Lune", "lune_min_jour", 6),
                                                ("Jour du passage à 300 000 km", "jour_300000", 6)):
                    if attendu[cle] is None:
                        self.assertEqual(rangee[colonne], "")
                    else:
                        self.assertAlmostEqual(common.nombre_fr(rangee[colonne]), attendu[cle], places=decimales)
                self.assertEqual(int(rangee["Pas manuels"]), attendu["pas_manuels"])
                self.assertEqual(int(rangee["Virages de la voile"]), attendu["virages"])
                self.assertEqual(rangee["Vol"], vol.nom)

    def test_tableur_relu_a_la_francaise(self):
        tableur = os.path.join(self.dossier, "classe-tableur.csv")
        traces = [self.traces["rentree.csv"], self.traces["impact.csv"]]
        r = self.lancer("--tableur", tableur, *traces)
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
        with open(tableur, "rb") as f:
            brut = f.read()
        self.assertTrue(brut.startswith("\ufeffVol;Pas;Jour;".encode("utf-8")))
        with open(tableur, encoding="utf-8-sig", newline="") as f:
            rangees = list(csv.reader(f, delimiter=";"))
        entete, rangees = rangees[0], rangees[1:]
        self.assertEqual(entete, ["Vol", "Pas", "Jour", "Distance à la Terre (km)", "Distance à la Lune (km)",
                                  "Vitesse (km/s)", "Théta (degrés)", "Pilotage"])
        attendues = [(nom, lig) for t in traces for nom, lignes in
                     (("rentree, vol %d" % k if "rentree" in t else "impact", l)
                      for k, l in common.lignes_brutes(t).items()) for lig in lignes]
        self.assertEqual(len(rangees), len(attendues))
        for rangee, (nom, lig) in zip(rangees, attendues):
            self.assertNotIn(".", "".join(rangee[1:]))
            valeurs = [float(v.replace(",", ".")) for v in rangee[1:7]]
            self.assertEqual(rangee[0], nom)
            self.assertEqual(valeurs[0], lig["step"])
            for v, attendu, arrondi in zip(valeurs[1:], (lig["Temps"] / 86400, lig["DTer"] / 1000, lig["DLun"] / 1000,
                                                         lig["V_Voile"] / 1000, lig["Theta"] * 180 / 3.14159),
                                           (1e-6, 1e-3, 1e-3, 1e-6, 1e-3)):
                self.assertLessEqual(abs(v - attendu), arrondi / 2 + 1e-9)
            self.assertEqual(rangee[7], "automatique" if lig["automat"] == 1 else "manuel")
        soffice = shutil.which("soffice") or shutil.which("libreoffice")
        if soffice:
            self.verifier_avec_libreoffice(soffice, tableur)

    def verifier_avec_libreoffice(self, soffice, tableur):
        # French CSV import (59 = ';', UTF-8 = 76, French locale), read back as an .fods: numeric cells
        sortie = os.path.join(self.dossier, "lo")
        profil = "file://" + os.path.join(self.dossier, "lo-profil")
        r = subprocess.run([soffice, "-env:UserInstallation=" + profil, "--headless", "--infilter=CSV:59,34,76,1,,1036",
                            "--convert-to", "fods", "--outdir", sortie, tableur], capture_output=True, text=True,
                           timeout=240)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(os.path.join(sortie, os.path.splitext(os.path.basename(tableur))[0] + ".fods")) as f:
            contenu = f.read()
        self.assertGreater(contenu.count('office:value-type="float"'), 5 * 500)


if __name__ == "__main__":
    common.principal()
