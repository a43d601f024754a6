# SPDX-License-Identifier: GPL-3.0-or-later
"""The text and spreadsheet outputs: the summary as text, the steps and the
summary as French CSV."""
import os

from .messages import CELLULES as C
from .reading import _np
from .rules import FINS, PI_PROGRAMME


def lignes_resume(resumes):
    """The summary as aligned French text, a header and one line per flight."""
    colonnes = [
        ("vol", C["vol"], False),
        ("fin", lambda r: FINS[r["fin"]][1], False),
        ("jours", C["jours"], True),
        ("plus loin (km)", C["plus_loin_km"], True),
        ("Lune au plus près (km)", C["lune_min_km"], True),
        ("le jour", C["lune_min_jour"], True),
        ("300 000 km le jour", C["jour_300000"], True),
        ("pas manuels", C["pas_manuels"], True),
        ("virages", C["virages"], True),
        ("Lune au départ", C["lune_depart"], False),
    ]
    cellules = [[c[0] for c in colonnes]] + [[f(r) for _n, f, _d in colonnes] for r in resumes]
    largeurs = [max(len(ligne[k]) for ligne in cellules) for k in range(len(colonnes))]
    sortie = []
    for ligne in cellules:
        morceaux = [s.rjust(w) if droite else s.ljust(w) for s, w, (_n, _f, droite) in zip(ligne, largeurs, colonnes)]
        sortie.append("  ".join(morceaux).rstrip())
    return sortie


def _decimal(v, decimales):
    return ("%.*f" % (decimales, v)).replace(".", ",")


ENTETE_TABLEUR = ["Vol", "Pas", "Jour", "Distance à la Terre (km)", "Distance à la Lune (km)",
                  "Vitesse (km/s)", "Théta (degrés)", "Pilotage"]
ENTETE_RESUME = ["Vol", "Fichier", "Numéro", "Fin", "Jours", "Plus loin de la Terre (km)",
                 "Au plus près de la Lune (km)", "Jour au plus près de la Lune", "Jour du passage à 300 000 km",
                 "Pas manuels", "Virages de la voile", "Lune au départ (degrés)", "Phase de la Lune au départ"]


def _champ_csv(s):
    if any(c in s for c in ';"\n\r'):
        return '"' + s.replace('"', '""') + '"'
    return s


def ecrire_tableur(vols, f):
    """Each step: the flight, its step, day, distances (km), speed (km/s),
    Théta (degrees), steering; French CSV."""
    np = _np()
    f.write("\ufeff" + ";".join(ENTETE_TABLEUR) + "\r\n")
    for vol in vols:
        nom = _champ_csv(vol.nom)
        jours = vol["Temps"] / 86400
        colonnes = [vol["step"].astype(np.int64), jours, vol["DTer"] / 1000, vol["DLun"] / 1000,
                    vol["V_Voile"] / 1000, vol["Theta"] * 180 / PI_PROGRAMME]
        pilotage = np.where(vol["automat"] == 1, "automatique", "manuel")
        gabarit = nom + ";%d;%.6f;%.3f;%.3f;%.6f;%.3f;%s\r\n"
        lot = 20000
        for debut in range(0, len(vol), lot):
            morceau = zip(*(c[debut:debut + lot].tolist() for c in colonnes), pilotage[debut:debut + lot])
            f.write("".join(gabarit % ligne for ligne in morceau).replace(".", ","))


def ecrire_resume_csv(resumes, f):
    f.write("\ufeff" + ";".join(ENTETE_RESUME) + "\r\n")
    for r in resumes:
        champs = [r["vol"], r["fichier"], str(r["numero"]), FINS[r["fin"]][1], _decimal(r["jours"], 6),
                  _decimal(r["plus_loin_km"], 3), _decimal(r["lune_min_km"], 3), _decimal(r["lune_min_jour"], 6),
                  "" if r["jour_300000"] is None else _decimal(r["jour_300000"], 6), str(r["pas_manuels"]),
                  str(r["virages"]), "" if r["lune_depart_deg"] is None else _decimal(r["lune_depart_deg"], 1),
                  r["phase"] or ""]
        f.write(";".join(_champ_csv(c) for c in champs) + "\r\n")


def chemin_resume(chemin_tableur):
    base, ext = os.path.splitext(chemin_tableur)
    return base + "-resume" + (ext or ".csv")
