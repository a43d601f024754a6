// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole state of the program: one record, every variable under its own
// name, with its unit and its value at program start. Each procedure takes
// the record and reads and writes the fields it needs; the record is made of
// three plain parts, so that each field is still reached as j.name.
#include <cstdint>
#include <memory>

#include "state/constantes.h"
#include "state/cos_sin.h"
#include "state/ecran_clavier.h"
#include "state/issue_vol.h"
#include "state/pixel.h"

// The flight's physics: what the steps compute and the trace writes.
struct Etat_Vol {
  // --- time and state of the sail ---
  double Temps = 0;                   // s, simulated time
  double X_Voile = 0, Y_Voile = 0;    // m
  double Vx_Voile = 0, Vy_Voile = 0;  // m/s
  double V_Voile = 0;                 // m/s, speed at the start of the step
  double Ax_Voile = 0, Ay_Voile = 0;  // m/s^2, at the start of the step
  double ArgInit_Voile = 0;           // rad, polar angle at departure (0.001)

  // --- state vector and integration: [time, x, y, vx, vy] ---
  double Etat[5] = {};
  double F[5] = {};  // [K_rapide, vx, vy, ax, ay]
  double Etat_T[5] = {};
  double K1[5] = {}, K2[5] = {}, K3[5] = {}, K4[5] = {};  // increments F * dt
  double dt = 0;                                          // s of integration variable
  double dtPas[3] = {};                                   // candidates: curvature, Earth, Moon
  double R_Traj = 0;                                      // m, radius of curvature
  double VR_Lune = 0;                                     // m/s, speed relative to the Moon

  // --- ephemerides and distances ---
  double ArgInit_Lune = 0;              // rad, Moon's argument at departure
  double Argument_Lune = 0;             // rad
  double X_Lune = 0, Y_Lune = 0;        // m
  double Argument_Soleil = 0;           // rad
  double X_Soleil = 0, Y_Soleil = 0;    // m
  double DTer = 0, DLun = 0, DSol = 0;  // m, from the sail

  // --- steering, orbit count and thrust ---
  double Theta = 0;                  // rad, between the Sun's rays and the sail's normal
  double Argument_Vitesse = 0;       // rad
  double Argument_Voile = 0;         // rad
  double Aspect_Soleil_Vitesse = 0;  // rad, [0, 2 PI)
  double Aspect_Soleil_Terre = 0;    // rad, from the anti-Sun direction
  double oldAspect = 0;              // rad, previous Aspect_Soleil_Terre
  int16_t NouvelOrb = 0;             // 1 on the step that counts an orbit
  double Nb_Orbites = 0;
  double K_rapide = 0;                                 // acceleration coefficient (18 at departure)
  double Acc_Phot_Radiale = 0, Acc_Phot_Tangente = 0;  // m/s^2
  double Acc_Phot_X = 0, Acc_Phot_Y = 0;               // m/s^2

  // --- the thrust's and the screens' cosines and sines, given back when asked
  // again for the same angle to the bit (the force evaluations keep nothing) ---
  Cos_Sin_Connus soleil_connu;  // of Argument_Soleil
  Cos_Sin_Connus theta_connu;   // of Theta

  // --- bookkeeping for the trace ---
  int Numero_Vol = 0;                     // 1 for the first flight of the run
  int Numero_Pas = 0;                     // 1 for a flight's first step
  Issue_Vol Fin_Vol = Issue_Vol::En_Vol;  // how the flight ended, once course is 0
};

// The flight screen: what the panels drew last, their text and their pictures.
struct Ecran_Vol {
  // --- fixed identifiers (passed by reference to the screen set-up) ---
  int16_t Graphdriver = 9;  // VGA
  int16_t Graphmode = 2;    // 640x480, 16 colours

  // --- screen positions: pixel offsets from a panel's origin, y upward ---
  int16_t gx = 0, gy = 0, oldgx = 0, oldgy = 0;      // sail, large screen
  int16_t lx = 0, ly = 0, oldlx = 0, oldly = 0;      // Moon, large screen
  int16_t Sx = 0, Sy = 0, oldSx = 0, oldSy = 0;      // Sun mark, large screen
  int16_t px = 0, py = 0, oldpx = 0, oldpy = 0;      // sail, zoom screen
  int16_t Svx = 0, Svy = 0, oldSvx = 0, oldSvy = 0;  // incident ray
  int16_t Srx = 0, Sry = 0, oldSrx = 0, oldSry = 0;  // reflected ray
  int16_t Vx = 0, Vy = 0, oldVx = 0, oldVy = 0;      // velocity line
  int16_t Rx = 0, Ry = 0, oldRx = 0, oldRy = 0;      // Earth direction
  int16_t Nvx = 0, Nvy = 0, oldNvx = 0, oldNvy = 0;  // sail normal
  int16_t Npx = 0, Npy = 0, oldNpx = 0, oldNpy = 0;  // thrust
  int16_t rL = 0;                                    // pixels, Moon's orbit on the large screen
  double X_Zoom = 0, Y_Zoom = 0;                     // m, sail relative to the body followed

  // --- text buffers (UTF-8, drawn as code page 437) ---
  char sx[20] = {};
  char sy[20] = {};
  char rl[20] = {};
  char evstr[100] = {};  // sail angle on the sail control screen
  char tbstr[100] = {};  // the dashboard's value line

  // --- the two saved pictures of the small zoom screen ---
  unsigned taille_petit_cadre = 0;
  std::unique_ptr<unsigned char[]> petit_cadre_terre;
  std::unique_ptr<unsigned char[]> petit_cadre_lune;

  // --- the mode label's area as last drawn, so that an unchanged label is not drawn again ---
  int16_t etiquette_auto = -1;                      // 1 "Auto", 0 "Manu", -1 not drawn yet
  unsigned char image_etiquette[4 + 33 * 13] = {};  // getimage of (450, 250)-(482, 262)
};

// The waits and the flow of the program.
struct Attentes {
  // --- flow flags and key state ---
  int16_t encore = 1;                       // another game is to be played
  int16_t course = 0;                       // the flight runs
  int16_t automat = 1;                      // 1 automatic steering, 0 manual
  int16_t status = 0;                       // exit status of the closing screen
  int16_t valide = 0;                       // the player has confirmed
  int16_t fin = 0;                          // the current single-key wait is over
  int16_t action = 0;                       // last key code read
  int16_t statut_petit_cadre = zoom_terre;  // picture on the small zoom screen
};

struct Jeu : Etat_Vol, Ecran_Vol, Attentes {
  explicit Jeu(Ecran_Clavier& ecran_clavier) : gr(ecran_clavier) {}
  Jeu(const Jeu&) = delete;
  Jeu& operator=(const Jeu&) = delete;

  Ecran_Clavier& gr;              // graphics and keyboard
  const char* Adresse = nullptr;  // the closing screen's web address from the settings; null: the build's
};

// Pixel conversions into the buffers the screens use for x, y and rL.
inline int16_t Pixel_X(Jeu& j, double v) { return Conversion_Pixel(v, j.sx); }
inline int16_t Pixel_Y(Jeu& j, double v) { return Conversion_Pixel(v, j.sy); }
