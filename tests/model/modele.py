#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""An independent model of one flight, written from the physics and the
rules of the game rather than from the program, used to check the program's
trace to the last bit.

sin, cos, atan2 and hypot are the exact values rounded to the nearest
double, computed in arbitrary precision (arrondi.py), never by the C library:
the program promises those very doubles, so the comparison checks its own
functions as well as its flight. fmod is exact either way. Python floats are
IEEE doubles and each expression below keeps the order of operations that
the program promises (products from the left, cubes as d * d * d, sums from
the left).

Usage: modele.py SCRIPT   prints the trace of the first flight that the key
script SCRIPT drives, in the program's CSV format.
"""
import sys

import arrondi


def _memorise(f):
    """f remembered by its argument's bits (0.0 and -0.0 apart): the same
    few arguments come back many times in a step."""
    vus = {}

    def g(x):
        cle = x.hex()
        if cle not in vus:
            vus[cle] = f(x)
        return vus[cle]
    return g


cos = _memorise(arrondi.cos)
sin = _memorise(arrondi.sin)
atan2 = arrondi.atan2
hypot = arrondi.hypot
fmod = arrondi.fmod

PI = 3.14159
W_LUNE = 2.66e-6
W_SOLEIL = 1.99e-7
RO_LUNE = 384000000.0
RO_SOLEIL = 1.49e11
M_TERRE = 5.98e24
M_LUNE = 7.35e22
M_SOLEIL = 1.99e30
R_TERRE = 6378000.0
R_LUNE = 1737000.0
R_DEPART = 42160000.0
V_DEPART = 3076.0
GRAV = 6.67e-11
PRESSION = 4.5e-6
SURFACE = 2000.0
MASSE = 40.0
LIMITE_AUTO = 300000000.0
LIMITE_COURSE = 3000000000.0
DEMI_BOITE = 150000000.0
TERRE, LUNE = 1, 2
# How a flight stands after a step, as the trace codes it.
EN_VOL, RENTREE, IMPACT, OBJECTIF = 0, 1, 2, 3


def deg(d):
    return d * PI / 180


# --- keys -------------------------------------------------------------------
CODES = {"enter": [13], "esc": [27], "space": [32], "tab": [9], "backspace": [8],
         "up": [0, 72], "down": [0, 80], "left": [0, 75], "right": [0, 77],
         "home": [0, 71], "end": [0, 79], "pgup": [0, 73], "pgdn": [0, 81]}


# ENTER at each of the five screens before a flight
MOTS = {"intro": [13] * 5}


def codes_du_script(texte):
    """The key codes a script types, in order (the subset the checks use)."""
    codes = []
    for ligne in texte.splitlines():
        ligne = ligne.split(";", 1)[0]
        for mot in ligne.replace(",", " ").split():
            mot = mot.lstrip("+")
            fois = 1
            if "*" in mot[1:]:
                mot, n = mot.rsplit("*", 1)
                fois = int(n)
            if mot.lower() in CODES:
                un = CODES[mot.lower()]
            elif mot.lower() in MOTS:
                un = MOTS[mot.lower()]
            elif mot.startswith("#") and len(mot) > 1:
                un = [int(mot[1:])]
            elif len(mot) == 1:
                un = [ord(mot)]
            else:
                raise ValueError("key not modelled: " + mot)
            codes += un * fois
    return codes


class Fin(Exception):
    """The run stops here: keys ran out at a wait, or ESC."""


class Clavier:
    def __init__(self, codes):
        self.codes = list(codes)

    def lire(self):
        if not self.codes:
            raise Fin()
        return self.codes.pop(0)

    def lire_non_nul(self):
        c = 0
        while c == 0:
            c = self.lire()
        return c


# --- physics ----------------------------------------------------------------
def corps(temps, arg_lune0):
    """Moon and Sun positions at a time, and the Sun's argument."""
    a_l = W_LUNE * temps + arg_lune0
    a_s = W_SOLEIL * temps
    return (cos(a_l) * RO_LUNE, sin(a_l) * RO_LUNE,
            cos(a_s) * RO_SOLEIL, sin(a_s) * RO_SOLEIL, a_s)


