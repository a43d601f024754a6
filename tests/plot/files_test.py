# SPDX-License-Identifier: GPL-3.0-or-later
"""Outputs written whole: where a path lands (every link followed, by the
kernel's rule in sticky world-writable folders), what is refused before
anything is touched, a write that fails, and the standard streams closed or
full; each row as root and as an ordinary user, whose answers differ where
the rule or the permissions make them."""
import os
import resource
import shutil
import socket
import stat
import subprocess
import sys
import tempfile

import common

SETPRIV = shutil.which("setpriv")
ELEVE = "nobody"
UID_ELEVE = 65534
UID_TIERS = 4242            # a user who is neither root nor the pupil
OCTETS_AU_PLUS = 250 * 1024  # below a figure, above what matplotlib writes for itself


def etat(d):
    """Every entry under d, as lstat sees it (no link followed): what a
    refused run must leave exactly as it was."""
    vu = {}
    for racine, dossiers, fichiers in os.walk(d):
        for nom in dossiers + fichiers:
            p = os.path.join(racine, nom)
            st = os.lstat(p)
            cle = os.path.relpath(p, d)
            if stat.S_ISDIR(st.st_mode):
                vu[cle] = ("dossier", st.st_mode, st.st_uid)
            else:
                vu[cle] = (stat.S_IFMT(st.st_mode), st.st_mode, st.st_uid, st.st_size, st.st_mtime_ns,
                           st.st_rdev, os.readlink(p) if stat.S_ISLNK(st.st_mode) else None)
    return vu


def preparer(d):
    """A pupil's folder (owned by the pupil) holding one of each kind of path."""
    os.makedirs(d)
    for nom, texte in (("fichier.png", "ancien"), ("cible.png", "ancienne cible"), ("cible2.png", "2"),
                       ("lecture.png", "à root")):
        with open(os.path.join(d, nom), "w") as f:
            f.write(texte)
    os.chmod(os.path.join(d, "cible.png"), 0o640)
    os.mkfifo(os.path.join(d, "fifo.png"))
    os.mkfifo(os.path.join(d, "fifo.csv"))
    prise = socket.socket(socket.AF_UNIX)
    prise.bind(os.path.join(d, "prise.png"))
    prise.close()
    try:
        os.mknod(os.path.join(d, "plein.csv"), 0o666 | stat.S_IFCHR, os.stat("/dev/full").st_rdev)
    except OSError:
        pass
    os.mkdir(os.path.join(d, "dossier.png"))
    os.symlink("cible.png", os.path.join(d, "lien.png"))
    # standard output, which a rename would never reach
    os.symlink("/dev/stdout", os.path.join(d, "ecran.csv"))
    # the administrator's link in the pupil's home, to a shared folder
    for sous in ("maison", "partage"):
        os.mkdir(os.path.join(d, sous))
    os.symlink("../partage", os.path.join(d, "maison", "Images"))
    # a sticky world-writable folder of root's, as /tmp, with links planted by the pupil and by another
    commun = os.path.join(d, "commun")
    os.mkdir(commun)
    os.chmod(commun, 0o1777)
    os.symlink("../cible2.png", os.path.join(commun, "du_eleve.png"))
    os.symlink("../cible2.png", os.path.join(commun, "d_un_autre.png"))
    for racine, dossiers, fichiers in os.walk(d):
        for nom in dossiers + fichiers:
            if os.path.join(racine, nom) != commun:
                os.lchown(os.path.join(racine, nom), UID_ELEVE, -1)
    os.lchown(d, UID_ELEVE, -1)
    os.lchown(os.path.join(d, "maison", "Images"), 0, -1)
    os.lchown(os.path.join(commun, "d_un_autre.png"), UID_TIERS, -1)
    os.chown(os.path.join(d, "lecture.png"), 0, -1)


LONG = "a" * 251 + ".png"      # 255 characters: the longest valid name
TROP_LONG = "a" * 252 + ".png"

