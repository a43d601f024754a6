# SPDX-License-Identifier: GPL-3.0-or-later
"""The figure: each format written, every curve the trace's rows, and no
text on another or on a frame, in the ordinary and the projector's layout."""
import itertools
import os
import shutil
import struct

import common
from matplotlib.text import Text
from voile_solaire_plot import formats, reading
from voile_solaire_plot.figure import figure


def boites_de_texte(fig):
    """The window boxes of every text the figure draws (tick labels only
    where a tick is drawn), and the boxes of the visible axes' frames."""
    renderer = fig.canvas.get_renderer()
    textes, de_graduation = [], set()
    for ax in fig.axes:
        for axe in (ax.xaxis, ax.yaxis):
            for tick in axe.majorTicks[:] + axe.minorTicks[:]:
                de_graduation.update((id(tick.label1), id(tick.label2)))
            if not (ax.axison and axe.get_visible()):
                continue
            for tick in axe._update_ticks():
                for lab in (tick.label1, tick.label2):
                    if lab.get_visible() and lab.get_text():
                        textes.append(lab)
    for t in fig.findobj(Text):
        if id(t) not in de_graduation and t.get_visible() and t.get_text().strip():
            textes.append(t)
    boites = [(t.get_text(), t.get_window_extent(renderer)) for t in textes]
    cadres = [ax.get_window_extent(renderer) for ax in fig.axes if ax.axison and ax.get_visible()]
    return boites, cadres


class Figure(common.CasDuTrace):
    def test_chaque_format_est_ecrit(self):
        # a format added to the list and not here fails: each one is checked as written
        signatures = {".png": (0, b"\x89PNG\r\n\x1a\n"), ".svg": (0, b"<?xml"), ".pdf": (0, b"%PDF-"),
                      ".gif": (0, b"GIF89a"), ".mp4": (4, b"ftyp")}
        self.assertEqual(set(signatures), {f.extension for f in formats.FORMATS})
        traces = [self.traces[nom] for nom in common.VOLS]
        for ext, (decalage, signature) in signatures.items():
            with self.subTest(format=ext):
                if formats.PAR_EXTENSION[ext].programme and not shutil.which(formats.PAR_EXTENSION[ext].programme[0]):
                    self.skipTest("no " + formats.PAR_EXTENSION[ext].programme[0])
                sortie = os.path.join(self.dossier, "vols" + ext)
                r = self.lancer(*traces, "-o", sortie)
                self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
                with open(sortie, "rb") as f:
                    contenu = f.read()
                self.assertEqual(contenu[decalage:decalage + len(signature)], signature)
                self.assertGreater(len(contenu), 30_000)
                self.assertLess(len(contenu), 5_000_000)
                if ext == ".png":
                    largeur, hauteur = struct.unpack(">II", contenu[16:24])
                    self.assertEqual(largeur, 1600)
                    self.assertGreater(hauteur, 1000)
                if ext == ".svg":
                    self.assertIn("jours", contenu.decode("utf-8"))
                    self.assertIn("Théta", contenu.decode("utf-8"))

    def test_les_courbes_sont_les_lignes_de_la_trace(self):
        vols = self.vols_de(*common.VOLS)
        fig = figure(vols)
        courbes = {}
        for ax in fig.axes:
            for ligne in ax.get_lines():
                if ligne.get_gid():
                    courbes.setdefault(ligne.get_gid(), []).append(ligne)
        self.assertEqual(len(vols), 4)
        for vol in vols:
            cle = "%s:%d" % (vol.fichier, vol.numero)
            lignes = common.lignes_brutes(vol.fichier)[vol.numero]
            with self.subTest(vol=cle):
                jours = [r["Temps"] / 86400 for r in lignes]
                x = [r["X_Voile"] / 1000 for r in lignes]
                y = [r["Y_Voile"] / 1000 for r in lignes]
                auto = sum(1 for r in lignes if r["automat"] == 1)
                self.assertTrue(all(r["automat"] == 1 for r in lignes[:auto]))

                def donnees(gid):
                    return [(list(l.get_xdata()), list(l.get_ydata())) for l in courbes.get(gid + " " + cle, [])]

                # both views: the automatic part, then the manual part from its last point
                self.assertEqual(donnees("trajectoire-auto"), [(x[:auto], y[:auto])] * 2)
                manuel = [(x[auto - 1:], y[auto - 1:])] * 2 if auto < len(lignes) else []
                self.assertEqual(donnees("trajectoire-manuel"), manuel)
                self.assertEqual(donnees("fin"), [([x[-1]], [y[-1]])] * 2)
                proche = min(range(len(lignes)), key=lambda i: lignes[i]["DLun"])
                self.assertEqual(donnees("plus-pres"), [([x[proche]], [y[proche]])])
                for gid, colonne, conversion in (("DTer", "DTer", 1000), ("DLun", "DLun", 1000),
                                                 ("V", "V_Voile", 1)):
                    self.assertEqual(donnees(gid), [(jours, [r[colonne] / conversion for r in lignes])])
                theta = [r["Theta"] * 180 / 3.14159 for r in lignes]
                self.assertEqual(donnees("Theta"), [(jours, theta)])

    def test_aucun_texte_ne_touche_un_autre_ni_un_cadre(self):
        cas = [("rentree.csv", None), ("impact.csv", None), ("objectif.csv", None), ("classe.csv", None),
               ("rentree.csv", "1")]
        for nom, choix in cas:
            vols = reading.lire_trace(self.traces[nom])
            if choix:
                vols = [v for v in vols if v.numero == int(choix)]
            for grand in (False, True):
                with self.subTest(trace=nom, vols=len(vols), grand=grand):
                    fig = figure(vols, grand=grand)
                    fig.canvas.draw()
                    boites, cadres = boites_de_texte(fig)
                    self.assertGreater(len(boites), 40)
                    for (a, ba), (b, bb) in itertools.combinations(boites, 2):
                        self.assertFalse(ba.overlaps(bb), "%r and %r overlap" % (a, b))
                    for texte, boite in boites:
                        self.assertTrue(fig.bbox.x0 <= boite.x0 and boite.x1 <= fig.bbox.x1 and
                                        fig.bbox.y0 <= boite.y0 and boite.y1 <= fig.bbox.y1, "%r outside" % texte)
                        for cadre in cadres:
                            self.assertFalse(boite.overlaps(cadre), "%r on a frame" % texte)
                    # the smallest text, on a 1024 px wide screen
                    plus_petit = min(t.get_fontsize() for t in fig.findobj(Text)
                                     if t.get_visible() and t.get_text().strip()) * fig.dpi / 72
                    a_1024 = plus_petit * 1024 / fig.bbox.width
                    self.assertGreaterEqual(a_1024, 18 if grand else 10.5)


if __name__ == "__main__":
    common.principal()
