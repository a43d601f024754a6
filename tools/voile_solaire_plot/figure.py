# SPDX-License-Identifier: GPL-3.0-or-later
"""The figure of one or more flights: trajectories near and far, distances,
speed and sail angle against the days, the references' legend and the
summary as a table that names each flight's line."""
import math
from types import SimpleNamespace

from .colours import COULEUR_FIN_LIGNE, COULEUR_TERRE, REFERENCES, style_du_vol
from .messages import CELLULES as C, nombre
from .reading import _np
from .rules import (FINS, LIMITE_AUTO, LIMITE_COURSE, LIMITE_RENTREE, PI_PROGRAMME, R_TERRE, RO_LUNE, W_LUNE,
                    argument_lune_depart, premier_pas_manuel, resume)

MAX_LIGNES_TABLEAU = 30   # summary rows drawn in a PNG or SVG figure
MAX_POINTS = 20000        # points of one curve; beyond, every k-th row is drawn


def indices_dessin(np, n, gardes=(), limite=MAX_POINTS):
    """Rows drawn of a curve of n points: all of them up to limite, else
    every k-th with the first, the last and the given ones."""
    if n <= limite:
        return slice(None)
    pas = -(-n // limite)
    return np.unique(np.concatenate([np.arange(0, n, pas), [n - 1], [g for g in gardes if 0 <= g < n]])
                     .astype(np.int64))


def tailles(grand):
    """Font sizes in points at 100 dpi on a 16-inch wide figure: the smallest
    text of --grand is 21 pt, 29 px of 1600, 18.7 px at 1024 px wide."""
    base = 21 if grand else 12
    return {"base": base, "titre_axe": base + 1, "titre": base + 6}


def _repere(ax, titre, demi, millions, t):
    from matplotlib.patches import Circle
    from matplotlib.ticker import FuncFormatter, MaxNLocator

    fmt = FuncFormatter(lambda v, _p: nombre(v / 1e6, 1 if demi < 4e6 else 0) if millions else nombre(v))
    ax.set_aspect("equal")
    ax.set_xlim(-demi, demi)
    ax.set_ylim(-demi, demi)
    for axe in (ax.xaxis, ax.yaxis):
        axe.set_major_formatter(fmt)
        axe.set_major_locator(MaxNLocator(5 if t["base"] < 20 else 3, symmetric=True))
    unite = "millions de km" if millions else "km"
    ax.set_xlabel("x (%s)" % unite)
    ax.set_ylabel("y (%s)" % unite)
    ax.set_title(titre, fontsize=t["titre_axe"])
    ax.grid(True, color="#e4e4e4", linewidth=0.5)
    for rayon, cle in ((LIMITE_COURSE, "objectif"), (LIMITE_AUTO, "auto"), (RO_LUNE, "lune"),
                       (LIMITE_RENTREE, "rentree")):
        ax.add_patch(Circle((0, 0), rayon / 1000, fill=False, gid="reference " + cle, **REFERENCES[cle]))
    ax.add_patch(Circle((0, 0), R_TERRE / 1000, color=COULEUR_TERRE, zorder=3, gid="reference terre"))
    ax.plot([0], [0], "o", color=COULEUR_TERRE, markersize=4, zorder=3)


def _poignees_references():
    from matplotlib.lines import Line2D
    r = REFERENCES
    return [
        Line2D([], [], marker="o", linestyle="", markersize=9, color=COULEUR_TERRE, label="Terre"),
        Line2D([], [], label="7 378 km : rentrée", **r["rentree"]),
        Line2D([], [], label="orbite de la Lune", **r["lune"]),
        Line2D([], [], label="300 000 km : pilotage manuel", **r["auto"]),
        Line2D([], [], label="3 000 000 km : objectif", **r["objectif"]),
        Line2D([], [], color="#444444", linewidth=1.0, alpha=0.6, label="pilotage automatique"),
        Line2D([], [], color="#444444", linewidth=2.4, label="pilotage manuel"),
        Line2D([], [], marker="o", linestyle="", markersize=9, color="white", markeredgecolor="#444444",
               markeredgewidth=2, label="Lune au départ"),
        Line2D([], [], marker="o", linestyle="", markersize=9, color="#444444", label="Lune à la fin"),
        Line2D([], [], marker="D", linestyle="", markersize=8, color="white", markeredgecolor="#444444",
               markeredgewidth=2, label="au plus près de la Lune"),
    ]


# --- the summary table ------------------------------------------------------------
def _colonnes_tableau(grand):
    """(header, value of a summary, right-aligned) of each summary column."""
    colonnes = [
        ("Vol", C["vol"], False),
        ("Fin", lambda r: FINS[r["fin"]][0], False),
        ("Jours", C["jours"], True),
        ("Plus loin de\nla Terre (km)", C["plus_loin_km"], True),
        ("Au plus près de\nla Lune (km)", C["lune_min_km"], True),
        ("le jour", C["lune_min_jour"], True),
        ("300 000 km\nle jour", C["jour_300000"], True),
        ("Pas\nmanuels", C["pas_manuels"], True),
        ("Virages de\nla voile", C["virages"], True),
    ]
    if grand:
        # a projector's table: shorter headers, manual steps and turns together
        return colonnes[:3] + [
            ("Plus loin\n(km)", colonnes[3][1], True),
            ("Lune au plus\nprès (km)", colonnes[4][1], True),
            ("le\njour", colonnes[5][1], True),
            ("300 000\nkm (jour)", colonnes[6][1], True),
            ("Manuels\n(virages)", lambda r: "%d (%d)" % (r["pas_manuels"], r["virages"]), True),
            ("Lune au\ndépart", lambda r: "—" if r["lune_depart_deg"] is None
             else nombre(r["lune_depart_deg"], 1) + "°", True),
        ]
    else:
        colonnes.append(("Lune au départ", C["lune_depart"], False))
    return colonnes


def _cellules_tableau(colonnes, resumes):
    cellules = [[texte for texte, _f, _d in colonnes]] + [[f(r) for _t, f, _d in colonnes] for r in resumes]
    if len({r["fichier"] for r in resumes}) == 1 and len(resumes) > 1:
        # one file's flights: the title names the file, the table their numbers
        for ligne, r in zip(cellules[1:], resumes):
            ligne[0] = "vol %d" % r["numero"]
    return cellules


def _mesureur(fig, taille):
    """The width in pixels a text takes, drawn at the table's size."""
    renderer = fig.canvas.get_renderer()

    def largeur(s, gras=False):
        if not s:
            return 0.0
        txt = fig.text(0, 0, s, fontsize=taille, fontweight="bold" if gras else "normal")
        w = txt.get_window_extent(renderer).width
        txt.remove()
        return w
    return largeur


def _largeurs_colonnes(cellules, largeur, debut, marge, largeur_px):
    """Each column's width; long names are shortened, with an ellipsis,
    until the table fits."""
    n = len(cellules[0])
    largeurs = [max(largeur(ligne[k], i == 0) for i, ligne in enumerate(cellules)) for k in range(n)]
    trop = debut + sum(largeurs) + 2 * marge * len(largeurs) - (largeur_px - 8)
    if trop > 0:
        place_nom = max(largeur("Vol", True), largeurs[0] - trop)
        for ligne in cellules[1:]:
            while len(ligne[0]) > 2 and largeur(ligne[0]) > place_nom:
                ligne[0] = ligne[0][:-2] + "…"
        largeurs[0] = max(largeur(ligne[0], i == 0) for i, ligne in enumerate(cellules))
    return largeurs


def _dessiner_tableau(fig, resumes, styles, t, haut_px, largeur_px, grand, reste):
    """The summary as a table under the plots, one line per flight, each
    beginning with the flight's line and end marker: the legend of the
    flights. Columns are placed from their measured widths."""
    from matplotlib.lines import Line2D

    colonnes = _colonnes_tableau(grand)
    taille = t["base"]
    pas_ligne = taille * 1.75 * fig.dpi / 72
    echantillon = (2.4 if grand else 3.2) * taille * fig.dpi / 72
    marge = (0.4 if grand else 0.6) * taille * fig.dpi / 72
    cellules = _cellules_tableau(colonnes, resumes)
    debut = 14 + echantillon + marge
    largeurs = _largeurs_colonnes(cellules, _mesureur(fig, taille), debut, marge, largeur_px)
    x = debut
    positions = []
    for w in largeurs:
        positions.append(x)
        x += w + 2 * marge
    hauteur_px = fig.bbox.height
    y = haut_px - pas_ligne * 0.4

    def place(px, py, s, droite, gras=False, gid=None):
        fig.text(px / largeur_px, py / hauteur_px, s, fontsize=taille, ha="right" if droite else "left",
                 va="top", fontweight="bold" if gras else "normal", linespacing=1.1, gid=gid)

    for k, (texte, _f, droite) in enumerate(colonnes):
        place(positions[k] + (largeurs[k] if droite else 0), y, texte, droite, gras=True)
    y -= pas_ligne * 2.05
    for i, (ligne, r) in enumerate(zip(cellules[1:], resumes)):
        couleur, trait = styles[i]
        milieu = (y - pas_ligne * 0.33) / hauteur_px
        fig.add_artist(Line2D([14 / largeur_px, (14 + echantillon) / largeur_px], [milieu, milieu],
                              color=couleur, linestyle=trait, linewidth=2.6, gid="echantillon %d" % i))
        fig.add_artist(Line2D([(14 + echantillon * 0.85) / largeur_px], [milieu], marker=FINS[r["fin"]][2],
                              color=couleur, markeredgecolor=COULEUR_FIN_LIGNE, markersize=taille * 0.8,
                              linestyle=""))
        for k, (s, (_t, _f, droite)) in enumerate(zip(ligne, colonnes)):
            place(positions[k] + (largeurs[k] if droite else 0), y, s, droite, gid="resume %d %d" % (i, k))
        y -= pas_ligne
    if reste:
        place(positions[0], y, "… et %d autres vols : voir --resume ou --tableur" % reste, False)
        y -= pas_ligne
    return y


def _hauteur_tableau(n_lignes, t):
    pas = t["base"] * 1.75 / 72
    return (n_lignes + 2.5) * pas + 0.2


# --- the figure, step by step ---------------------------------------------------------
def _mise_en_page(n_vols, grand, tableau, max_lignes):
    """Heights in inches of the title, the plots, the legend and the table."""
    t = tailles(grand)
    lignes_tableau = min(n_vols, max_lignes) if tableau else 0
    reste = n_vols - lignes_tableau if tableau else 0
    colonnes_legende = 3 if grand else 5
    m = SimpleNamespace(
        t=t, tableau=tableau, lignes_tableau=lignes_tableau, reste=reste, colonnes_legende=colonnes_legende,
        h_titre=t["titre"] * 2.0 / 72, h_plots=9.0,
        h_legende=t["base"] * -(-10 // colonnes_legende) * 1.45 / 72 + 0.2,
        h_tableau=_hauteur_tableau(lignes_tableau + (1 if reste else 0), t) if tableau else 0.0)
    m.hauteur = m.h_titre + m.h_plots + m.h_legende + m.h_tableau
    return m


def _nouvelle_figure(m):
    from matplotlib.backends.backend_agg import FigureCanvasAgg
    from matplotlib.figure import Figure

    fig = Figure(figsize=(16, m.hauteur), dpi=100)
    FigureCanvasAgg(fig)
    fig.set_layout_engine("constrained", rect=(0, (m.h_legende + m.h_tableau) / m.hauteur, 1,
                                               m.h_plots / m.hauteur))
    return fig


def _panneaux(fig, grand):
    if grand:
        # a projector's figure: the close view and the distances, large
        grille = fig.add_gridspec(1, 2, width_ratios=[1.25, 1])
        return SimpleNamespace(pres=fig.add_subplot(grille[0, 0]), dist=fig.add_subplot(grille[0, 1]),
                               tout=None, vit=None, theta=None)
    grille = fig.add_gridspec(2, 3, width_ratios=[2, 1, 1])
    return SimpleNamespace(pres=fig.add_subplot(grille[:, 0]), tout=fig.add_subplot(grille[0, 1]),
                           dist=fig.add_subplot(grille[0, 2]), vit=fig.add_subplot(grille[1, 1]),
                           theta=fig.add_subplot(grille[1, 2]))


class _Traceur:
    """ax.plot, or, for many flights, gathered by look into one line per
    panel and style, the flights apart by NaN: far fewer artists."""

    def __init__(self, np, beaucoup):
        self.np = np
        self.beaucoup = beaucoup
        self.groupes = {}

    def __call__(self, ax, x, y, fmt=None, **style):
        if not self.beaucoup:
            return ax.plot(x, y, *([fmt] if fmt else []), **style)
        np = self.np
        style.pop("gid", None)
        cle = (id(ax), fmt, tuple(sorted((k, repr(v)) for k, v in style.items())))
        groupe = self.groupes.setdefault(cle, (ax, fmt, style, [], []))
        groupe[3].append(np.append(np.asarray(x, dtype=float), np.nan))
        groupe[4].append(np.append(np.asarray(y, dtype=float), np.nan))

    def finir(self):
        np = self.np
        for ax, fmt, style, xs, ys in self.groupes.values():
            ax.plot(np.concatenate(xs), np.concatenate(ys), *([fmt] if fmt else []), **style)


def _trajectoires(p, tracer, d):
    """Both views of the plane: the automatic part thin, the manual part
    thick, the end's marker, the nearest point to the Moon."""
    np = d.np
    mince = dict(color=d.couleur, linestyle=d.trait, linewidth=1.0, alpha=None if tracer.beaucoup else 0.75)
    epais = dict(color=d.couleur, linestyle=d.trait, linewidth=2.4)
    fin_auto = d.n if d.m is None else d.m
    for ax in (a for a in (p.tout, p.pres) if a is not None):
        xa, ya = d.x[:fin_auto], d.y[:fin_auto]
        s = indices_dessin(np, len(xa), (), d.limite)
        tracer(ax, xa[s], ya[s], gid="trajectoire-auto " + d.cle, **mince)
        if d.m is not None:
            # from the last automatic point, so the track has no gap
            debut = max(d.m - 1, 0)
            s = indices_dessin(np, d.n - debut, (), d.limite)
            tracer(ax, d.x[debut:][s], d.y[debut:][s], gid="trajectoire-manuel " + d.cle, **epais)
        tracer(ax, [d.x[-1]], [d.y[-1]], FINS[d.r["fin"]][2], color=d.couleur, markersize=d.t["base"],
               markeredgecolor=COULEUR_FIN_LIGNE, zorder=5, gid="fin " + d.cle)
    k = d.r["lune_min_rang"]
    tracer(p.pres, [d.x[k]], [d.y[k]], "D", color="white", markeredgecolor=d.couleur, markeredgewidth=2.2,
           markersize=d.t["base"] * 0.75, zorder=6, gid="plus-pres " + d.cle)


def _lunes(p, tracer, d, vol):
    """The Moon at departure (open) and at the end (filled); not for a class."""
    phi0 = None if tracer.beaucoup else argument_lune_depart(vol)
    if phi0 is None:
        return
    for temps, remplie in ((0.0, False), (float(vol["Temps"][-1]), True)):
        a = W_LUNE * temps + phi0
        tracer(p.pres, [RO_LUNE * math.cos(a) / 1000], [RO_LUNE * math.sin(a) / 1000], "o",
               markersize=d.t["base"] * 0.75, color=d.couleur if remplie else "white",
               markeredgecolor=d.couleur, markeredgewidth=2, zorder=4)


def _courbes_du_temps(p, tracer, d, vol, un_seul):
    """Distances, speed and angle against the days; for one flight, its
    manual part shaded."""
    sel, j, couleur, trait = d.sel, d.j, d.couleur, d.trait
    tracer(p.dist, j[sel], vol["DTer"][sel] / 1000, color=couleur, linestyle=trait, linewidth=1.6,
           gid="DTer " + d.cle)
    tracer(p.dist, j[sel], vol["DLun"][sel] / 1000, color=couleur, linestyle=trait, linewidth=1.0,
           alpha=None if tracer.beaucoup else 0.6, gid="DLun " + d.cle)
    tracer(p.dist, [d.r["lune_min_jour"]], [d.r["lune_min_km"]], "D", color="white", markeredgecolor=couleur,
           markeredgewidth=2, markersize=d.t["base"] * 0.6, zorder=5)
    if p.vit is not None:
        tracer(p.vit, j[sel], vol["V_Voile"][sel], color=couleur, linestyle=trait, linewidth=1.3,
               gid="V " + d.cle)
        tracer(p.theta, j[sel], vol["Theta"][sel] * 180 / PI_PROGRAMME, color=couleur, linestyle=trait,
               linewidth=1.3, drawstyle="steps-pre", gid="Theta " + d.cle)
    if un_seul and d.m is not None:
        debut = float(vol["Temps"][d.m - 1]) / 86400 if d.m > 0 else 0.0
        for ax in (p.dist, p.vit, p.theta):
            if ax is not None:
                ax.axvspan(debut, float(j[-1]), color=couleur, alpha=0.08, linewidth=0)


def _tracer_vol(p, tracer, np, vol, r, style, t, limite, un_seul):
    m = premier_pas_manuel(vol)
    n = len(vol)
    d = SimpleNamespace(
        np=np, r=r, t=t, limite=limite, couleur=style[0], trait=style[1], m=m, n=n,
        cle="%s:%d" % (vol.fichier, vol.numero), j=vol["Temps"] / 86400,
        x=vol["X_Voile"] / 1000, y=vol["Y_Voile"] / 1000,
        sel=indices_dessin(np, n, (0 if m is None else m - 1, r["lune_min_rang"]), limite))
    _trajectoires(p, tracer, d)
    _lunes(p, tracer, d, vol)
    _courbes_du_temps(p, tracer, d, vol, un_seul)


def _axe_des_distances(ax_dist, resumes, plus_loin, grand, t):
    """Logarithmic, the reference levels labelled outside, on the right."""
    from matplotlib.ticker import FuncFormatter, LogLocator, NullFormatter, NullLocator

    bas = min(1000.0, min(r["lune_min_km"] for r in resumes) * 0.8)
    haut = max(5e6, plus_loin / 1000 * 1.25)
    ax_dist.set_yscale("log")
    ax_dist.set_ylim(bas, haut)
    ax_dist.yaxis.set_major_locator(LogLocator(base=100 if grand else 10))
    ax_dist.yaxis.set_minor_locator(NullLocator())
    ax_dist.yaxis.set_major_formatter(FuncFormatter(lambda v, _p: nombre(v)))
    droite = ax_dist.twinx()
    droite.set_yscale("log")
    droite.set_ylim(bas, haut)
    niveaux = [(LIMITE_COURSE, "3 000 000 km", "objectif"), (LIMITE_AUTO, "300 000 km", "auto"),
               (LIMITE_RENTREE, "7 378 km", "rentree")]
    droite.set_yticks([n / 1000 for n, _e, _c in niveaux])
    droite.set_yticklabels([e for _n, e, _c in niveaux])
    droite.yaxis.set_minor_locator(NullLocator())
    droite.yaxis.set_minor_formatter(NullFormatter())
    for niveau, _e, cle in niveaux:
        ax_dist.axhline(niveau / 1000, **REFERENCES[cle])
    ax_dist.set_ylabel("km (trait épais : Terre, fin : Lune)" if not grand else "km")
    ax_dist.set_title("Distances à la Terre et à la Lune", fontsize=t["titre_axe"])
    ax_dist.set_xlabel("jours")


def _axes_du_temps(p, grand, t):
    from matplotlib.ticker import FuncFormatter, MaxNLocator

    panneaux = [p.dist]
    if p.vit is not None:
        p.vit.set_ylabel("m/s")
        p.vit.set_title("Vitesse de la voile", fontsize=t["titre_axe"])
        p.vit.set_xlabel("jours")
        p.theta.set_ylabel("Théta (degrés)")
        p.theta.set_title("Angle de la voile", fontsize=t["titre_axe"])
        p.theta.set_xlabel("jours")
        p.theta.yaxis.set_major_locator(MaxNLocator(6, steps=[1, 2, 5, 10]))
        panneaux += [p.vit, p.theta]
    for ax in panneaux:
        ax.grid(True, color="#e4e4e4", linewidth=0.5)
        ax.set_xlim(left=0)
        ax.xaxis.set_major_locator(MaxNLocator(4 if grand else 5))
        ax.xaxis.set_major_formatter(FuncFormatter(lambda v, _p: nombre(v)))


def _titre(vols):
    if len(vols) == 1:
        return "Voile Solaire : " + vols[0].nom
    if len({v.fichier for v in vols}) == 1:
        return "Voile Solaire : %s, %d vols comparés" % (vols[0].nom.rsplit(", vol", 1)[0], len(vols))
    return "Voile Solaire : %d vols comparés" % len(vols)


def _haut_et_bas(fig, vols, resumes, styles, m, grand):
    """The title above the plots; the legend and the table below them."""
    t = m.t
    fig.text(0.5, 1 - (m.h_titre * 0.18) / m.hauteur, _titre(vols), fontsize=t["titre"], ha="center", va="top")
    fig.legend(handles=_poignees_references(), loc="upper center", frameon=False,
               ncol=m.colonnes_legende, bbox_to_anchor=(0.5, (m.h_legende + m.h_tableau) / m.hauteur),
               fontsize=t["base"], columnspacing=1.4, handlelength=2.6, borderaxespad=0.1)
    if m.tableau:
        _dessiner_tableau(fig, resumes[:m.lignes_tableau], styles, t, m.h_tableau * fig.dpi, fig.bbox.width,
                          grand, m.reste)


def figure(vols, grand=False, tableau=True, max_lignes=MAX_LIGNES_TABLEAU):
    """The figure of these flights (a matplotlib Figure, drawn, not yet saved)."""
    import matplotlib
    np = _np()
    resumes = [resume(v) for v in vols]
    styles = [style_du_vol(i) for i in range(len(vols))]
    m = _mise_en_page(len(vols), grand, tableau, max_lignes)
    t = m.t
    fig = _nouvelle_figure(m)
    with matplotlib.rc_context({"font.size": t["base"], "axes.labelsize": t["base"],
                                "xtick.labelsize": t["base"], "ytick.labelsize": t["base"],
                                "legend.fontsize": t["base"]}):
        p = _panneaux(fig, grand)
        plus_loin = max(r["plus_loin_km"] for r in resumes) * 1000
        if p.tout is not None:
            _repere(p.tout, "Trajectoire complète", max(LIMITE_COURSE * 1.1, plus_loin * 1.05) / 1000, True, t)
        _repere(p.pres, "Autour de la Terre et de la Lune", RO_LUNE * 1.25 / 1000, False, t)
        # a class of many flights shares a budget of points per panel
        limite = max(300, min(MAX_POINTS, 400000 // len(vols)))
        tracer = _Traceur(np, len(vols) > MAX_LIGNES_TABLEAU)
        for vol, r, style in zip(vols, resumes, styles):
            _tracer_vol(p, tracer, np, vol, r, style, t, limite, len(vols) == 1)
        tracer.finir()
        _axe_des_distances(p.dist, resumes, plus_loin, grand, t)
        _axes_du_temps(p, grand, t)
        _haut_et_bas(fig, vols, resumes, styles, m, grand)
    return fig


def pages_du_tableau(vols, grand, max_lignes=MAX_LIGNES_TABLEAU):
    """The summary of every flight on pages of their own (for a PDF)."""
    from matplotlib.backends.backend_agg import FigureCanvasAgg
    from matplotlib.figure import Figure

    t = tailles(grand)
    resumes = [resume(v) for v in vols]
    styles = [style_du_vol(i) for i in range(len(vols))]
    for debut in range(0, len(vols), max_lignes):
        morceau = resumes[debut:debut + max_lignes]
        h = _hauteur_tableau(max_lignes, t) + 0.8
        fig = Figure(figsize=(16, h), dpi=100)
        FigureCanvasAgg(fig)
        fig.text(0.5, 1 - 0.15 / h, "Résumé des vols (%d à %d sur %d)" % (debut + 1, debut + len(morceau),
                 len(vols)), fontsize=t["titre"] - 2, ha="center", va="top")
        _dessiner_tableau(fig, morceau, styles[debut:], t, (h - 0.7) * fig.dpi, fig.bbox.width, grand, 0)
        yield fig


def ecrire_image(format_):
    """The writer of a one-page figure in matplotlib's format format_."""
    def ecrire(vols, sortie, grand, _programme):
        figure(vols, grand).savefig(sortie.f, format=format_)
    return ecrire


def ecrire_pdf(vols, sortie, grand, _programme):
    """The figure without its table, then the table of every flight on pages of its own."""
    from matplotlib.backends.backend_pdf import PdfPages
    with PdfPages(sortie.f) as pdf:
        pdf.savefig(figure(vols, grand, tableau=False))
        for page in pages_du_tableau(vols, grand):
            pdf.savefig(page)
