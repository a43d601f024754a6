# SPDX-License-Identifier: GPL-3.0-or-later
"""The command line: what to read, which outputs to write, and the exit
statuses (2 for bad input before anything is written, 3 for a write error),
each failure told in one line whatever state the standard streams are in."""
import argparse
import os
import signal
import sys

from . import formats
from .files import Sortie, identite
from .messages import NOM, TRADUCTION, Erreur, ErreurEcriture, _, dire, ecrire_sortie_standard, montrer, nommer, valeur
from .outputs import chemin_resume, ecrire_resume_csv, ecrire_tableur, lignes_resume
from .reading import lire_trace
from .rules import resume

# argparse's own messages ("usage:", "unrecognized arguments") come from the same catalogue
argparse._ = TRADUCTION.gettext
argparse.ngettext = TRADUCTION.ngettext


class _Analyseur(argparse.ArgumentParser):
    def error(self, message):
        # argparse quotes what it was given as it was given: a value is cut here
        raise Erreur(_("%s (see --help)") % montrer(message, 200))

    def parse_args(self, args=None, namespace=None):
        args, inconnus = self.parse_known_args(args, namespace)
        if inconnus:
            montres = [valeur(a) for a in inconnus[:3]] + (["…"] if len(inconnus) > 3 else [])
            self.error(_("unrecognized arguments: %s") % " ".join(montres))
        return args

    def _print_message(self, message, file=None):
        if not message:
            return
        if file is None or file is sys.stdout:
            if sys.stdout is None:
                raise Erreur(_("%s: closed when the tool started, nothing can be printed there")
                             % _("standard output"))
            ecrire_sortie_standard(message)
        else:
            dire(message.rstrip("\n"))


def _liste_de_vols(texte):
    numeros = []
    try:
        for morceau in texte.split(","):
            if "-" in morceau.strip()[1:]:
                a, b = morceau.split("-", 1)
                a, b = int(a), int(b)
                if a < 1 or b < a or b - a > 100000:
                    raise ValueError
                numeros.extend(range(a, b + 1))
            else:
                n = int(morceau)
                if n < 1:
                    raise ValueError
                numeros.append(n)
    except ValueError:
        raise argparse.ArgumentTypeError(_("not a list of flight numbers such as 1,3 or 2-5: %s") % valeur(texte))
    return numeros


def analyseur():
    a = _Analyseur(prog=NOM, description=_(
        "Draws the flights of voile-solaire --trace files in one figure (trajectory, distances, speed, "
        "sail angle, a summary of each flight), or animates them, prints their summary, or writes them "
        "for a spreadsheet."))
    a.add_argument("traces", nargs="+", metavar=_("TRACE"),
                   help=_("a CSV file written by voile-solaire --trace ('-' for standard input)"))
    a.add_argument("-o", "--output", metavar=_("FIGURE"), help=formats.aide())
    a.add_argument("--grand", action="store_true",
                   help=_("large text for a projector: the smallest is 18 px high on a 1024 px wide screen"))
    a.add_argument("--vols", type=_liste_de_vols, metavar=_("LIST"),
                   help=_("the flights to take from each file, by number: 1,3 or 2-5"))
    a.add_argument("--nom", metavar=_("NAME"), help=_("the name of the flight, when there is only one"))
    a.add_argument("--resume", action="store_true",
                   help=_("print each flight's summary on standard output, one line per flight"))
    a.add_argument("--tableur", metavar=_("FILE.csv"),
                   help=_("write each step for a spreadsheet (French CSV), and the summary to FILE-resume.csv"))
    return a


def main(argv=None):
    import locale
    try:
        locale.setlocale(locale.LC_MESSAGES, "")   # the system's own reasons (strerror) in its language
    except locale.Error:
        pass
    try:
        return _main(argv)
    except (Erreur, ErreurEcriture) as e:
        dire(str(e))
        return 2 if isinstance(e, Erreur) else 3


def _format_demande(args):
    """The figure to write and its format, or (None, None) for none."""
    sortie = args.output
    if sortie is None and not (args.resume or args.tableur):
        sortie = formats.DEFAUT
    if sortie is None:
        return None, None
    fmt = formats.PAR_EXTENSION.get(os.path.splitext(sortie)[1].lower())
    if fmt is None:
        raise Erreur(formats.inconnu(nommer(sortie)))
    return sortie, fmt


def _programme_du_format(sortie, fmt):
    if fmt is None or fmt.programme is None:
        return None
    import shutil
    commande, absent = fmt.programme
    chemin = shutil.which(commande)
    if not chemin:
        raise Erreur(_(absent) % nommer(sortie))
    return chemin


def _sorties(args, sortie):
    """The output files, checked writable; none of them a trace or named twice."""
    if args.resume and sys.stdout is None:
        raise Erreur(_("%s: closed when the tool started, --resume has nowhere to print the summary")
                     % _("standard output"))
    sorties = []
    if sortie:
        sorties.append(Sortie(sortie, texte=False))
    if args.tableur:
        sorties += [Sortie(args.tableur, texte=True), Sortie(chemin_resume(args.tableur), texte=True)]
    noms = [s.chemin for s in sorties] + [t for t in args.traces if t != "-"]
    vus = set()
    for nom in noms:
        i = identite(nom)
        if i in vus:
            raise Erreur(_("%s: named twice, as a trace or an output") % nommer(nom))
        vus.add(i)
    if args.traces.count("-") > 1:
        raise Erreur(_("standard input can be read only once"))
    return sorties


