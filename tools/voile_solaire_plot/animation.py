# SPDX-License-Identifier: GPL-3.0-or-later
"""The flights animated: their tracks growing with the days, as a .gif or
an .mp4."""
import math

from .colours import COULEUR_TERRE, REFERENCES, style_du_vol
from .figure import indices_dessin
from .messages import nombre
from .reading import _np
from .rules import LIMITE_AUTO, LIMITE_COURSE, R_TERRE, RO_LUNE, W_LUNE, argument_lune_depart


class Animation:
    """The flights' tracks growing with the days, the view widening as the
    sail goes further; a few seconds whatever the flights' lengths."""

    IMAGES = 60
    DUREE_MS = 80
    DERNIERE_MS = 2500

    def __init__(self, vols):
        np = _np()
        from matplotlib.backends.backend_agg import FigureCanvasAgg
        from matplotlib.figure import Figure
        from matplotlib.patches import Circle

        self.vols = vols
        self.fin = max(float(v["Temps"][-1]) for v in vols)
        self.fig = Figure(figsize=(7.2, 8.0), dpi=100)
        FigureCanvasAgg(self.fig)
        self.ax = self.fig.add_axes((0.15, 0.07, 0.8, 0.75))
        self.ax.set_aspect("equal")
        self.ax.grid(True, color="#e4e4e4", linewidth=0.5)
        self.ax.set_xlabel("x (km)")
        self.ax.set_ylabel("y (km)")
        for rayon, cle in ((LIMITE_COURSE, "objectif"), (LIMITE_AUTO, "auto"), (RO_LUNE, "lune")):
            self.ax.add_patch(Circle((0, 0), rayon / 1000, fill=False, **REFERENCES[cle]))
        self.ax.add_patch(Circle((0, 0), R_TERRE / 1000, color=COULEUR_TERRE, zorder=3))
        self.pistes, self.lunes, self.phis, self.points = [], [], [], []
        for i, vol in enumerate(vols):
            couleur, trait = style_du_vol(i)
            sel = indices_dessin(np, len(vol))
            self.points.append((vol["Temps"][sel], vol["X_Voile"][sel] / 1000, vol["Y_Voile"][sel] / 1000))
            self.pistes.append(self.ax.plot([], [], color=couleur, linestyle=trait, linewidth=1.6,
                                            gid="piste %d" % i)[0])
            self.lunes.append(self.ax.plot([], [], "o", color="#9a9a9a", markeredgecolor=couleur,
                                           markersize=9, zorder=4)[0])
            self.phis.append(argument_lune_depart(vol))
        self.titre = self.fig.text(0.5, 0.975, "", ha="center", va="top", fontsize=20)
        self.lignes = self.fig.text(0.5, 0.915, "", ha="center", va="top", fontsize=13, linespacing=1.3)

    def dessiner(self, k):
        """Draws image k (0 .. IMAGES - 1); the last shows every row."""
        np = _np()
        t = self.fin * k / (self.IMAGES - 1)
        demi = RO_LUNE * 1.25 / 1000
        details = []
        ensemble = zip(self.vols, self.pistes, self.lunes, self.phis, self.points)
        for vol, piste, lune, phi0, (temps, x, y) in ensemble:
            n = len(temps) if k == self.IMAGES - 1 else int(np.searchsorted(temps, t, side="right"))
            piste.set_data(x[:n], y[:n])
            if n:
                demi = max(demi, float(np.max(np.abs(x[:n]))) * 1.08, float(np.max(np.abs(y[:n]))) * 1.08)
                i = min(int(np.searchsorted(vol["Temps"], temps[n - 1], side="left")), len(vol) - 1)
                details.append("%s : %s km de la Terre" % (vol.nom, nombre(float(vol["DTer"][i]) / 1000)))
            if phi0 is not None:
                a = W_LUNE * t + phi0
                lune.set_data([RO_LUNE * math.cos(a) / 1000], [RO_LUNE * math.sin(a) / 1000])
        self.ax.set_xlim(-demi, demi)
        self.ax.set_ylim(-demi, demi)
        from matplotlib.ticker import FuncFormatter
        fmt = FuncFormatter(lambda v, _p: nombre(v))
        self.ax.xaxis.set_major_formatter(fmt)
        self.ax.yaxis.set_major_formatter(fmt)
        self.titre.set_text("Jour %s" % nombre(t / 86400, 1))
        if len(details) > 3:
            details = details[:3] + ["… et %d autres vols" % (len(details) - 3)]
        self.lignes.set_text("\n".join(details))
        self.fig.canvas.draw()
        return np.asarray(self.fig.canvas.buffer_rgba())

    def ecrire_gif(self, chemin):
        from PIL import Image
        images = [Image.fromarray(self.dessiner(k)[:, :, :3]).quantize(64) for k in range(self.IMAGES)]
        durees = [self.DUREE_MS] * (self.IMAGES - 1) + [self.DERNIERE_MS]
        images[0].save(chemin, format="GIF", save_all=True, append_images=images[1:], duration=durees,
                       loop=0, optimize=False)

    def ecrire_mp4(self, chemin, ffmpeg):
        import subprocess
        h, w = self.dessiner(0).shape[:2]
        commande = [ffmpeg, "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba",
                    "-s", "%dx%d" % (w, h), "-r", str(1000 // self.DUREE_MS), "-i", "-",
                    "-pix_fmt", "yuv420p", "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-f", "mp4", chemin]
        p = subprocess.Popen(commande, stdin=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            for k in range(self.IMAGES):
                image = self.dessiner(k).tobytes()
                for _r in range(1 if k < self.IMAGES - 1 else self.DERNIERE_MS // self.DUREE_MS):
                    p.stdin.write(image)
            p.stdin.close()
        except BrokenPipeError:
            pass
        erreurs = p.stderr.read().decode("utf-8", "replace").strip().splitlines()
        if p.wait() != 0:
            raise OSError(erreurs[-1] if erreurs else "ffmpeg failed")


def ecrire_gif(vols, sortie, _grand, _programme):
    _ecrire(sortie, lambda chemin: Animation(vols).ecrire_gif(chemin))


def ecrire_mp4(vols, sortie, _grand, ffmpeg):
    _ecrire(sortie, lambda chemin: Animation(vols).ecrire_mp4(chemin, ffmpeg))


def _ecrire(sortie, ecrire):
    """PIL and ffmpeg write by name: the file held open is closed meanwhile."""
    sortie.f.close()
    ecrire(sortie.provisoire)
    sortie.f = open(sortie.provisoire, "ab")
