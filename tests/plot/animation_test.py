# SPDX-License-Identifier: GPL-3.0-or-later
"""The animation: a .gif of a few seconds whose last image draws every row
inside the view and says the last day and distance."""
import os

import common
from voile_solaire_plot import messages, reading
from voile_solaire_plot.animation import Animation


class Anime(common.CasDuTrace):
    def test_animation_gif(self):
        from PIL import Image
        sortie = os.path.join(self.dossier, "vol.gif")
        r = self.lancer(self.traces["objectif.csv"], "-o", sortie)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        with Image.open(sortie) as gif:
            self.assertEqual(gif.n_frames, Animation.IMAGES)
            duree = 0
            for k in range(gif.n_frames):
                gif.seek(k)
                duree += gif.info["duration"]
            self.assertTrue(3000 <= duree <= 10000, duree)
            gif.seek(0)
            premiere = gif.copy().convert("RGB")
            gif.seek(gif.n_frames - 1)
            derniere = gif.convert("RGB")
        self.assertNotEqual(premiere.tobytes(), derniere.tobytes())
        # the last image draws every row, inside the view, and says the last day and distance
        vols = reading.lire_trace(self.traces["objectif.csv"])
        anim = Animation(vols)
        anim.dessiner(anim.IMAGES - 1)
        lignes = common.lignes_brutes(self.traces["objectif.csv"])[1]
        x, y = anim.pistes[0].get_data()
        self.assertEqual(list(x), [r["X_Voile"] / 1000 for r in lignes])
        self.assertEqual(list(y), [r["Y_Voile"] / 1000 for r in lignes])
        gauche, droite = anim.ax.get_xlim()
        bas, haut = anim.ax.get_ylim()
        self.assertTrue(all(gauche < v < droite for v in x) and all(bas < v < haut for v in y))
        self.assertEqual(anim.titre.get_text(), "Jour %s" % messages.nombre(lignes[-1]["Temps"] / 86400, 1))
        self.assertIn(messages.nombre(lignes[-1]["DTer"] / 1000), anim.lignes.get_text())
        anim.dessiner(0)
        self.assertLessEqual(len(anim.pistes[0].get_xdata()), 1)


if __name__ == "__main__":
    common.principal()
