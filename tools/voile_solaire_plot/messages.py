"""What a person reads: English messages, French from the catalogue in a
French setting; the two kinds of failure; numbers written the French way."""
import gettext
import os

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


def raison(e):
    return getattr(e, "strerror", None) or e


def decrire(chemin):
    return _("standard input") if chemin == "-" else chemin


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