# arguments after the trace | for root: status, what the line names or the files made | for the pupil, if it differs
CAS = [
    (["-o", LONG], (0, [LONG]), None),
    (["-o", TROP_LONG], (2, "File name too long"), None),
    (["-o", "/proc/x.png"], (2, "/proc/x.png: cannot be written"), None),
    (["--tableur", "/proc/t.csv"], (2, "/proc/t.csv: cannot be written"), None),
    (["--tableur", "plein.csv"], (2, "plein.csv: cannot be written: not a regular file"), None),
    (["-o", "fifo.png"], (2, "fifo.png: cannot be written: not a regular file"), None),
    (["--tableur", "fifo.csv"], (2, "fifo.csv: cannot be written: not a regular file"), None),
    (["-o", "prise.png"], (2, "prise.png: cannot be written: not a regular file"), None),
    (["-o", "dossier.png"], (2, "dossier.png: cannot be written: it is a folder"), None),
    (["--tableur", "ecran.csv"], (2, "ecran.csv: cannot be written: not a regular file"), None),
    # a link is followed: it stays, its target is replaced
    (["-o", "lien.png"], (0, ["cible.png"]), None),
    (["-o", "maison/Images/v.png"], (0, ["partage/v.png"]), None),
    # planted in a sticky world-writable folder: the pupil's own link is followed for the pupil only
    (["-o", "commun/du_eleve.png"], (2, "commun/du_eleve.png is not followed"), (0, ["cible2.png"])),
    (["-o", "commun/d_un_autre.png"], (2, "commun/d_un_autre.png is not followed"), None),
    (["-o", "lecture.png"], (0, ["lecture.png"]), (2, "lecture.png: cannot be written: Permission denied")),
    (["--tableur", "t.csv"], (0, ["t.csv", "t-resume.csv"]), None),
]


def _limiter():
    resource.setrlimit(resource.RLIMIT_FSIZE, (OCTETS_AU_PLUS, OCTETS_AU_PLUS))


