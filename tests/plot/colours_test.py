# SPDX-License-Identifier: GPL-3.0-or-later
"""The flights' colours: far apart from each other and from the reference
circles and lines, as drawn too."""
import itertools
import math

import common
import matplotlib
from voile_solaire_plot import colours, reading
from voile_solaire_plot.figure import figure


class Couleurs(common.CasDuTrace):
    def test_couleurs_des_vols_et_des_references(self):
        def rgb(c):
            return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))

        def ecart(a, b):
            return math.dist(rgb(a), rgb(b))

        references = [matplotlib.colors.to_hex(s["color"]) for s in colours.REFERENCES.values()]
        references.append(colours.COULEUR_TERRE)
        styles = [colours.style_du_vol(i) for i in range(30)]
        self.assertEqual(len(set(styles)), 30)
        couleurs = [c for c, _s in styles]
        for a, b in itertools.combinations(couleurs, 2):
            self.assertGreater(ecart(a, b), 45, (a, b))
        for c in couleurs:
            for ref in references:
                self.assertGreater(ecart(c, ref), 50, (c, ref))
        # as drawn: 18 flights of a class, 18 colours, none of them a reference's
        fig = figure(reading.lire_trace(self.traces["classe.csv"]))
        dessinees = {}
        for ax in fig.axes:
            for ligne in ax.get_lines():
                if (ligne.get_gid() or "").startswith("trajectoire-auto"):
                    dessinees[ligne.get_gid()] = matplotlib.colors.to_hex(ligne.get_color())
        self.assertEqual(len(set(dessinees.values())), 18)
        cercles = {p.get_gid(): matplotlib.colors.to_hex(p.get_edgecolor() if p.get_gid() != "reference terre"
                                                         else p.get_facecolor())
                   for ax in fig.axes for p in ax.patches if (p.get_gid() or "").startswith("reference")}
        self.assertEqual(len(cercles), 5)
        self.assertFalse(set(cercles.values()) & set(dessinees.values()))


if __name__ == "__main__":
    common.principal()
