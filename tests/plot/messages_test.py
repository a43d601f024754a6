# SPDX-License-Identifier: GPL-3.0-or-later
"""The messages in French in a French setting, English otherwise, argparse's
own words included, from the catalogue built beside the program, which holds
every message of the tool; what a message quotes, escaped."""
import glob
import os
import shutil
import subprocess

import common
from voile_solaire_plot import messages


class Messages(common.CasDuTrace):
    def test_messages_en_francais_dans_un_cadre_francais(self):
        catalogue = os.path.join(os.path.dirname(common.PROGRAMME), "locale")
        if not os.path.exists(os.path.join(catalogue, "fr", "LC_MESSAGES", "voile-solaire-plot.mo")):
            self.skipTest("no French catalogue built (gettext's msgfmt missing)")
        cas = [
            (dict(LANG="fr_FR.UTF-8"), "vide.csv : fichier vide", "utilisation"),
            (dict(LC_ALL="fr_CA.UTF-8"), "vide.csv : fichier vide", "utilisation"),
            (dict(LANGUAGE="fr", LANG="en_GB.UTF-8"), "vide.csv : fichier vide", "utilisation"),
            (dict(LANG="en_GB.UTF-8"), "vide.csv: empty file", "usage"),
            (dict(LANG="C"), "vide.csv: empty file", "usage"),
        ]
        # the values' names too: no English word left in a French help
        noms = {"utilisation": ["--vols LISTE", "--nom NOM", "--tableur FICHIER.csv"],
                "usage": ["--vols LIST", "--nom NAME", "--tableur FILE.csv"]}
        self.ecrire("vide.csv", "")
        for reglage, erreur, aide in cas:
            with self.subTest(**reglage):
                env = dict(common.ENV_ANGLAIS, VOILE_SOLAIRE_PLOT_LOCALEDIR=catalogue, LANG="C")
                env.update(reglage)
                r = self.lancer("vide.csv", env=env)
                self.assertEqual(r.returncode, 2)
                self.assertIn(erreur, r.stderr)
                r = self.lancer("--help", env=env)
                self.assertEqual(r.returncode, 0)
                self.assertTrue(r.stdout.lower().startswith(aide), r.stdout[:40])
                for nom in noms[aide]:
                    self.assertIn(nom, r.stdout)
                r = self.lancer("--inconnue", "vide.csv", env=env)
                self.assertEqual(len(r.stderr.splitlines()), 1)
                self.assertIn("--inconnue", r.stderr)

    def test_le_catalogue_traduit_chaque_message(self):
        if not (shutil.which("xgettext") and shutil.which("msgmerge") and shutil.which("msgattrib")):
            self.skipTest("no gettext tools")
        racine = os.path.join(common.ICI, "..", "..")
        modele, fusion = os.path.join(self.dossier, "plot.pot"), os.path.join(self.dossier, "fr.po")
        sources = sorted(glob.glob(os.path.join(racine, "tools", "voile_solaire_plot", "*.py")))
        subprocess.run(["xgettext", "--language=Python", "--from-code=UTF-8", "--keyword=_", "--keyword=N_",
                        "-o", modele, *sources], check=True)
        subprocess.run(["msgmerge", "--quiet", "--no-fuzzy-matching", "-o", fusion,
                        os.path.join(racine, "po", "plot", "fr.po"), modele], check=True)
        manquants = subprocess.run(["msgattrib", "--untranslated", "--no-obsolete", fusion], capture_output=True,
                                   text=True, check=True).stdout
        self.assertEqual([l for l in manquants.splitlines() if l.startswith("msgid ") and l != 'msgid ""'], [])

    def test_ce_qu_un_message_cite_sur_une_ligne(self):
        cas = [
            ("vol é «07» 1\u202f000", None, "vol é «07» 1\u202f000"),
            ("a\nb\tc\rd", None, "a\\nb\\tc\\rd"),
            ("\x1b[31mrouge\x07", None, "\\x1b[31mrouge\\x07"),
            ("\x7f\x85", None, "\\x7f\\x85"),
            (os.fsdecode(b"eleve\xff\xfe.csv"), None, "eleve\\xff\\xfe.csv"),
            ("\u202eepyt", None, "\\u202eepyt"),
            ("x" * 61, 60, "x" * 60 + "…"),
            ("x" * 60, 60, "x" * 60),
            ("\n" * 61, 60, "\\n" * 60 + "…"),
        ]
        for texte, au_plus, montre in cas:
            with self.subTest(texte=texte[:12]):
                self.assertEqual(messages.montrer(texte, au_plus), montre)


if __name__ == "__main__":
    common.principal()