class Fichiers(common.CasDuTrace):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # a folder of its own that the pupil can reach, unlike the tests' private one
        cls.salle = tempfile.mkdtemp(prefix="voile-solaire-plot-")
        os.chmod(cls.salle, 0o755)
        cls.trace = os.path.join(cls.salle, "vol.csv")
        shutil.copy(cls.traces["impact.csv"], cls.trace)
        os.chmod(cls.trace, 0o644)
        cls.rangs = 0

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.salle)

    def comptes(self):
        """Who runs the tool: this user, and a pupil as well when this is root."""
        yield "root" if os.geteuid() == 0 else "vous", []
        if os.geteuid() != 0:
            return
        if not SETPRIV:
            with self.subTest(compte=ELEVE):
                self.skipTest("setpriv missing (util-linux): the rows as an ordinary user are skipped")
            return
        yield ELEVE, [SETPRIV, "--reuid=" + ELEVE, "--regid=nogroup", "--clear-groups"]

    def dans_un_dossier_neuf(self):
        Fichiers.rangs += 1
        d = os.path.join(self.salle, "rang%d" % self.rangs)
        preparer(d)
        return d

    def executer(self, avant, args, d, env=common.ENV_ANGLAIS, **kw):
        return subprocess.run(avant + [sys.executable, common.OUTIL, *args], capture_output=True, text=True, cwd=d,
                              env=env, **kw)

    def une_ligne(self, r, statut, nomme):
        self.assertEqual(r.returncode, statut, r.stderr)
        self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
        self.assertTrue(r.stderr.startswith("voile-solaire-plot: ") and nomme in r.stderr, r.stderr)
        self.assertNotIn("Traceback", r.stderr)

    def test_chaque_chemin_ecrit_entier_ou_refuse_sans_rien_toucher(self):
        if os.geteuid() != 0:
            self.skipTest("the fixture's owners and devices need root")
        for compte, avant in self.comptes():
            for args, pour_root, pour_eleve in CAS:
                statut, attendu = pour_eleve if compte == ELEVE and pour_eleve else pour_root
                with self.subTest(compte=compte, args=args):
                    d = self.dans_un_dossier_neuf()
                    if "plein.csv" in args and not os.path.exists(os.path.join(d, "plein.csv")):
                        self.skipTest("no device node can be made here")
                    avant_le_run = etat(d)
                    r = self.executer(avant, [self.trace, *args], d)
                    apres = etat(d)
                    if statut:
                        self.une_ligne(r, statut, attendu)
                        self.assertEqual(apres, avant_le_run, "nothing touched")
                        continue
                    self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
                    self.seuls_faits(d, avant_le_run, apres, attendu, 0 if compte == "root" else UID_ELEVE)

    def seuls_faits(self, d, avant, apres, faits, proprietaire):
        """The files named are written, by the user who ran; nothing else
        changed (a link followed stays as it was), no temporary left."""
        self.assertEqual(set(apres), set(avant) | set(faits), "no other file, no temporary left")
        for cle in apres:
            if cle not in faits:
                self.assertEqual(apres[cle], avant[cle], cle)
        for cle in faits:
            st = os.stat(os.path.join(d, cle))
            self.assertGreater(st.st_size, 100, cle)
            self.assertEqual(st.st_uid, proprietaire, cle)
            if cle in avant:
                self.assertEqual(stat.S_IMODE(apres[cle][1]), stat.S_IMODE(avant[cle][1]), "its mode kept")

    def test_une_ecriture_qui_echoue_laisse_le_fichier_d_avant(self):
        # a file size limit stands for a full disk: the write fails part way
        for compte, avant in self.comptes():
            for args, fichier in ((["-o", "fichier.png"], "fichier.png"), (["-o", "neuf.png"], "neuf.png")):
                with self.subTest(compte=compte, args=args):
                    Fichiers.rangs += 1
                    d = os.path.join(self.salle, "rang%d" % self.rangs)
                    os.mkdir(d)
                    with open(os.path.join(d, "fichier.png"), "w") as f:
                        f.write("ancien")
                    if compte == ELEVE:
                        for p in (d, os.path.join(d, "fichier.png")):
                            os.chown(p, UID_ELEVE, -1)
                    avant_le_run = etat(d)
                    r = self.executer(avant, [self.trace, *args], d, preexec_fn=_limiter)
                    self.une_ligne(r, 3, "%s: not completely written: File too large" % fichier)
                    self.assertEqual(etat(d), avant_le_run)

    def test_flux_standard_fermes_ou_pleins(self):
        d = self.salle
        plein = open("/dev/full", "w")
        self.addCleanup(plein.close)

        def fermer(*fds):
            return lambda: [os.close(fd) for fd in fds]

        # arguments | how the standard streams are | status | what the line on stderr names ("" for no line)
        cas = [
            (["--help"], dict(stdout=plein), 3, "standard output: not completely written: No space left on device"),
            (["--help"], dict(preexec_fn=fermer(1)), 2, "standard output: closed when the tool started"),
            (["--resume", self.trace], dict(preexec_fn=fermer(1)), 2, "standard output: closed when the tool started"),
            (["--resume", self.trace], dict(stdout=plein), 3, "standard output: not completely written"),
            (["-o", "sans_flux.png", self.trace], dict(preexec_fn=fermer(0, 1, 2)), 0, ""),
            (["-o", "sans_flux.png", "absente.csv"], dict(preexec_fn=fermer(2)), 2, ""),
            (["absente.csv"], dict(stderr=plein), 2, ""),
        ]
        for args, flux, statut, nomme in cas:
            with self.subTest(args=args, flux=sorted(flux)):
                kw = dict(stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                kw.update(flux)
                r = subprocess.run([sys.executable, common.OUTIL, *args], cwd=d, env=common.ENV_ANGLAIS, text=True,
                                   **kw)
                if nomme:
                    self.une_ligne(r, statut, nomme)
                else:
                    self.assertEqual(r.returncode, statut)
                    self.assertIn(r.stderr, ("", None))
                if r.stdout is not None and "--help" not in args:
                    self.assertEqual(r.stdout, "", "an error is never written to standard output")
        self.assertGreater(os.path.getsize(os.path.join(d, "sans_flux.png")), 30_000)

    def test_en_francais_aussi(self):
        catalogue = os.path.join(os.path.dirname(common.PROGRAMME), "locale")
        if not os.path.exists(os.path.join(catalogue, "fr", "LC_MESSAGES", "voile-solaire-plot.mo")):
            self.skipTest("no French catalogue built (gettext's msgfmt missing)")
        if os.geteuid() != 0:
            self.skipTest("the fixture's owners and devices need root")
        env = dict(common.ENV_ANGLAIS, LANG="fr_FR.UTF-8", VOILE_SOLAIRE_PLOT_LOCALEDIR=catalogue)
        for args, nomme in ((["-o", "fifo.png"], "fifo.png : impossible à écrire : ce n'est pas un fichier ordinaire"),
                            (["-o", "commun/d_un_autre.png"], "commun/d_un_autre.png n'est pas suivi"),
                            (["-o", TROP_LONG], "impossible à écrire"),
                            (["-o", "/proc/x.png"], "/proc/x.png : impossible à écrire")):
            with self.subTest(args=args):
                d = self.dans_un_dossier_neuf()
                self.une_ligne(self.executer([], [self.trace, *args], d, env=env), 2, nomme)


if __name__ == "__main__":
    common.principal()
