"""The command line: what to read, which outputs to write, and the exit
statuses (2 for bad input before anything is written, 3 for a write error)."""
import argparse
import os
import sys

from . import formats
from .messages import NOM, TRADUCTION, Erreur, ErreurEcriture, _, decrire, raison
from .outputs import Sortie, chemin_resume, ecrire_resume_csv, ecrire_tableur, lignes_resume
from .reading import lire_trace
from .rules import resume

# argparse's own messages ("usage:", "unrecognized arguments") come from the same catalogue
argparse._ = TRADUCTION.gettext
argparse.ngettext = TRADUCTION.ngettext


class _Analyseur(argparse.ArgumentParser):
    def error(self, message):
        raise Erreur(_("%s (see --help)") % message)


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
        raise argparse.ArgumentTypeError(_("not a list of flight numbers such as 1,3 or 2-5: %s") % texte)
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
        print("%s: %s" % (NOM, e), file=sys.stderr)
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
        raise Erreur(formats.inconnu(sortie))
    return sortie, fmt


def _programme_du_format(sortie, fmt):
    if fmt is None or fmt.programme is None:
        return None
    import shutil
    commande, absent = fmt.programme
    chemin = shutil.which(commande)
    if not chemin:
        raise Erreur(_(absent) % sortie)
    return chemin


def _sorties(args, sortie):
    """The output files, checked writable; none of them a trace or named twice."""
    sorties = []
    if sortie:
        sorties.append(Sortie(sortie, texte=False))
    if args.tableur:
        sorties += [Sortie(args.tableur, texte=True), Sortie(chemin_resume(args.tableur), texte=True)]
    chemins = [os.path.abspath(s.chemin) for s in sorties] + [os.path.abspath(t) for t in args.traces if t != "-"]
    if len(set(chemins)) != len(chemins):
        raise Erreur(_("%s: named twice, as a trace or an output") % next(
            c for c in chemins if chemins.count(c) > 1))
    if args.traces.count("-") > 1:
        raise Erreur(_("standard input can be read only once"))
    return sorties


def _modules_presents(sortie, fmt):
    """Whether the Python modules the outputs need are there; if not, says
    which Debian package brings the first one missing."""
    paquets = {"numpy": "python3-numpy"}
    try:
        import numpy  # noqa: F401
        if sortie:
            import matplotlib
            matplotlib.use("Agg")
        if fmt is not None and fmt.module:
            module, paquet = fmt.module
            paquets[module] = paquet
            __import__(module)
    except ImportError as e:
        print(_("%(prog)s: %(module)s is missing (Debian: apt-get install %(package)s)")
              % {"prog": NOM, "module": e.name, "package": paquets.get(e.name, "python3-matplotlib")},
              file=sys.stderr)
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
                             % {"file": decrire(chemin), "number": absents[0],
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
            try:
                fmt.ecrire(vols, s, args.grand, programme)
            except OSError as e:
                raise ErreurEcriture(_("%(file)s: not completely written: %(reason)s")
                                     % {"file": sortie, "reason": e.strerror or e})
    if args.tableur:
        with sorties[-2] as s:
            ecrire_tableur(vols, s.f)
        with sorties[-1] as s:
            ecrire_resume_csv(resumes, s.f)


def _afficher_resume(resumes):
    try:
        sys.stdout.write("\n".join(lignes_resume(resumes)) + "\n")
        sys.stdout.flush()
    except (OSError, AttributeError, ValueError) as e:
        sys.stdout = None
        raise ErreurEcriture(_("%(file)s: not completely written: %(reason)s")
                             % {"file": _("standard output"), "reason": raison(e)})


def _main(argv):
    args = analyseur().parse_args(argv)
    sortie, fmt = _format_demande(args)
    programme = _programme_du_format(sortie, fmt)
    sorties = _sorties(args, sortie)
    if not _modules_presents(sortie, fmt):
        return 1
    vols, avertissements = _lire_vols(args)
    for a in avertissements:
        print("%s: %s" % (NOM, a), file=sys.stderr)

    import warnings
    with warnings.catch_warnings():
        # a trace that passed the checks above draws without any; none should reach the teacher
        warnings.simplefilter("ignore")
        resumes = [resume(v) for v in vols]
        _ecrire_fichiers(args, vols, resumes, sorties, sortie, fmt, programme)
    if args.resume:
        _afficher_resume(resumes)
    return 0


def _liste_courte(numeros):
    if len(numeros) > 6:
        return "%d-%d" % (numeros[0], numeros[-1]) if numeros == list(range(numeros[0], numeros[-1] + 1)) \
            else ",".join(map(str, numeros[:6])) + ",…"
    return ",".join(map(str, numeros))


def executer():
    """The command's run: Ctrl-C is status 130, a standard output that
    cannot be flushed at the end status 3."""
    try:
        statut = main()
    except KeyboardInterrupt:
        statut = 130
    try:
        sys.stdout.flush()
    except (OSError, ValueError, AttributeError):
        statut = statut or 3
    sys.exit(statut)