def distances(x, y, xl, yl, xs, ys):
    return hypot(x, y), hypot(x - xl, y - yl), hypot(x - xs, y - ys)


def derivee(etat, k, phot, arg_lune0):
    """d(etat)/d(integration variable) and the Moon's position at that state."""
    t, x, y, vx, vy = etat
    xl, yl, xs, ys, _ = corps(t, arg_lune0)
    dt_, dl, ds = distances(x, y, xl, yl, xs, ys)
    ct, cl, cs = dt_ * dt_ * dt_, dl * dl * dl, ds * ds * ds
    cl0, cs0 = RO_LUNE * RO_LUNE * RO_LUNE, RO_SOLEIL * RO_SOLEIL * RO_SOLEIL

    def comp(p, pl, ps, ph):
        return (-GRAV * M_TERRE * p / ct
                - GRAV * M_LUNE * (p - pl) / cl
                - GRAV * M_SOLEIL * (p - ps) / cs
                - GRAV * M_LUNE * pl / cl0
                - GRAV * M_SOLEIL * ps / cs0
                + ph)
    acc = (comp(x, xl, xs, phot[0]), comp(y, yl, ys, phot[1]))
    return [k, vx, vy, acc[0], acc[1]], (xl, yl, dt_, dl)


def longueur_de_pas(etat, k, phot, arg_lune0):
    f, (xl, yl, d_ter, d_lun) = derivee(etat, k, phot, arg_lune0)
    vx, vy = etat[3], etat[4]
    ax, ay = f[3], f[4]
    v = hypot(vx, vy)
    vr = hypot(vx + W_LUNE * yl, vy - W_LUNE * xl)
    r = (v * v * v) / (vx * ay - vy * ax)
    if r < 0:
        r = -r
    pas = 86400.0
    for c in (r / v / 4, d_ter / v / 4, d_lun / vr / 4):
        if c < pas:
            pas = c
    return pas, v


def runge_kutta(etat, h, k, phot, arg_lune0):
    def f(e):
        return derivee(e, k, phot, arg_lune0)[0]
    k1 = [a * h for a in f(etat)]
    k2 = [a * h for a in f([e + d / 2 for e, d in zip(etat, k1)])]
    k3 = [a * h for a in f([e + d / 2 for e, d in zip(etat, k2)])]
    k4 = [a * h for a in f([e + d for e, d in zip(etat, k3)])]
    return [e + (a + 2 * b + 2 * c + d) / 6
            for e, a, b, c, d in zip(etat, k1, k2, k3, k4)]


def angle_automatique(aspect_vitesse):
    # the law with the thrust at the Sun's direction + pi + theta
    th = PI / 2 - aspect_vitesse / 2
    if th < deg(-30):
        th = deg(70)
    if th > deg(30):
        th = deg(70)
    return th


def angle_manuel(theta, clavier):
    """Keys of one manual step until a confirming key; the angle it flies."""
    while True:
        fin = False
        valide = False
        while not fin:
            c = clavier.lire_non_nul()
            if c == 27:
                raise Fin()
            if c == 77:
                theta, fin = theta - PI / 18, True
            elif c == 75:
                theta, fin = PI / 18 + theta, True
            elif c in (13, 32, 72):
                valide = fin = True
        if theta < deg(-80):
            theta = deg(-80)
        if theta > deg(80):
            theta = deg(80)
        if valide:
            return theta


def poussee(theta, k, a_s):
    c, s = cos(theta), sin(theta)
    rad = 2 * PRESSION * SURFACE * c * c * c / (MASSE / k)
    tan = 2 * PRESSION * SURFACE * s * c * c / (MASSE / k)
    ca, sa = cos(a_s), sin(a_s)
    return (-rad * ca + tan * sa, -rad * sa - tan * ca)


