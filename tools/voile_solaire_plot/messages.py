# SPDX-License-Identifier: GPL-3.0-or-later
"""What a person reads: English messages, French from the catalogue in a
French setting; the two kinds of failure, each told in one line with what it
quotes escaped; numbers written the French way."""
import gettext
import os
import sys
import unicodedata

NOM = "voile-solaire-plot"


def _catalogue():
    ici = os.path.dirname(os.path.realpath(__file__))
    dossiers = [os.environ.get("VOILE_SOLAIRE_PLOT_LOCALEDIR"),
                os.path.join(ici, "..", "..", "locale"),            # installed: share/voile-solaire/…
                os.path.join(ici, "..", "..", "build", "locale")]   # the source tree's build
    for dossier in dossiers:
        if dossier:
            t = gettext.translation(NOM, localedir=dossier, fallback=True)
            if isinstance(t, gettext.GNUTranslations):
                return t
    return gettext.NullTranslations()


TRADUCTION = _catalogue()
_ = TRADUCTION.gettext


def N_(message):
    """A message kept in English until shown: translated where it is used."""
    return message


class Erreur(Exception):
    """Bad input: one line on stderr, status 2."""


class ErreurEcriture(Exception):
    """An output begun and not completed: one line on stderr, status 3."""


# A value quoted in a message: this many characters of it at most, then "…".
VALEUR_AU_PLUS = 60
_NOMMES = {"\n": "\\n", "\r": "\\r", "\t": "\\t"}


def montrer(texte, au_plus=None):
    """texte on one line and harmless to a terminal: control and other
    invisible characters escaped (\\n, \\x1b; spaces of any width stay),
    the bytes of a name that is not UTF-8 (which Python holds as lone
    surrogates) as \\xNN, and cut after au_plus characters."""
    texte = str(texte)
    morceaux = []
    for n, c in enumerate(texte):
        if au_plus is not None and n == au_plus:
            morceaux.append("…")
            break
        o = ord(c)
        if c.isprintable() or unicodedata.category(c) == "Zs":
            morceaux.append(c)
        elif c in _NOMMES:
            morceaux.append(_NOMMES[c])
        elif 0xDC80 <= o <= 0xDCFF:
            morceaux.append("\\x%02x" % (o - 0xDC00))
        elif o < 0x100:
            morceaux.append("\\x%02x" % o)
        elif o < 0x10000:
            morceaux.append("\\u%04x" % o)
        else:
            morceaux.append("\\U%08x" % o)
    return "".join(morceaux)


def valeur(texte):
    """A value of the command line as a message quotes it: escaped and bounded."""
    return montrer(texte, VALEUR_AU_PLUS)


def raison(e):
    """Why an OSError (or another failure) happened, on one line."""
    return montrer(getattr(e, "strerror", None) or e, 200)


def decrire(chemin):
    """The file a flight came from, as its summary names it."""
    return _("standard input") if chemin == "-" else chemin


def nommer(chemin):
    """A file as a message names it: whole, escaped as the program escapes file names."""
    return _("standard input") if chemin == "-" else montrer(chemin)


def _sans_ecrire_plus(fd):
    # the stream's unwritten bytes then go nowhere instead of failing again at exit
    try:
        nul = os.open(os.devnull, os.O_WRONLY)
        os.dup2(nul, fd)
        os.close(nul)
    except OSError:
        pass


def dire(ligne):
    """One line on standard error, if it can be written at all."""
    if sys.stderr is None:
        return
    try:
        sys.stderr.write("%s: %s\n" % (NOM, montrer(ligne)))
        sys.stderr.flush()
    except (OSError, ValueError):
        _sans_ecrire_plus(2)


def ecrire_sortie_standard(texte):
    """texte on standard output, flushed; a failure is a write error."""
    try:
        sys.stdout.write(texte)
        sys.stdout.flush()
    except (OSError, ValueError) as e:
        _sans_ecrire_plus(1)
        raise ErreurEcriture(_("%(file)s: not completely written: %(reason)s")
                             % {"file": _("standard output"), "reason": raison(e)})


def liste_ou(elements):
    """a, b, c or d, in the reader's language."""
    if len(elements) < 2:
        return "".join(elements)
    return _("%(items)s or %(last)s") % {"items": ", ".join(elements[:-1]), "last": elements[-1]}


def nombre(v, decimales=0):
    """A number the French way: narrow spaces between thousands, a decimal comma."""
    texte = "{:,.{}f}".format(v, decimales)
    if texte.startswith("-") and not any(ch in "123456789" for ch in texte):
        texte = texte[1:]
    return texte.replace(",", "\u202f").replace(".", ",")


def _jour(v):
    return "—" if v is None else nombre(v, 1)


# A summary's fields as the tables show them, the text's and the figure's alike.
CELLULES = {
    "vol": lambda r: r["vol"],
    "jours": lambda r: nombre(r["jours"], 1),
    "plus_loin_km": lambda r: nombre(r["plus_loin_km"]),
    "lune_min_km": lambda r: nombre(r["lune_min_km"]),
    "lune_min_jour": lambda r: nombre(r["lune_min_jour"], 1),
    "jour_300000": lambda r: _jour(r["jour_300000"]),
    "pas_manuels": lambda r: str(r["pas_manuels"]),
    "virages": lambda r: str(r["virages"]),
    "lune_depart": lambda r: "—" if r["lune_depart_deg"] is None
    else "%s° (%s)" % (nombre(r["lune_depart_deg"], 1), r["phase"]),
}
