"""voile-solaire-plot on real flights: the program flies them headless, the
figure is written in each format, and what it draws, summarises and exports is
read back and compared with the trace rows, read here without the tool.

Usage: plot_test.py PROGRAM   (exit 77 when matplotlib is missing)
"""
import csv
import importlib.machinery
import importlib.util
import io
import itertools
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

try:
    import matplotlib
    matplotlib.use("Agg")
    from matplotlib.text import Text
except ImportError:
    print("matplotlib missing (python3-matplotlib): skipped")
    sys.exit(77)

ICI = os.path.dirname(os.path.abspath(__file__))
OUTIL = os.path.join(ICI, "..", "tools", "voile-solaire-plot")
PROGRAMME = None

# Key scripts and how each of their flights ends. The Moon is phased by
# 21600 s steps of its motion, 2.66e-6 rad/s.
RENTREE = "intro right*27 enter enter*107"
IMPACT = "intro right*48 enter right*4 enter*99"
OBJECTIF = "intro enter enter*50 right*3 enter*505"
VOLS = {
    # re-entry, then a second game phased elsewhere, cut at its first manual wait
    "rentree.csv": (RENTREE + " enter intro right*60 enter", {1: ("rentree", 27), 2: ("interrompu", 60)}),
    "impact.csv": (IMPACT, {1: ("impact", 48)}),
    "objectif.csv": (OBJECTIF, {1: ("objectif", 0)}),
}
# a class: 18 flights in one file, the three endings in turn (any key after a flight starts the next)
CLASSE = " enter ".join([RENTREE, IMPACT, OBJECTIF] * 6)
ENV_ANGLAIS = dict(os.environ, LANG="C.UTF-8", LANGUAGE="", LC_ALL="", LC_MESSAGES="")


def charger_outil():
    chargeur = importlib.machinery.SourceFileLoader("voile_solaire_plot", OUTIL)
    description = importlib.util.spec_from_loader(chargeur.name, chargeur)
    module = importlib.util.module_from_spec(description)
    chargeur.exec_module(module)
    return module


def lignes_brutes(chemin):
    """The trace's rows by flight, read here without the tool."""
    with open(chemin, newline="") as f:
        vols = {}
        for r in csv.DictReader(f):
            vols.setdefault(int(r["flight"]), []).append({k: float(v) for k, v in r.items()})
    return vols


def resume_independant(lignes):
    """The summary's fields from the program's own end rules, computed here."""
    dernier = lignes[-1]
    if dernier["statut_petit_cadre"] == 1 and dernier["DTer"] < 6378000 + 1000000:
        fin = "rentree"
    elif dernier["statut_petit_cadre"] == 2 and dernier["DLun"] <= 1737000:
        fin = "impact"
    elif len(lignes) > 1 and lignes[-2]["DTer"] > 3e9:
        fin = "objectif"
    else:
        fin = "interrompu"
    proche = min(lignes, key=lambda r: r["DLun"])
    passage = next((r["Temps"] / 86400 for r in lignes if r["DTer"] > 3e8), None)
    return {
        "fin": fin,
        "jours": dernier["Temps"] / 86400,
        "plus_loin_km": max(r["DTer"] for r in lignes) / 1000,
        "lune_min_km": proche["DLun"] / 1000,
        "lune_min_jour": proche["Temps"] / 86400,
        "jour_300000": passage,
        "pas_manuels": sum(1 for r in lignes if r["automat"] == 0),
        "virages": sum(1 for a, b in zip(lignes, lignes[1:]) if b["automat"] == 0 and b["Theta"] != a["Theta"]),
    }


def nombre_fr(texte):
    return float(texte.replace("\u202f", "").replace(",", "."))


def boites_de_texte(fig):
    """The window boxes of every text the figure draws (tick labels only
    where a tick is drawn), and the boxes of the visible axes' frames."""
    renderer = fig.canvas.get_renderer()
    textes, de_graduation = [], set()
    for ax in fig.axes:
        for axe in (ax.xaxis, ax.yaxis):
            for tick in axe.majorTicks[:] + axe.minorTicks[:]:
                de_graduation.update((id(tick.label1), id(tick.label2)))
            if not (ax.axison and axe.get_visible()):
                continue
            for tick in axe._update_ticks():
                for lab in (tick.label1, tick.label2):
                    if lab.get_visible() and lab.get_text():
                        textes.append(lab)
    for t in fig.findobj(Text):
        if id(t) not in de_graduation and t.get_visible() and t.get_text().strip():
            textes.append(t)
    boites = [(t.get_text(), t.get_window_extent(renderer)) for t in textes]
    cadres = [ax.get_window_extent(renderer) for ax in fig.axes if ax.axison and ax.get_visible()]
    return boites, cadres


