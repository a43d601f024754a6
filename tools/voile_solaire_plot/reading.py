# SPDX-License-Identifier: GPL-3.0-or-later
"""Trace files: their rows as numpy columns, one Vol per flight, refused
with the line and column at fault when no flight could have written them."""
import itertools
import os
import sys
import tempfile

from .messages import Erreur, _, nommer, raison

COLONNES = ["flight", "step", "Temps", "X_Voile", "Y_Voile", "Vx_Voile", "Vy_Voile", "V_Voile", "dt",
            "K_rapide", "Nb_Orbites", "Theta", "automat", "statut_petit_cadre", "DTer", "DLun"]
# Written at the end of each row since; a trace without them is still read.
AJOUTEES = ["Fin_Vol", "ArgInit_Lune"]

# What a flight can hold: beyond these a row is refused as absurd. A flight
# stops at 3 000 000 km; the Sun is at 149 000 000 km.
BORNES = {
    "flight": (1, 2**31 - 1), "step": (0, 2**31 - 1), "Temps": (0.0, 1e10),
    "X_Voile": (-1e11, 1e11), "Y_Voile": (-1e11, 1e11), "Vx_Voile": (-1e6, 1e6), "Vy_Voile": (-1e6, 1e6),
    "V_Voile": (0.0, 1e6), "dt": (0.0, 1e7), "K_rapide": (0.0, 1e3), "Nb_Orbites": (-1e7, 1e7),
    "Theta": (-10.0, 10.0), "automat": (0, 1), "statut_petit_cadre": (1, 2),
    "DTer": (0.0, 1e11), "DLun": (0.0, 1e11), "Fin_Vol": (0, 3), "ArgInit_Lune": (-1e3, 1e3),
}
ENTIERS = ("flight", "step", "automat", "statut_petit_cadre", "Fin_Vol")


def _np():
    import numpy
    return numpy


class Vol:
    """One flight of one trace file: its rows as numpy columns."""

    def __init__(self, fichier, numero, lignes, indice):
        self.fichier = fichier
        self.numero = numero
        self.lignes = lignes            # float64 array, one row per step, in the file's column order
        self.indice = indice            # column name -> index in lignes
        self.seul_du_fichier = True
        self.nom_donne = None

    def __len__(self):
        return len(self.lignes)

    def __getitem__(self, nom):
        return self.lignes[:, self.indice[nom]]

    def __contains__(self, nom):
        return nom in self.indice

    @property
    def nom(self):
        if self.nom_donne:
            return self.nom_donne
        if self.fichier == "-":
            base = "entrée standard"
        else:
            base = os.path.splitext(os.path.basename(self.fichier))[0] or os.path.basename(self.fichier)
        return base if self.seul_du_fichier else "%s, vol %d" % (base, self.numero)


def _ouvrir(chemin):
    """A binary file that can be read twice: standard input is copied first."""
    if chemin != "-":
        try:
            return open(chemin, "rb")
        except OSError as e:
            raise Erreur(_("%(file)s: %(reason)s") % {"file": nommer(chemin), "reason": raison(e)})
    nom = _("standard input")
    if sys.stdin is None:
        raise Erreur(_("%s: closed, nothing to read") % nom)
    copie = tempfile.TemporaryFile()
    try:
        source = sys.stdin.buffer
        while True:
            bloc = source.read(1 << 20)
            if not bloc:
                break
            copie.write(bloc)
    except (OSError, ValueError) as e:
        copie.close()
        raise Erreur(_("%(file)s: %(reason)s") % {"file": nom, "reason": raison(e)})
    copie.seek(0)
    return copie


def _nombre_de_lignes(f):
    """Lines in the file, and whether its last one ends with a newline."""
    n, dernier = 0, b"\n"
    f.seek(0)
    while True:
        bloc = f.read(1 << 22)
        if not bloc:
            break
        n += bloc.count(b"\n")
        dernier = bloc[-1:]
    complete = dernier == b"\n"
    return (n if complete else n + 1), complete


def _analyser_ligne(texte, largeur):
    """The values of one row as floats, or a reason it is not a row."""
    champs = texte.split(",")
    if len(champs) != largeur:
        return None, _("%(n)d fields, a trace row has %(m)d") % {"n": len(champs), "m": largeur}
    try:
        return [float(c) for c in champs], None
    except ValueError:
        return None, _("not a number in a trace row")


def _premiere_faute(f, fichier, largeur):
    """The slow path, once numpy has refused the rows: the first line at fault."""
    f.seek(0)
    f.readline()
    for numero, brute in enumerate(f, start=2):
        try:
            texte = brute.decode("utf-8").strip()
        except UnicodeDecodeError:
            raise Erreur(_("%s: not a voile-solaire trace (not text)") % fichier)
        if not texte:
            continue
        _valeurs, pourquoi = _analyser_ligne(texte, largeur)
        if pourquoi:
            raise Erreur(_("%(file)s, line %(line)d: %(reason)s")
                         % {"file": fichier, "line": numero, "reason": pourquoi})
    raise Erreur(_("%s: not a voile-solaire trace") % fichier)


def _ligne_du_rang(f, rang):
    """The file line of the rang-th data row (blank lines are skipped)."""
    f.seek(0)
    f.readline()
    vus = -1
    for numero, brute in enumerate(f, start=2):
        if brute.strip():
            vus += 1
            if vus == rang:
                return numero
    return rang + 2


