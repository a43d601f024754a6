# SPDX-License-Identifier: GPL-3.0-or-later
"""What a flight's rows tell: how it ended, where the Moon stood at
departure, and the summary of each flight."""
import math

from .messages import decrire
from .reading import _np

# The program's figures, in its units (m, s, rad).
R_TERRE = 6378000.0
R_LUNE = 1737000.0
LIMITE_RENTREE = R_TERRE + 1000000.0
RO_LUNE = 384000000.0
W_LUNE = 2.66e-6
LIMITE_AUTO = 300000000.0
LIMITE_COURSE = 3000000000.0
PI_PROGRAMME = 3.14159  # its angles step by PI / 18: shown as whole degrees
ZOOM_TERRE = 1
ZOOM_LUNE = 2

# ending code: (the figure's word, the summary's words, marker)
FINS = {
    "rentree": ("rentrée", "rentrée atmosphérique", "v"),
    "impact": ("impact Lune", "impact sur la Lune", "X"),
    "objectif": ("3 000 000 km", "3 000 000 km atteints", "*"),
    "interrompu": ("interrompu", "vol interrompu", "s"),
}
# the trace's Fin_Vol codes; 0, still flying, on the last row is a flight cut short
FIN_DE_CODE = {0: "interrompu", 1: "rentree", 2: "impact", 3: "objectif"}
PHASES = ["nouvelle lune", "premier croissant", "premier quartier", "lune gibbeuse croissante",
          "pleine lune", "lune gibbeuse décroissante", "dernier quartier", "dernier croissant"]


def fin_du_vol(vol):
    """How the flight ended: the trace's Fin_Vol on the last row, or, in a
    trace written before it, the program's own end tests on its rows."""
    if "Fin_Vol" in vol:
        return FIN_DE_CODE[int(vol["Fin_Vol"][-1])]
    return fin_deduite(vol)


def fin_deduite(vol):
    """The dashboard's re-entry and impact tests on the last row (they write
    the body's radius as the distance), the goal seen at the start of the
    last step, on the position the row before it left."""
    cadre, dter, dlun = (float(vol[c][-1]) for c in ("statut_petit_cadre", "DTer", "DLun"))
    if cadre == ZOOM_TERRE and dter < LIMITE_RENTREE:
        return "rentree"
    if cadre == ZOOM_LUNE and dlun <= R_LUNE:
        return "impact"
    if len(vol) >= 2 and vol["DTer"][-2] > LIMITE_COURSE:
        return "objectif"
    return "interrompu"


def argument_lune_depart(vol):
    """The Moon's argument at Temps 0 (rad, in [0, 2 pi)): the trace's
    ArgInit_Lune, or, in a trace written before it, found from the rows."""
    if "ArgInit_Lune" in vol:
        return float(vol["ArgInit_Lune"][0]) % (2 * math.pi)
    return argument_lune_deduit(vol)


def argument_lune_deduit(vol):
    """From the first two rows: the first row's Moon distance leaves two
    places on the Moon's orbit; the one whose motion also gives the second
    row's Moon distance. None when the flight has a single row."""
    if len(vol) < 2:
        return None
    t0, x0, y0, d0 = (float(vol[c][0]) for c in ("Temps", "X_Voile", "Y_Voile", "DLun"))
    t1, x1, y1, d1 = (float(vol[c][1]) for c in ("Temps", "X_Voile", "Y_Voile", "DLun"))
    r = math.hypot(x0, y0)
    c = (r * r + RO_LUNE * RO_LUNE - d0 * d0) / (2 * RO_LUNE * r)
    psi, ecart = math.atan2(y0, x0), math.acos(max(-1.0, min(1.0, c)))

    def erreur(a0):
        a1 = a0 + W_LUNE * (t1 - t0)
        return abs(math.hypot(x1 - RO_LUNE * math.cos(a1), y1 - RO_LUNE * math.sin(a1)) - d1)

    a0 = min((psi + ecart, psi - ecart), key=erreur)
    return (a0 - W_LUNE * t0) % (2 * math.pi)


def phase_lune(degres):
    """The name of the Moon's phase: the nearest of eight, 45 degrees apart."""
    return PHASES[int(math.floor((degres + 22.5) / 45)) % 8]


def resume(vol):
    """The summary of one flight (see the manual page for each field)."""
    np = _np()
    temps, dter, dlun = vol["Temps"], vol["DTer"], vol["DLun"]
    theta, auto = vol["Theta"], vol["automat"]
    i_lune = int(np.argmin(dlun))
    passage = np.flatnonzero(dter > LIMITE_AUTO)
    virages = int(np.count_nonzero((auto[1:] == 0) & (theta[1:] != theta[:-1])))
    phi0 = argument_lune_depart(vol)
    lune = None if phi0 is None else round(math.degrees(phi0), 1) % 360.0
    return {
        "vol": vol.nom, "fichier": decrire(vol.fichier), "numero": vol.numero,
        "fin": fin_du_vol(vol),
        "jours": float(temps[-1]) / 86400,
        "plus_loin_km": float(np.max(dter)) / 1000,
        "lune_min_km": float(dlun[i_lune]) / 1000,
        "lune_min_jour": float(temps[i_lune]) / 86400,
        "lune_min_rang": i_lune,
        "jour_300000": float(temps[passage[0]]) / 86400 if len(passage) else None,
        "pas_manuels": int(np.count_nonzero(auto == 0)),
        "virages": virages,
        "lune_depart_deg": lune,
        "phase": None if lune is None else phase_lune(lune),
    }


def premier_pas_manuel(vol):
    """Index of the first manual row, or None."""
    np = _np()
    manuels = np.flatnonzero(vol["automat"] == 0)
    return int(manuels[0]) if len(manuels) else None
