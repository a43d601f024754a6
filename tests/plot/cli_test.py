# SPDX-License-Identifier: GPL-3.0-or-later
"""The command line: which flights, their names, the default figure, and the
options refused in one line with status 2 before anything is written."""
import os
import shutil
import subprocess
import sys

import common
from voile_solaire_plot import formats


class LigneDeCommande(common.CasDuTrace):
    def test_noms_et_choix_des_vols(self):
        cas = [
            (["rentree.csv"], [], ["rentree, vol 1", "rentree, vol 2"]),
            (["rentree.csv"], ["--vols", "2"], ["rentree, vol 2"]),
            (["classe.csv"], ["--vols", "3,1"], ["classe, vol 3", "classe, vol 1"]),
            (["classe.csv"], ["--vols", "16-18"], ["classe, vol 16", "classe, vol 17", "classe, vol 18"]),
            (["impact.csv", "objectif.csv"], [], ["impact", "objectif"]),
            (["impact.csv"], ["--nom", "Camille"], ["Camille"]),
            (["rentree.csv"], ["--vols", "1", "--nom", "Léo"], ["Léo"]),
        ]
        for fichiers, options, noms in cas:
            with self.subTest(fichiers=fichiers, options=options):
                r = self.lancer("--resume", *options, *[self.traces[f] for f in fichiers])
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                lignes = r.stdout.splitlines()[1:]
                self.assertEqual([l[:len(n)] for l, n in zip(lignes, noms)], noms)
                self.assertEqual(len(lignes), len(noms))

    def test_figure_par_defaut(self):
        defaut = os.path.join(self.dossier, "vol.png")
        r = self.lancer("--resume", self.traces["impact.csv"])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertFalse(os.path.exists(defaut))
        r = self.lancer(self.traces["impact.csv"])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertGreater(os.path.getsize(defaut), 30_000)
        os.remove(defaut)

    def test_l_aide_et_l_erreur_nomment_chaque_format(self):
        aide = " ".join(self.lancer("--help").stdout.split())
        erreur = self.lancer(self.traces["impact.csv"], "-o", "vol.jpg").stderr
        for f in formats.FORMATS:
            with self.subTest(format=f.extension):
                self.assertIn(f.extension, aide)
                self.assertIn(f.extension, erreur)

    def test_mauvaise_commande_une_ligne_et_statut_2(self):
        d = self.dossier
        trace = self.traces["impact.csv"]
        lien = os.path.join(d, "lien-vers-la-trace.csv")
        if not os.path.lexists(lien):
            os.symlink(trace, lien)
        cas = [
            ([trace, "absent.csv"], "absent.csv"),
            ([trace, "-o", "vol.jpg"], "vol.jpg: the figure must end in .png, .svg, .pdf, .gif or .mp4"),
            ([trace, "-o", os.path.join(d, "pas_de_dossier", "v.png")], "v.png"),
            ([trace, "-o", d], d),
            ([trace, "--vols", "2"], "no flight 2"),
            ([trace, "--vols", "x"], "--vols"),
            ([self.traces["rentree.csv"], "--nom", "Léo"], "--nom"),
            ([trace, trace], "named twice"),
            ([trace, "--tableur", trace], "named twice"),
            ([trace, "--tableur", lien], "impact.csv: named twice"),
            ([], "TRACE"),
        ]
        if not shutil.which("ffmpeg"):
            cas.append(([trace, "-o", "vol.mp4"], "ffmpeg"))
        self.refus(cas)

    def test_ce_qu_une_erreur_cite_est_echappe_et_borne(self):
        trace = self.traces["impact.csv"]
        long = "1," * 3000
        cas = [
            ([trace, "--vols", "1\n2"], "such as 1,3 or 2-5: 1\\n2 (see --help)"),
            ([trace, "--vols", "\x1b[31mrouge"], ": \\x1b[31mrouge (see --help)"),
            ([trace, "--vols", long], ": " + long[:60] + "… (see --help)"),
            ([trace, "--inconnue\nligne"], "unrecognized arguments: --inconnue\\nligne (see --help)"),
            ([trace, "-o", "vol\r.jpg"], "vol\\r.jpg: the figure must end in"),
            ([trace, "absente\n.csv"], "absente\\n.csv: No such file or directory"),
            ([trace, os.fsdecode(b"absente\xff\xfe.csv")], "absente\\xff\\xfe.csv: No such file"),
        ]
        self.refus(cas)
        r = self.lancer(trace, "--vols", long)
        self.assertLess(len(r.stderr), 200)

    def test_un_module_casse_dit_quel_paquet_installer(self):
        # a matplotlib that is there but fails as it loads, in the ways a broken install does
        faux = os.path.join(self.dossier, "faux")
        cas = [
            ('raise ImportError("built for another Python")', "ImportError: built for another Python"),
            ("import une_dependance_absente", "No module named 'une_dependance_absente'"),
            ('raise RuntimeError("deux\\nlignes")', "RuntimeError: deux\\nlignes"),
            ('import warnings\nwarnings.warn("vieux")\nraise SyntaxError("x")', "SyntaxError"),
        ]
        for source, nomme in cas:
            with self.subTest(source=source):
                os.makedirs(os.path.join(faux, "matplotlib"), exist_ok=True)
                with open(os.path.join(faux, "matplotlib", "__init__.py"), "w") as f:
                    f.write(source + "\n")
                r = self.lancer(self.traces["impact.csv"], "-o", "casse.png",
                                env=dict(common.ENV_ANGLAIS, PYTHONPATH=faux))
                self.assertEqual(r.returncode, 1, r.stderr)
                self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
                self.assertIn("matplotlib cannot be loaded: ", r.stderr)
                self.assertIn(nomme, r.stderr)
                self.assertIn("(Debian: apt-get install --reinstall python3-matplotlib)", r.stderr)
        # without the system's packages at all (python3 -S): the first one missing is named
        r = subprocess.run([sys.executable, "-S", common.OUTIL, self.traces["impact.csv"]], capture_output=True,
                           text=True, cwd=self.dossier, env=common.ENV_ANGLAIS)
        self.assertEqual((r.returncode, r.stderr),
                         (1, "voile-solaire-plot: numpy is missing (Debian: apt-get install python3-numpy)\n"))


if __name__ == "__main__":
    common.principal()
