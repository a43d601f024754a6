#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The processor time a window costs: each build runs the presentation and the
# automatic phase at the default pace under Xvfb and ends at the first manual
# wait (ESC, then ESC at the closing screen), in a window at scales 1 and 2
# and fullscreen on screens of 1366x768 and 1920x1080, with each renderer:
# SDL's choice, OpenGL (on the processor under Xvfb) and SDL's software
# renderer. The time of all its threads is taken from the kernel's account of
# the finished child, so the X server's own work is not counted; a run that
# stops at the title screen gives what start and end cost alone, taken off.
# Usage: bench/window_cpu.sh BEFORE_PROGRAM AFTER_PROGRAM
#   ROUNDS=n repeats each case; CASES="scale1 full1080" and
#   RENDERERS="software opengl" choose among them.
set -eu
[ $# -eq 2 ] || { echo "usage: $0 BEFORE_PROGRAM AFTER_PROGRAM" >&2; exit 2; }
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb missing" >&2; exit 1; }
before=$(realpath "$1") after=$(realpath "$2")
unset WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_RENDER_DRIVER

exec python3 - "$before" "$after" "${ROUNDS:-1}" "${CASES:-scale1 scale2 full768 full1080}" \
  "${RENDERERS:-auto opengl software}" <<'PY'
import os, resource, subprocess, sys, tempfile, time
before, after, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
wanted_cases, wanted_renderers = sys.argv[4].split(), sys.argv[5].split()

# name: (the X screen, the window's options)
CASES = {
    "scale1": ("1920x1080", ["--scale", "1"]),
    "scale2": ("1920x1080", ["--scale", "2"]),
    "full768": ("1366x768", ["--fullscreen"]),
    "full1080": ("1920x1080", ["--fullscreen"]),
}

def start_x(size):
    """An X server of its own on a display it picks; returns (process, display)."""
    r, w = os.pipe()
    x = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", size + "x24", "-nolisten", "tcp"],
                         pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        sys.exit("Xvfb would not start")
    return x, ":" + number

def run(prog, env, options, keys):
    r0 = resource.getrusage(resource.RUSAGE_CHILDREN)
    t0 = time.monotonic()
    subprocess.run([prog, *options, "--keys", keys], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=300, env=env)
    wall = time.monotonic() - t0
    r1 = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (r1.ru_utime - r0.ru_utime) + (r1.ru_stime - r0.ru_stime), wall

print(f"{'case':>9} {'renderer':>9} {'build':>6} {'phase CPU s':>12} {'phase wall s':>13} {'% of a core':>12} "
      f"{'start+end CPU s':>16}")
for case in wanted_cases:
    size, options = CASES[case]
    x, display = start_x(size)
    try:
        for renderer in wanted_renderers:
            env = dict(os.environ, DISPLAY=display)
            if renderer != "auto":
                env["SDL_RENDER_DRIVER"] = renderer
            for name, prog in (("before", before), ("after", after)):
                for _ in range(rounds):
                    base_cpu, base_wall = run(prog, env, options, "esc esc")
                    cpu, wall = run(prog, env, options, "enter*5 enter esc esc")
                    phase_cpu, phase_wall = cpu - base_cpu, wall - base_wall
                    print(f"{case:>9} {renderer:>9} {name:>6} {phase_cpu:12.2f} {phase_wall:13.2f} "
                          f"{100 * phase_cpu / phase_wall:12.1f} {base_cpu:16.2f}", flush=True)
    finally:
        x.terminate()
        x.wait()
PY