class Trace(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dossier = tempfile.TemporaryDirectory()
        cls.traces = {}
        for nom, script in [(n, s) for n, (s, _a) in VOLS.items()] + [("classe.csv", CLASSE)]:
            chemin = os.path.join(cls.dossier.name, nom)
            r = subprocess.run([PROGRAMME, "--headless", "--keys", script, "--trace", chemin],
                               capture_output=True, text=True)
            assert r.returncode == 0, "%s: status %d, %s" % (script, r.returncode, r.stderr)
            cls.traces[nom] = chemin
        cls.outil = charger_outil()

    @classmethod
    def tearDownClass(cls):
        cls.dossier.cleanup()

    def lancer(self, *args, env=ENV_ANGLAIS, **kw):
        return subprocess.run([sys.executable, OUTIL, *args], capture_output=True, text=True,
                              cwd=self.dossier.name, env=env, **kw)

    def ecrire(self, nom, texte):
        chemin = os.path.join(self.dossier.name, nom)
        with open(chemin, "w") as f:
            f.write(texte)
        return chemin

    def tous_les_vols(self):
        return [v for nom in VOLS for v in self.outil.lire_trace(self.traces[nom])]

    def test_fin_et_phase_de_la_lune_de_chaque_vol(self):
        for nom, (_, attendus) in VOLS.items():
            vols = self.outil.lire_trace(self.traces[nom])
            self.assertEqual([v.numero for v in vols], sorted(attendus))
            for vol in vols:
                fin, phase = attendus[vol.numero]
                with self.subTest(trace=nom, vol=vol.numero):
                    self.assertEqual(self.outil.fin_du_vol(vol), fin)
                    attendu = (2.66e-6 * 21600 * phase) % (2 * math.pi)
                    ecart = (self.outil.argument_lune_depart(vol) - attendu + math.pi) % (2 * math.pi) - math.pi
                    self.assertLess(abs(ecart), 1e-6)

    def test_resume_contre_un_calcul_independant(self):
        # every flight, by the tool's function, its --resume text and its summary file
        traces = [self.traces[n] for n in ("rentree.csv", "impact.csv", "objectif.csv", "classe.csv")]
        tableur = os.path.join(self.dossier.name, "resume-test.csv")
        r = self.lancer("--resume", "--tableur", tableur, *traces)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        texte = r.stdout.splitlines()
        with open(self.outil.chemin_resume(tableur), encoding="utf-8-sig", newline="") as f:
            fichier = list(csv.DictReader(f, delimiter=";"))
        attendus = [resume_independant(lignes) for t in traces for lignes in lignes_brutes(t).values()]
        self.assertEqual(len(attendus), 4 + 18)
        self.assertEqual((len(texte), len(fichier)), (1 + len(attendus), len(attendus)))
        fin_jours = texte[0].index("jours") + len("jours")
        vols = [v for t in traces for v in self.outil.lire_trace(t)]
        mots = {"rentree": "rentrée atmosphérique", "impact": "impact sur la Lune",
                "objectif": "3 000 000 km atteints", "interrompu": "vol interrompu"}
        for vol, attendu, ligne, rangee in zip(vols, attendus, texte[1:], fichier):
            with self.subTest(vol=vol.nom):
                calcule = self.outil.resume(vol)
                for cle, valeur in attendu.items():
                    self.assertEqual(calcule[cle], valeur, cle)
                self.assertEqual(rangee["Fin"], mots[attendu["fin"]])
                self.assertIn(mots[attendu["fin"]], ligne)
                jours = self.outil.nombre(attendu["jours"], 1)
                self.assertEqual(ligne[fin_jours - len(jours) - 1:fin_jours], " " + jours, "aligned")
                for colonne, cle, decimales in (("Jours", "jours", 6), ("Plus loin de la Terre (km)", "plus_loin_km", 3),
                                                ("Au plus près de la Lune (km)", "lune_min_km", 3),
                                                ("Jour au plus près de la Lune", "lune_min_jour", 6),
                                                ("Jour du passage à 300 000 km", "jour_300000", 6)):
                    if attendu[cle] is None:
                        self.assertEqual(rangee[colonne], "")
                    else:
                        self.assertAlmostEqual(nombre_fr(rangee[colonne]), attendu[cle], places=decimales)
                self.assertEqual(int(rangee["Pas manuels"]), attendu["pas_manuels"])
                self.assertEqual(int(rangee["Virages de la voile"]), attendu["virages"])
                self.assertEqual(rangee["Vol"], vol.nom)
        # the class's flights: the three endings in turn, each turned once or not at all
        classe = [a["fin"] for a in attendus[4:]]
        self.assertEqual(classe, ["rentree", "impact", "objectif"] * 6)

    def test_noms_et_choix_des_vols(self):
        cas = [
            (["rentree.csv"], [], ["rentree, vol 1", "rentree, vol 2"]),
            (["rentree.csv"], ["--vols", "2"], ["rentree, vol 2"]),
            (["classe.csv"], ["--vols", "3,1"], ["classe, vol 3", "classe, vol 1"]),
            (["classe.csv"], ["--vols", "16-18"], ["classe, vol 16", "classe, vol 17", "classe, vol 18"]),
            (["impact.csv", "objectif.csv"], [], ["impact", "objectif"]),
            (["impact.csv"], ["--nom", "Camille"], ["Camille"]),
            (["rentree.csv"], ["--vols", "1", "--nom", "Léo"], ["Léo"]),
        ]
        for fichiers, options, noms in cas:
            with self.subTest(fichiers=fichiers, options=options):
                r = self.lancer("--resume", *options, *[self.traces[f] for f in fichiers])
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                lignes = r.stdout.splitlines()[1:]
                self.assertEqual([l[:len(n)] for l, n in zip(lignes, noms)], noms)
                self.assertEqual(len(lignes), len(noms))

    def test_chaque_format_est_ecrit(self):
        signatures = {"png": b"\x89PNG\r\n\x1a\n", "svg": b"<?xml", "pdf": b"%PDF-"}
        traces = [self.traces[nom] for nom in VOLS]
        for ext, signature in signatures.items():
            with self.subTest(format=ext):
                sortie = os.path.join(self.dossier.name, "vols." + ext)
                r = self.lancer(*traces, "-o", sortie)
                self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
                with open(sortie, "rb") as f:
                    contenu = f.read()
                self.assertTrue(contenu.startswith(signature))
                self.assertGreater(len(contenu), 30_000)
                self.assertLess(len(contenu), 5_000_000)
                if ext == "png":
                    largeur, hauteur = struct.unpack(">II", contenu[16:24])
                    self.assertEqual(largeur, 1600)
                    self.assertGreater(hauteur, 1000)
                if ext == "svg":
                    self.assertIn("jours", contenu.decode("utf-8"))
                    self.assertIn("Théta", contenu.decode("utf-8"))
        self.assertEqual(os.listdir(self.dossier.name).count("vol.png"), 0)
        r = self.lancer(self.traces["impact.csv"])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertGreater(os.path.getsize(os.path.join(self.dossier.name, "vol.png")), 30_000)

    def test_les_courbes_sont_les_lignes_de_la_trace(self):
        vols = self.tous_les_vols()
        fig = self.outil.figure(vols)
        courbes = {}
        for ax in fig.axes:
            for ligne in ax.get_lines():
                if ligne.get_gid():
                    courbes.setdefault(ligne.get_gid(), []).append(ligne)
        self.assertEqual(len(vols), 4)
        for vol in vols:
            cle = "%s:%d" % (vol.fichier, vol.numero)
            lignes = lignes_brutes(vol.fichier)[vol.numero]
            with self.subTest(vol=cle):
                jours = [r["Temps"] / 86400 for r in lignes]
                x = [r["X_Voile"] / 1000 for r in lignes]
                y = [r["Y_Voile"] / 1000 for r in lignes]
                auto = sum(1 for r in lignes if r["automat"] == 1)
                self.assertTrue(all(r["automat"] == 1 for r in lignes[:auto]))

                def donnees(gid):
                    return [(list(l.get_xdata()), list(l.get_ydata())) for l in courbes.get(gid + " " + cle, [])]

                # both views: the automatic part, then the manual part from its last point
                self.assertEqual(donnees("trajectoire-auto"), [(x[:auto], y[:auto])] * 2)
                manuel = [(x[auto - 1:], y[auto - 1:])] * 2 if auto < len(lignes) else []
                self.assertEqual(donnees("trajectoire-manuel"), manuel)
                self.assertEqual(donnees("fin"), [([x[-1]], [y[-1]])] * 2)
                proche = min(range(len(lignes)), key=lambda i: lignes[i]["DLun"])
                self.assertEqual(donnees("plus-pres"), [([x[proche]], [y[proche]])])
                for gid, colonne, conversion in (("DTer", "DTer", 1000), ("DLun", "DLun", 1000),
                                                 ("V", "V_Voile", 1)):
                    self.assertEqual(donnees(gid), [(jours, [r[colonne] / conversion for r in lignes])])
                theta = [r["Theta"] * 180 / 3.14159 for r in lignes]
                self.assertEqual(donnees("Theta"), [(jours, theta)])

    def test_aucun_texte_ne_touche_un_autre_ni_un_cadre(self):
        cas = [("rentree.csv", None), ("impact.csv", None), ("objectif.csv", None), ("classe.csv", None),
               ("rentree.csv", "1")]
        for nom, choix in cas:
            vols = self.outil.lire_trace(self.traces[nom])
            if choix:
                vols = [v for v in vols if v.numero == int(choix)]
            for grand in (False, True):
                with self.subTest(trace=nom, vols=len(vols), grand=grand):
                    fig = self.outil.figure(vols, grand=grand)
                    fig.canvas.draw()
                    boites, cadres = boites_de_texte(fig)
                    self.assertGreater(len(boites), 40)
                    for (a, ba), (b, bb) in itertools.combinations(boites, 2):
                        self.assertFalse(ba.overlaps(bb), "%r and %r overlap" % (a, b))
                    for texte, boite in boites:
                        self.assertTrue(fig.bbox.x0 <= boite.x0 and boite.x1 <= fig.bbox.x1 and
                                        fig.bbox.y0 <= boite.y0 and boite.y1 <= fig.bbox.y1, "%r outside" % texte)
                        for cadre in cadres:
                            self.assertFalse(boite.overlaps(cadre), "%r on a frame" % texte)
                    # the smallest text, on a 1024 px wide screen
                    plus_petit = min(t.get_fontsize() for t in fig.findobj(Text)
                                     if t.get_visible() and t.get_text().strip()) * fig.dpi / 72
                    a_1024 = plus_petit * 1024 / fig.bbox.width
                    self.assertGreaterEqual(a_1024, 18 if grand else 10.5)

    def test_couleurs_des_vols_et_des_references(self):
        def rgb(c):
            return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))

        def ecart(a, b):
            return math.dist(rgb(a), rgb(b))

        references = [matplotlib.colors.to_hex(s["color"]) for s in self.outil.REFERENCES.values()]
        references.append(self.outil.COULEUR_TERRE)
        styles = [self.outil.style_du_vol(i) for i in range(30)]
        self.assertEqual(len(set(styles)), 30)
        couleurs = [c for c, _s in styles]
        for a, b in itertools.combinations(couleurs, 2):
            self.assertGreater(ecart(a, b), 45, (a, b))
        for c in couleurs:
            for ref in references:
                self.assertGreater(ecart(c, ref), 50, (c, ref))
        # as drawn: 18 flights of a class, 18 colours, none of them a reference's
        fig = self.outil.figure(self.outil.lire_trace(self.traces["classe.csv"]))
        dessinees = {}
        for ax in fig.axes:
            for ligne in ax.get_lines():
                if (ligne.get_gid() or "").startswith("trajectoire-auto"):
                    dessinees[ligne.get_gid()] = matplotlib.colors.to_hex(ligne.get_color())
        self.assertEqual(len(set(dessinees.values())), 18)
        cercles = {p.get_gid(): matplotlib.colors.to_hex(p.get_edgecolor() if p.get_gid() != "reference terre"
                                                         else p.get_facecolor())
                   for ax in fig.axes for p in ax.patches if (p.get_gid() or "").startswith("reference")}
        self.assertEqual(len(cercles), 5)
        self.assertFalse(set(cercles.values()) & set(dessinees.values()))

    def test_tableur_relu_a_la_francaise(self):
        tableur = os.path.join(self.dossier.name, "classe-tableur.csv")
        traces = [self.traces["rentree.csv"], self.traces["impact.csv"]]
        r = self.lancer("--tableur", tableur, *traces)
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
        with open(tableur, "rb") as f:
            brut = f.read()
        self.assertTrue(brut.startswith("\ufeffVol;Pas;Jour;".encode("utf-8")))
        with open(tableur, encoding="utf-8-sig", newline="") as f:
            rangees = list(csv.reader(f, delimiter=";"))
        entete, rangees = rangees[0], rangees[1:]
        self.assertEqual(entete, ["Vol", "Pas", "Jour", "Distance à la Terre (km)", "Distance à la Lune (km)",
                                  "Vitesse (km/s)", "Théta (degrés)", "Pilotage"])
        attendues = [(nom, lig) for t in traces for nom, lignes in
                     (("rentree, vol %d" % k if "rentree" in t else "impact", l)
                      for k, l in lignes_brutes(t).items()) for lig in lignes]
        self.assertEqual(len(rangees), len(attendues))
        for rangee, (nom, lig) in zip(rangees, attendues):
            self.assertNotIn(".", "".join(rangee[1:]))
            valeurs = [float(v.replace(",", ".")) for v in rangee[1:7]]
            self.assertEqual(rangee[0], nom)
            self.assertEqual(valeurs[0], lig["step"])
            for v, attendu, arrondi in zip(valeurs[1:], (lig["Temps"] / 86400, lig["DTer"] / 1000, lig["DLun"] / 1000,
                                                         lig["V_Voile"] / 1000, lig["Theta"] * 180 / 3.14159),
                                           (1e-6, 1e-3, 1e-3, 1e-6, 1e-3)):
                self.assertLessEqual(abs(v - attendu), arrondi / 2 + 1e-9)
            self.assertEqual(rangee[7], "automatique" if lig["automat"] == 1 else "manuel")
        soffice = shutil.which("soffice") or shutil.which("libreoffice")
        if soffice:
            self.verifier_avec_libreoffice(soffice, tableur)

    def verifier_avec_libreoffice(self, soffice, tableur):
        # French CSV import (59 = ';', UTF-8 = 76, French locale), read back as an .fods: numeric cells
        sortie = os.path.join(self.dossier.name, "lo")
        profil = "file://" + os.path.join(self.dossier.name, "lo-profil")
        r = subprocess.run([soffice, "-env:UserInstallation=" + profil, "--headless", "--infilter=CSV:59,34,76,1,,1036",
                            "--convert-to", "fods", "--outdir", sortie, tableur], capture_output=True, text=True,
                           timeout=240)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(os.path.join(sortie, os.path.splitext(os.path.basename(tableur))[0] + ".fods")) as f:
            contenu = f.read()
        self.assertGreater(contenu.count('office:value-type="float"'), 5 * 500)

    def test_trace_coupee_dessinee_jusqu_a_la_coupure(self):
        with open(self.traces["objectif.csv"]) as f:
            texte = f.read()
        dernieres = texte.rstrip("\n").rsplit("\n", 1)[-1]
        coupee = self.ecrire("coupee.csv", texte[:-(len(dernieres) // 2)])
        n = texte.count("\n")
        sortie = os.path.join(self.dossier.name, "coupee.png")
        r = self.lancer(coupee, "-o", sortie, "--resume")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(len(r.stderr.splitlines()), 1)
        self.assertIn("coupee.csv, line %d" % n, r.stderr)
        self.assertIn("cut", r.stderr)
        self.assertTrue(os.path.exists(sortie))
        vols = self.outil.lire_trace(coupee)
        self.assertEqual(len(vols[0]), n - 2)
        self.assertEqual(self.outil.fin_du_vol(vols[0]), "interrompu")
        # a row cut short that has a newline is no cut: it stays an error
        r = self.lancer(self.ecrire("coupee-nl.csv", texte[:-(len(dernieres) // 2)] + "\n"), "-o", sortie)
        self.assertEqual(r.returncode, 2)

    def test_mauvaise_entree_une_ligne_et_statut_2(self):
        d = self.dossier.name
        with open(self.traces["impact.csv"]) as f:
            trace = f.read()
        entete, lignes = trace.split("\n", 1)
        entete += "\n"
        rangees = lignes.splitlines()

        def avec(*changements):
            rs = [r.split(",") for r in rangees]
            for rang, colonne, valeur in changements:
                rs[rang][colonne] = valeur
            return entete + "".join(",".join(r) + "\n" for r in rs)

        fichiers = {
            "entete.csv": "a,b,c\n1,2,3\n",
            "vide.csv": "",
            "sans_pas.csv": entete,
            "tronquee.csv": entete + "1,1,0.5\n",
            "texte.csv": entete + ",".join(["x"] * 16) + "\n",
            "binaire.csv": entete + "\xff\xfe\n",
            "inf_dter.csv": avec((5, 14, "inf")),
            "inf_temps.csv": avec((len(rangees) - 1, 2, "inf")),
            "nan_theta.csv": avec((7, 11, "nan")),
            "enorme.csv": avec((3, 3, "1e308")),
            "vitesse.csv": avec((3, 7, "-1e308")),
            "zero.csv": avec((0, 3, "0"), (0, 4, "-0")),
            "automat.csv": avec((2, 12, "3")),
            "vol_decimal.csv": avec((2, 0, "1.5")),
        }
        with open(os.path.join(d, "binaire.csv"), "wb") as f:
            f.write(entete.encode() + b"1,\xff\xfe\n")
        for nom, texte in fichiers.items():
            if nom != "binaire.csv":
                self.ecrire(nom, texte)
        trace_impact = self.traces["impact.csv"]
        cas = [
            (["absent.csv"], "absent.csv"),
            (["entete.csv"], "entete.csv"),
            (["vide.csv"], "vide.csv"),
            (["sans_pas.csv"], "sans_pas.csv"),
            (["tronquee.csv"], "tronquee.csv, line 2"),
            (["texte.csv"], "texte.csv, line 2"),
            (["binaire.csv"], "binaire.csv"),
            (["inf_dter.csv"], "inf_dter.csv, line 7: DTer = inf"),
            (["inf_temps.csv"], "inf_temps.csv, line %d: Temps = inf" % (len(rangees) + 1)),
            (["nan_theta.csv"], "nan_theta.csv, line 9: Theta = nan"),
            (["enorme.csv"], "enorme.csv, line 5: X_Voile = 1e+308"),
            (["vitesse.csv"], "vitesse.csv, line 5: V_Voile = -1e+308"),
            (["zero.csv"], "zero.csv, line 2: X_Voile and Y_Voile"),
            (["automat.csv"], "automat.csv, line 4: automat = 3.0"),
            (["vol_decimal.csv"], "vol_decimal.csv, line 4: flight = 1.5"),
            ([trace_impact, "absent.csv"], "absent.csv"),
            ([trace_impact, "-o", "vol.jpg"], "vol.jpg"),
            ([trace_impact, "-o", os.path.join(d, "pas_de_dossier", "v.png")], "v.png"),
            ([trace_impact, "-o", d], d),
            ([trace_impact, "--vols", "2"], "no flight 2"),
            ([trace_impact, "--vols", "x"], "--vols"),
            ([self.traces["rentree.csv"], "--nom", "Léo"], "--nom"),
            ([trace_impact, trace_impact], "named twice"),
            ([trace_impact, "--tableur", trace_impact], "named twice"),
            ([], "TRACE"),
        ]
        if not shutil.which("ffmpeg"):
            cas.append(([trace_impact, "-o", "vol.mp4"], "ffmpeg"))
        for args, nomme in cas:
            with self.subTest(args=args):
                sortie = os.path.join(d, "vol.png")
                if os.path.exists(sortie):
                    os.remove(sortie)
                r = self.lancer(*args)
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertEqual(r.stdout, "")
                self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
                self.assertTrue(r.stderr.startswith("voile-solaire-plot: "))
                self.assertIn(nomme, r.stderr)
                self.assertFalse(os.path.exists(sortie))
        # standard input closed, then a trace on standard input
        with self.subTest(entree="fermée"):
            r = subprocess.run([sys.executable, OUTIL, "-"], capture_output=True, text=True, cwd=d,
                               env=ENV_ANGLAIS, stdin=subprocess.DEVNULL, preexec_fn=lambda: os.close(0))
            self.assertEqual(r.returncode, 2)
            self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
            self.assertIn("standard input", r.stderr)
        with self.subTest(entree="trace"):
            r = self.lancer("-", "--resume", input=trace)
            self.assertEqual((r.returncode, r.stderr), (0, ""))
            self.assertTrue(r.stdout.splitlines()[1].startswith("entrée standard"))

    def test_messages_en_francais_dans_un_cadre_francais(self):
        catalogue = os.path.join(os.path.dirname(PROGRAMME), "locale")
        if not os.path.exists(os.path.join(catalogue, "fr", "LC_MESSAGES", "voile-solaire-plot.mo")):
            self.skipTest("no French catalogue built (gettext's msgfmt missing)")
        cas = [
            (dict(LANG="fr_FR.UTF-8"), "vide.csv : fichier vide", "utilisation"),
            (dict(LC_ALL="fr_CA.UTF-8"), "vide.csv : fichier vide", "utilisation"),
            (dict(LANGUAGE="fr", LANG="en_GB.UTF-8"), "vide.csv : fichier vide", "utilisation"),
            (dict(LANG="en_GB.UTF-8"), "vide.csv: empty file", "usage"),
            (dict(LANG="C"), "vide.csv: empty file", "usage"),
        ]
        self.ecrire("vide.csv", "")
        for reglage, erreur, aide in cas:
            with self.subTest(**reglage):
                env = dict(ENV_ANGLAIS, VOILE_SOLAIRE_PLOT_LOCALEDIR=catalogue, LANG="C")
                env.update(reglage)
                r = self.lancer("vide.csv", env=env)
                self.assertEqual(r.returncode, 2)
                self.assertIn(erreur, r.stderr)
                r = self.lancer("--help", env=env)
                self.assertEqual(r.returncode, 0)
                self.assertTrue(r.stdout.lower().startswith(aide), r.stdout[:40])
                r = self.lancer("--inconnue", "vide.csv", env=env)
                self.assertEqual(len(r.stderr.splitlines()), 1)
                self.assertIn("--inconnue", r.stderr)

    def test_animation_gif(self):
        from PIL import Image
        sortie = os.path.join(self.dossier.name, "vol.gif")
        r = self.lancer(self.traces["objectif.csv"], "-o", sortie)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        with Image.open(sortie) as gif:
            self.assertEqual(gif.n_frames, self.outil.Animation.IMAGES)
            duree = 0
            for k in range(gif.n_frames):
                gif.seek(k)
                duree += gif.info["duration"]
            self.assertTrue(3000 <= duree <= 10000, duree)
            gif.seek(0)
            premiere = gif.copy().convert("RGB")
            gif.seek(gif.n_frames - 1)
            derniere = gif.convert("RGB")
        self.assertNotEqual(premiere.tobytes(), derniere.tobytes())
        # the last image draws every row, inside the view, and says the last day and distance
        vols = self.outil.lire_trace(self.traces["objectif.csv"])
        anim = self.outil.Animation(vols)
        anim.dessiner(anim.IMAGES - 1)
        lignes = lignes_brutes(self.traces["objectif.csv"])[1]
        x, y = anim.pistes[0].get_data()
        self.assertEqual(list(x), [r["X_Voile"] / 1000 for r in lignes])
        self.assertEqual(list(y), [r["Y_Voile"] / 1000 for r in lignes])
        gauche, droite = anim.ax.get_xlim()
        bas, haut = anim.ax.get_ylim()
        self.assertTrue(all(gauche < v < droite for v in x) and all(bas < v < haut for v in y))
        self.assertEqual(anim.titre.get_text(), "Jour %s" % self.outil.nombre(lignes[-1]["Temps"] / 86400, 1))
        self.assertIn(self.outil.nombre(lignes[-1]["DTer"] / 1000), anim.lignes.get_text())
        anim.dessiner(0)
        self.assertLessEqual(len(anim.pistes[0].get_xdata()), 1)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: plot_test.py PROGRAM")
    PROGRAMME = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
