# SPDX-License-Identifier: GPL-3.0-or-later
"""The colours and line styles: reference circles and lines black and greys,
each flight a colour of its own."""
import math

REFERENCES = {
    "objectif": dict(color="#000000", linestyle="--", linewidth=1.4),
    "auto": dict(color="#5a5a5a", linestyle="-.", linewidth=1.2),
    "lune": dict(color="#9a9a9a", linestyle=":", linewidth=1.6),
    "rentree": dict(color="#000000", linestyle="-", linewidth=0.8),
}
COULEUR_TERRE = "#2b3f66"
COULEUR_FIN_LIGNE = "#000000"


def palette(n=30):
    """n colours far apart, none grey nor pale: picked one by one among
    saturated hues, each the farthest from those already taken and from the
    reference colours, so consecutive flights also differ. Flights 16 to 30
    are dashed as well."""
    import colorsys
    candidats = []
    for degres in range(0, 360, 4):
        for clair in (0.28, 0.38, 0.48):
            r, g, b = colorsys.hls_to_rgb(degres / 360, clair, 0.9)
            if 0.2126 * r + 0.7152 * g + 0.0722 * b < 0.55:   # dark enough on white
                candidats.append((round(r * 255), round(g * 255), round(b * 255)))
    eviter = [_rgb(c) for c in [s["color"] for s in REFERENCES.values()] + [COULEUR_TERRE]]
    pris = [min(candidats, key=lambda c: math.dist(c, (31, 95, 191)))]   # a strong blue first
    while len(pris) < n:
        pris.append(max(candidats, key=lambda c: min(math.dist(c, p) for p in pris + eviter)))
    return ["#%02x%02x%02x" % c for c in pris]


def _rgb(hexa):
    return tuple(int(hexa[i:i + 2], 16) for i in (1, 3, 5))


PALETTE = palette()


def style_du_vol(i):
    """Colour and line style of the i-th flight drawn (0-based)."""
    return PALETTE[i % len(PALETTE)], ("-" if (i % len(PALETTE)) < 15 else (0, (6, 2)))