def _verifier(np, a, indice, f, fichier):
    """Refuses a row that no flight can hold, naming its line and column."""
    fautes = ~np.isfinite(a)
    for nom, (bas, haut) in BORNES.items():
        if nom not in indice:
            continue
        col = a[:, indice[nom]]
        with np.errstate(invalid="ignore"):
            fautes[:, indice[nom]] |= (col < bas) | (col > haut)
            if nom in ENTIERS:
                fautes[:, indice[nom]] |= col != np.floor(col)
    with np.errstate(invalid="ignore"):
        a_zero = (a[:, indice["X_Voile"]] == 0) & (a[:, indice["Y_Voile"]] == 0)
        distance_nulle = (a[:, indice["DTer"]] == 0) | (a[:, indice["DLun"]] == 0)
    mauvaises = fautes.any(axis=1) | a_zero | distance_nulle
    if not mauvaises.any():
        return
    rang = int(np.argmax(mauvaises))
    ligne = _ligne_du_rang(f, rang)
    quoi = {"file": fichier, "line": ligne}
    if fautes[rang].any():
        k = int(np.argmax(fautes[rang]))
        nom = next(n for n, i in indice.items() if i == k)
        quoi.update(column=nom, value=repr(float(a[rang, k])))
        raise Erreur(_("%(file)s, line %(line)d: %(column)s = %(value)s, not a value a flight can have")
                     % quoi)
    if a_zero[rang]:
        raise Erreur(_("%(file)s, line %(line)d: X_Voile and Y_Voile are both zero, the sail at the "
                       "Earth's centre") % quoi)
    raise Erreur(_("%(file)s, line %(line)d: a distance of zero to the Earth or the Moon") % quoi)


def _colonnes(entete, fichier):
    """Column name -> index, by name: every column of the older traces, the
    later ones if present, nothing unknown, nothing twice."""
    noms = entete.split(",")
    connus = COLONNES + AJOUTEES
    if (len(set(noms)) != len(noms) or not set(COLONNES) <= set(noms) or not set(noms) <= set(connus)):
        raise Erreur(_("%(file)s: not a voile-solaire trace (its header is not %(header)s)")
                     % {"file": fichier, "header": ",".join(COLONNES[:3]) + ",…"})
    return {nom: i for i, nom in enumerate(noms)}


def _lire_entete(f, fichier):
    try:
        premiere = f.readline()
    except OSError as e:
        raise Erreur(_("%(file)s: %(reason)s") % {"file": fichier, "reason": raison(e)})
    if not premiere:
        raise Erreur(_("%s: empty file, not a trace") % fichier)
    try:
        entete = premiere.decode("utf-8").strip()
    except UnicodeDecodeError:
        raise Erreur(_("%s: not a voile-solaire trace (not text)") % fichier)
    return _colonnes(entete, fichier)


def _rangs_a_lire(f, fichier, largeur, avertir):
    """How many data rows to read: a last row cut short (no newline, not a
    whole row) is left out, with a warning."""
    lignes, complete = _nombre_de_lignes(f)
    a_lire = lignes - 1
    if not complete:
        # the last line, without its newline: kept if it is a whole row
        f.seek(max(0, f.tell() - 4096))
        fin = f.read().rsplit(b"\n", 1)[-1]
        try:
            _valeurs, pourquoi = _analyser_ligne(fin.decode("utf-8").strip(), largeur)
        except UnicodeDecodeError:
            pourquoi = "cut"
        if pourquoi and lignes >= 2:
            a_lire -= 1
            if avertir:
                avertir(_("%(file)s, line %(line)d: the last row is cut short; the rows before it "
                          "are drawn") % {"file": fichier, "line": lignes})
    if a_lire < 1:
        raise Erreur(_("%s: empty trace, no flight step in it") % fichier)
    return a_lire


def _par_vol(np, chemin, a, indice):
    """The rows split by flight, in the order the flights were flown."""
    numeros = a[:, indice["flight"]].astype(np.int64)
    vols = []
    if len(numeros) < 2 or np.all(numeros[1:] >= numeros[:-1]):
        coupures = np.flatnonzero(numeros[1:] != numeros[:-1]) + 1
        for morceau in np.split(np.arange(len(numeros)), coupures):
            vols.append(Vol(chemin, int(numeros[morceau[0]]), a[morceau[0]:morceau[-1] + 1], indice))
    else:
        _u, premiers = np.unique(numeros, return_index=True)
        for i in sorted(premiers):
            n = numeros[i]
            vols.append(Vol(chemin, int(n), a[numeros == n], indice))
    for v in vols:
        v.seul_du_fichier = len(vols) == 1
    return vols


def lire_trace(chemin, avertir=None):
    """The flights of one trace file, in the order they were flown. A last row
    cut short (the program stopped mid-write) is left out, with a warning
    given to avertir."""
    np = _np()
    fichier = nommer(chemin)
    with _ouvrir(chemin) as f:
        indice = _lire_entete(f, fichier)
        largeur = len(indice)
        a_lire = _rangs_a_lire(f, fichier, largeur, avertir)
        f.seek(0)
        f.readline()
        try:
            a = np.loadtxt(itertools.islice(f, a_lire), delimiter=",", dtype=np.float64, ndmin=2,
                           comments=None, encoding="latin1")
        except ValueError:
            _premiere_faute(f, fichier, largeur)
        if a.size == 0:
            raise Erreur(_("%s: empty trace, no flight step in it") % fichier)
        if a.shape[1] != largeur:
            _premiere_faute(f, fichier, largeur)
        _verifier(np, a, indice, f, fichier)
    return _par_vol(np, chemin, a, indice)