def vol(codes):
    """Rows of the first flight: presentation, phasing, then the flight."""
    clavier = Clavier(codes)
    rows = []
    try:
        for _ in range(5):  # the five presentation screens
            if clavier.lire() == 27:
                raise Fin()
        t_phase = 0.0
        while True:
            c = clavier.lire_non_nul()
            if c == 27:
                raise Fin()
            if c == 77:
                t_phase = t_phase + 21600
            elif c == 13:
                break
        arg_lune0 = W_LUNE * t_phase + 0.0

        a0 = 0.001
        etat = [0.0, cos(a0) * R_DEPART, sin(a0) * R_DEPART,
                sin(a0) * (-V_DEPART), cos(a0) * V_DEPART]
        k = 18.0
        orbites = 0.0
        ancien = -PI
        auto = 1
        vzoom = TERRE
        theta = 0.0
        pas_n = 0
        fin = EN_VOL
        while fin == EN_VOL:
            t, x, y, vx, vy = etat
            xl, yl, xs, ys, a_s = corps(t, arg_lune0)
            d_ter = hypot(x, y)

            asp_v = fmod(atan2(vy, vx) - a_s, 2 * PI)
            if asp_v < 0:
                asp_v = asp_v + 2 * PI
            asp_t = fmod(atan2(y, x) - a_s - PI, 2 * PI)
            if asp_t < -PI:
                asp_t = asp_t + 2 * PI
            nouvelle = ancien - PI > asp_t
            ancien = asp_t
            if nouvelle:
                orbites = orbites + k
                k = k - 2
            if k < 4:
                k = 1.0

            if d_ter > LIMITE_AUTO:
                auto = 0
            # beyond the limit at the start: this step is still flown
            if d_ter > LIMITE_COURSE:
                fin = OBJECTIF
            theta = angle_automatique(asp_v) if auto else angle_manuel(theta, clavier)
            phot = poussee(theta, k, a_s)

            h, v = longueur_de_pas(etat, k, phot, arg_lune0)
            etat = runge_kutta(etat, h, k, phot, arg_lune0)

            t, x, y, vx, vy = etat
            xl, yl, xs, ys, _ = corps(t, arg_lune0)
            d_ter, d_lun, _ = distances(x, y, xl, yl, xs, ys)
            dans_terre = -DEMI_BOITE < x < DEMI_BOITE and -DEMI_BOITE < y < DEMI_BOITE
            dans_lune = (-DEMI_BOITE < x - xl < DEMI_BOITE
                         and -DEMI_BOITE < y - yl < DEMI_BOITE)
            if dans_terre:
                vzoom = TERRE
            if dans_lune:
                vzoom = LUNE
            if vzoom == TERRE and d_ter < R_TERRE + 1000000:
                d_ter, fin = R_TERRE, RENTREE
            if vzoom == LUNE and d_lun < R_LUNE:
                d_lun, fin = R_LUNE, IMPACT

            pas_n += 1
            rows.append([1, pas_n, t, x, y, vx, vy, v, h, k, orbites, theta,
                         auto, vzoom, d_ter, d_lun, fin, arg_lune0])
    except Fin:
        pass
    return rows


ENTETE = ("flight,step,Temps,X_Voile,Y_Voile,Vx_Voile,Vy_Voile,V_Voile,dt,K_rapide,"
          "Nb_Orbites,Theta,automat,statut_petit_cadre,DTer,DLun,Fin_Vol,ArgInit_Lune")


def trace(script):
    """The model's CSV for a key script, header included."""
    lignes = [ENTETE]
    for r in vol(codes_du_script(script)):
        lignes.append(",".join(str(v) if isinstance(v, int) else "%.17g" % v for v in r))
    return "\n".join(lignes) + "\n"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: modele.py SCRIPT")
    sys.stdout.write(trace(sys.argv[1]))


if __name__ == "__main__":
    main()
