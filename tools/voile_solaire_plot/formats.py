# SPDX-License-Identifier: GPL-3.0-or-later
"""The figure files the tool writes, one entry each: the help, the errors
and the checks before anything is read all come from this list."""
from collections import namedtuple

from .animation import ecrire_gif, ecrire_mp4
from .figure import ecrire_image, ecrire_pdf
from .messages import N_, _, liste_ou

# ecrire(vols, sortie, grand, programme) fills the output sortie; module is
# (Python module, Debian package) needed beyond matplotlib; programme is
# (command, message naming the file when it is missing).
Format = namedtuple("Format", "extension ecrire animation module programme", defaults=(False, None, None))

FORMATS = [
    Format(".png", ecrire_image("png")),
    Format(".svg", ecrire_image("svg")),
    Format(".pdf", ecrire_pdf),
    Format(".gif", ecrire_gif, animation=True, module=("PIL", "python3-pil")),
    Format(".mp4", ecrire_mp4, animation=True,
           programme=("ffmpeg", N_("%s: an .mp4 needs ffmpeg (Debian: apt-get install ffmpeg); a .gif does not"))),
]
PAR_EXTENSION = {f.extension: f for f in FORMATS}
DEFAUT = "vol.png"


def aide():
    return _("the figure to write: %(figures)s, or an animation %(animations)s "
             "(default: %(default)s, none with --resume or --tableur)") % {
        "figures": ", ".join(f.extension for f in FORMATS if not f.animation),
        "animations": liste_ou([f.extension for f in FORMATS if f.animation]),
        "default": DEFAUT}


def inconnu(chemin):
    return _("%(file)s: the figure must end in %(formats)s") % {
        "file": chemin, "formats": liste_ou([f.extension for f in FORMATS])}
