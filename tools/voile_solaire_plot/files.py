# SPDX-License-Identifier: GPL-3.0-or-later
"""Where an output lands and how it is written: checked before anything is
read, then written beside its target and renamed over it, so that it is
complete or absent and a device, a FIFO or a socket is never replaced."""
import errno
import os
import re
import stat
import tempfile

from .messages import Erreur, ErreurEcriture, _, nommer, raison

# Short, so that it fits beside any valid name.
PROVISOIRE = ".voile-solaire-plot-"
_SAUTS_AU_PLUS = 40
# /proc's links to a process's open files name no file a rename could replace.
_DESCRIPTEURS = re.compile(r"^/proc/[^/]+(/task/[^/]+)?/fd(info)?$")


def _erreur_os(numero):
    return OSError(numero, os.strerror(numero))


class _Refus(Exception):
    """A reason of our own for not writing a path (not one of the system's),
    already fit to be shown."""


def _pourquoi(e):
    return str(e) if isinstance(e, _Refus) else raison(e)


def _peut_suivre(lien, st_lien, dossier):
    """The kernel's rule for links, kept here since every link is followed
    here: in a sticky world-writable folder, only a link of the user's or of
    the folder's owner is followed; anywhere else, every link is."""
    d = os.stat(dossier or "/")
    if not (d.st_mode & stat.S_ISVTX and d.st_mode & stat.S_IWOTH):
        return
    if st_lien.st_uid not in (os.geteuid(), d.st_uid):
        raise _Refus(_("the symlink %s is not followed: it is in a sticky world-writable folder and belongs to "
                       "neither you nor the folder's owner") % nommer(lien))


def destination(chemin):
    """The file a write to chemin lands on, every link of every component
    followed by the rule above: (absolute path without links, its stat or
    None when it does not exist yet). Raises OSError, or _Refus."""
    if not chemin:
        raise _erreur_os(errno.ENOENT)
    dossier = "" if chemin.startswith("/") else os.getcwd().rstrip("/")   # "" is the root
    reste = [c for c in chemin.split("/") if c][::-1]
    absents = []
    sauts = 0
    while reste:
        c = reste.pop()
        if c == ".":
            continue
        if absents:
            if c == "..":
                raise _erreur_os(errno.ENOENT)
            absents.append(c)
            continue
        if c == "..":
            dossier = dossier.rsplit("/", 1)[0]
            continue
        suivant = dossier + "/" + c
        try:
            st = os.lstat(suivant)
        except FileNotFoundError:
            absents.append(c)
            continue
        if stat.S_ISLNK(st.st_mode):
            sauts += 1
            if sauts > _SAUTS_AU_PLUS:
                raise _erreur_os(errno.ELOOP)
            _peut_suivre(suivant, st, dossier)
            if _DESCRIPTEURS.match(dossier):
                raise _Refus(_("not a regular file"))
            cible = os.readlink(suivant)
            if cible.startswith("/"):
                dossier = ""
            reste.extend([m for m in cible.split("/") if m][::-1])
            continue
        if reste and not stat.S_ISDIR(st.st_mode):
            raise _erreur_os(errno.ENOTDIR)
        dossier = suivant
    if len(absents) > 1:
        raise _Refus(_("no folder %s") % nommer(os.path.dirname(chemin)))
    if absents:
        return dossier + "/" + absents[0], None
    dossier = dossier or "/"
    return dossier, os.stat(dossier)


def _sticky_refuse(dossier, st):
    """In a sticky folder only root and the owners may rename over a file."""
    d = os.stat(dossier)
    moi = os.geteuid()
    return bool(d.st_mode & stat.S_ISVTX) and moi != 0 and st.st_uid != moi and d.st_uid != moi


def _verifier(chemin):
    """Where chemin lands, if it can be written whole; else the reason."""
    cible, st = destination(chemin)
    dossier = os.path.dirname(cible)
    if st is not None:
        if stat.S_ISDIR(st.st_mode):
            raise _Refus(_("it is a folder"))
        if not stat.S_ISREG(st.st_mode):
            raise _Refus(_("not a regular file (a device, a FIFO or a socket is never replaced)"))
        # a read-only file is refused even where its folder would let it be replaced
        os.close(os.open(cible, os.O_WRONLY | os.O_NOCTTY | os.O_NONBLOCK | os.O_CLOEXEC))
        if _sticky_refuse(dossier, st):
            raise _erreur_os(errno.EPERM)
    else:
        # the name itself is valid and the folder takes it
        os.close(os.open(cible, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOCTTY | os.O_CLOEXEC, 0o600))
        os.unlink(cible)
    return cible, st


def identite(chemin):
    """What two names of one file share: the file, or where it will be."""
    try:
        cible, st = destination(chemin)
    except (OSError, _Refus):
        return ("nom", os.path.abspath(chemin))
    if st is None:
        return ("nom", cible)
    return ("fichier", st.st_dev, st.st_ino)


class Sortie:
    """A file written beside its target and renamed over it: complete or
    absent. Made before anything is read, it refuses (Erreur, status 2) a
    path that cannot be written so; a write that fails is ErreurEcriture."""

    def __init__(self, chemin, texte):
        self.chemin = chemin
        self.texte = texte
        self.f = None
        self.provisoire = None
        try:
            self.cible, _st = _verifier(chemin)
            self._essayer_provisoire()
        except (OSError, _Refus) as e:
            raise Erreur(_("%(file)s: cannot be written: %(reason)s")
                         % {"file": nommer(chemin), "reason": _pourquoi(e)})

    def _essayer_provisoire(self):
        try:
            fd, nom = tempfile.mkstemp(prefix=PROVISOIRE, dir=os.path.dirname(self.cible))
        except OSError as e:
            raise _Refus(_("%s (in its folder)") % raison(e))
        os.close(fd)
        os.unlink(nom)

    def _echec(self, e):
        return ErreurEcriture(_("%(file)s: not completely written: %(reason)s")
                              % {"file": nommer(self.chemin), "reason": _pourquoi(e)})

    def __enter__(self):
        try:
            # the path is judged again: it may have changed while the flights were read
            self.cible, st = _verifier(self.chemin)
            fd, self.provisoire = tempfile.mkstemp(prefix=PROVISOIRE, dir=os.path.dirname(self.cible))
        except (OSError, _Refus) as e:
            raise self._echec(e)
        try:
            os.fchmod(fd, st.st_mode & 0o7777 if st is not None else (0o666 & ~_umask()) | 0o600)
            self.f = open(fd, "w", encoding="utf-8", newline="") if self.texte else open(fd, "wb")
        except OSError as e:
            os.close(fd)
            self._effacer()
            raise self._echec(e)
        return self

    def _effacer(self):
        try:
            os.unlink(self.provisoire)
        except OSError:
            pass

    def __exit__(self, type_, valeur, _trace):
        if type_ is None:
            try:
                self.f.flush()
                os.fsync(self.f.fileno())
                self.f.close()
                os.replace(self.provisoire, self.cible)
                return False
            except OSError as e:
                valeur = e
        try:
            self.f.close()
        except (OSError, ValueError):
            pass
        self._effacer()
        if isinstance(valeur, OSError):
            raise self._echec(valeur)
        return False


def _umask():
    m = os.umask(0)
    os.umask(m)
    return m
