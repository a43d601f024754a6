"""The messages in French in a French setting, English otherwise, argparse's
own words included, from the catalogue built beside the program."""
import os

import common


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


if __name__ == "__main__":
    common.principal()
