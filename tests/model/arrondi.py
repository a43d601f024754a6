# SPDX-License-Identifier: GPL-3.0-or-later
"""sin, cos, atan2, hypot and fmod of doubles, each the exact real value
rounded to the nearest double (ties to even), computed without the C
library's mathematics so that the model checks the program's own functions.

sin, cos and atan2 come from mpmath in Ziv's manner: a value at p bits, an
error bound far wider than mpmath's, and the precision doubled until both
ends of the bound round to the same double. hypot and fmod are exact in
integers. Every rounding to a double is Python's conversion of an integer
or an integer ratio, which rounds correctly, subnormals included.
"""
import struct

import mpmath
from mpmath import libmp

_PREC0 = 128
_PREC_MAX = 1 << 14
_MARGE = 8  # the bound: 2**8 units in the last of the p bits
_INF = float("inf")
_NAN = float("nan")


def _negatif(x):
    return struct.pack("<d", x)[7] >= 0x80


def _vers_double(n, e):
    """n * 2**e rounded to the nearest double; too large gives an infinity."""
    try:
        return float(n << e) if e >= 0 else n / (1 << -e)
    except OverflowError:
        return _INF if n > 0 else -_INF


def _ziv(f, *args):
    """f(*args) of mpf arguments, rounded once from a value known well enough."""
    p = _PREC0
    while p <= _PREC_MAX:
        with mpmath.workprec(p):
            signe, man, e, _ = f(*args)._mpf_
        if man == 0:
            raise ArithmeticError("zero result left to the special cases")
        k = p - _MARGE
        bas = _vers_double((man << k) - man, e - k)
        haut = _vers_double((man << k) + man, e - k)
        if bas == haut:
            return -bas if signe else bas
        p *= 2
    raise ArithmeticError("rounding undecided at %d bits" % _PREC_MAX)


def sin(x):
    if x == 0 or x != x:
        return x
    if x in (_INF, -_INF):
        return _NAN
    return _ziv(mpmath.sin, mpmath.mpf(x))


def cos(x):
    if x == 0:
        return 1.0
    if x != x or x in (_INF, -_INF):
        return _NAN
    return _ziv(mpmath.cos, mpmath.mpf(x))


def _pi(fraction, negatif):
    """fraction * pi, fraction one of 1, 1/2, 1/4, 3/4, with its sign."""
    n, d = fraction
    v = _ziv(lambda: mpmath.pi * n / d)
    return -v if negatif else v


def atan2(y, x):
    if x != x or y != y:
        return _NAN
    ny = _negatif(y)
    inf_x, inf_y = x in (_INF, -_INF), y in (_INF, -_INF)
    if inf_y:
        if inf_x:
            return _pi((1, 4) if x > 0 else (3, 4), ny)
        return _pi((1, 2), ny)
    if inf_x:
        return (-0.0 if ny else 0.0) if x > 0 else _pi((1, 1), ny)
    if y == 0:
        return y if not _negatif(x) else _pi((1, 1), ny)
    if x == 0:
        return _pi((1, 2), ny)
    return _ziv(mpmath.atan2, mpmath.mpf(y), mpmath.mpf(x))


def _entier_exposant(x):
    """x as n * 2**e, n an integer."""
    n, d = x.as_integer_ratio()
    return n, -(d.bit_length() - 1)


def hypot(x, y):
    if x in (_INF, -_INF) or y in (_INF, -_INF):
        return _INF
    if x != x or y != y:
        return _NAN
    a, ea = _entier_exposant(abs(x))
    b, eb = _entier_exposant(abs(y))
    e = min(ea, eb)
    a <<= ea - e
    b <<= eb - e
    s = a * a + b * b  # the exact square, in units of 2**(2e)
    if s == 0:
        return 0.0
    # At least 56 bits of root, so that an inexact root is stood for by a
    # half-integer that no rounding boundary can equal.
    k = max(0, 56 - s.bit_length() // 2)
    s <<= 2 * k
    q = libmp.isqrt(s)
    if q * q == s:
        return _vers_double(q, e - k)
    return _vers_double(2 * q + 1, e - k - 1)


def fmod(x, y):
    if x != x or y != y or x in (_INF, -_INF) or y == 0:
        return _NAN
    if y in (_INF, -_INF) or x == 0:
        return x
    a, ea = _entier_exposant(abs(x))
    b, eb = _entier_exposant(abs(y))
    e = min(ea, eb)
    r = (a << (ea - e)) % (b << (eb - e))  # exact, and as exact as a double
    v = _vers_double(r, e)
    return -v if _negatif(x) else v