def _charger(module, paquet):
    """None when module loads, else the line that says which package to install."""
    import importlib
    try:
        m = importlib.import_module(module)
        if module == "matplotlib":
            m.use("Agg")
            for partie in ("figure", "backends.backend_agg", "backends.backend_pdf", "patches", "lines", "ticker"):
                importlib.import_module("matplotlib." + partie)
        return None
    except ImportError as e:
        if e.name == module:
            return _("%(module)s is missing (Debian: apt-get install %(package)s)") % {
                "module": module, "package": paquet}
        pourquoi = e
    except Exception as e:   # a module there but broken can fail in any way
        pourquoi = e
    return _("%(module)s cannot be loaded: %(reason)s (Debian: apt-get install --reinstall %(package)s)") % {
        "module": module, "reason": montrer("%s: %s" % (type(pourquoi).__name__, pourquoi), 80), "package": paquet}


def _modules_presents(sortie, fmt):
    """Whether the Python modules the outputs need are there; if not, says
    which Debian package brings the first one missing."""
    modules = [("numpy", "python3-numpy")]
    if sortie:
        modules.append(("matplotlib", "python3-matplotlib"))
    if fmt is not None and fmt.module:
        modules.append(fmt.module)
    for module, paquet in modules:
        absent = _charger(module, paquet)
        if absent:
            dire(absent)
            return False
    return True


def _lire_vols(args):
    """The flights asked for, and the warnings met on the way."""
    avertissements = []
    vols = []
    for chemin in args.traces:
        du_fichier = lire_trace(chemin, avertissements.append)
        if args.vols:
            presents = {v.numero: v for v in du_fichier}
            absents = [n for n in args.vols if n not in presents]
            if absents:
                raise Erreur(_("%(file)s: no flight %(number)d in it (it holds %(held)s)")
                             % {"file": nommer(chemin), "number": absents[0],
                                "held": _liste_courte(sorted(presents))})
            du_fichier = [presents[n] for n in dict.fromkeys(args.vols)]
        vols.extend(du_fichier)
    if args.nom is not None:
        if len(vols) != 1:
            raise Erreur(_("--nom names one flight; there are %d (choose one with --vols)") % len(vols))
        vols[0].nom_donne = args.nom
    return vols, avertissements


def _ecrire_fichiers(args, vols, resumes, sorties, sortie, fmt, programme):
    if sortie:
        with sorties[0] as s:
            fmt.ecrire(vols, s, args.grand, programme)
    if args.tableur:
        with sorties[-2] as s:
            ecrire_tableur(vols, s.f)
        with sorties[-1] as s:
            ecrire_resume_csv(resumes, s.f)


def _main(argv):
    import warnings
    # what the modules warn of is for their developers; none should reach the teacher
    warnings.simplefilter("ignore")
    args = analyseur().parse_args(argv)
    sortie, fmt = _format_demande(args)
    programme = _programme_du_format(sortie, fmt)
    sorties = _sorties(args, sortie)
    if not _modules_presents(sortie, fmt):
        return 1
    vols, avertissements = _lire_vols(args)
    for a in avertissements:
        dire(a)
    resumes = [resume(v) for v in vols]
    _ecrire_fichiers(args, vols, resumes, sorties, sortie, fmt, programme)
    if args.resume:
        ecrire_sortie_standard("\n".join(lignes_resume(resumes)) + "\n")
    return 0


def _liste_courte(numeros):
    if len(numeros) > 6:
        return "%d-%d" % (numeros[0], numeros[-1]) if numeros == list(range(numeros[0], numeros[-1] + 1)) \
            else ",".join(map(str, numeros[:6])) + ",…"
    return ",".join(map(str, numeros))


class _Signal(BaseException):
    """SIGTERM or SIGHUP, raised where the run is so that no half-written file stays."""

    def __init__(self, numero):
        super().__init__(numero)
        self.numero = numero


def _sur_signal(numero, _cadre):
    raise _Signal(numero)


def _garder_les_descripteurs():
    """A standard descriptor closed at start is opened on /dev/null, so that
    no file the tool opens takes its number (nor ffmpeg's output with it);
    Python has already made its stream None, which tells it was closed."""
    for fd in (0, 1, 2):
        try:
            os.fstat(fd)
        except OSError:
            try:
                nul = os.open(os.devnull, os.O_RDONLY if fd == 0 else os.O_WRONLY)
                if nul != fd:
                    os.dup2(nul, fd)
                    os.close(nul)
                os.set_inheritable(fd, True)
            except OSError:
                pass


def _sans_journal():
    # matplotlib logs its cache folder and font cache as warnings: not the teacher's business
    import logging
    logging.getLogger().addHandler(logging.NullHandler())


def executer():
    """The command's run: Ctrl-C is status 130, SIGTERM and SIGHUP 128 + the
    signal, each leaving no file half written; a standard output that cannot
    be flushed at the end is status 3, told in one line."""
    _garder_les_descripteurs()
    _sans_journal()
    for numero in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(numero, _sur_signal)
    try:
        statut = main()
    except KeyboardInterrupt:
        statut = 130
    except _Signal as s:
        statut = 128 + s.numero
    except SystemExit as e:
        statut = e.code if isinstance(e.code, int) else 0 if e.code is None else 2
    if sys.stdout is not None:
        try:
            ecrire_sortie_standard("")
        except ErreurEcriture as e:
            dire(str(e))
            statut = statut or 3
    sys.exit(statut)
