#!/usr/bin/env python3
"""Reference values of FreeStationAdjustmentTest.reproduces_an_independent_gauss_newton.

An independent Gauss-Newton of the free station model with the solver's weights (plain Python,
no solver code): station E0 1000, N0 2000, orientation 0.3 rad; five targets given by azimuth
and distance; the exact observations get the errors below. Unknowns E0, N0, o, scale; direction
rows [-dN/q, dE/q, -1, 0], distance rows [-dE/(d s), -dN/(d s), 0, d/s^2] with l = obs - s d;
weights 1/sigma_i^2 (sigma_i^2 = sigma_dir^2 + (sigma_d/d_i)^2, d_i at the true station) and
1/sigma_D^2 (sigma_D^2 = sigma_dist^2 + sigma_d^2). Iterates to 1e-13 and prints the results.
Run: python3 free_station_reference.py
"""
import math

E0, N0, ORIENTATION = 1000.0, 2000.0, 0.3
TARGETS = [(0.4, 120.0), (1.5, 300.0), (2.6, 60.0), (4.0, 250.0), (5.3, 180.0)]
DIRECTION_ERRORS = [2e-5, -3e-5, 1e-5, 4e-5, -2e-5]
DISTANCE_ERRORS = [0.003, -0.002, 0.004, -0.001, 0.002]
SIGMA_DIR, SIGMA_DIST, SIGMA_D = 7.9e-05, 0.005, 0.003

points = [(E0 + d * math.sin(a), N0 + d * math.cos(a)) for a, d in TARGETS]
directions, distances = [], []
for (e, n), de, dd in zip(points, DIRECTION_ERRORS, DISTANCE_ERRORS):
    r = math.fmod(math.atan2(e - E0, n - N0) - ORIENTATION + 4 * math.pi, 2 * math.pi)
    directions.append(r + de)
    distances.append(math.hypot(e - E0, n - N0) + dd)

sigma_i = [math.sqrt(SIGMA_DIR**2 + (SIGMA_D / math.hypot(e - E0, n - N0))**2) for e, n in points]
sigma_D = math.sqrt(SIGMA_DIST**2 + SIGMA_D**2)


def inverse(m):
    size = len(m)
    a = [row[:] + [1.0 if i == j else 0.0 for j in range(size)] for i, row in enumerate(m)]
    for c in range(size):
        p = max(range(c, size), key=lambda r: abs(a[r][c]))
        a[c], a[p] = a[p], a[c]
        pivot = a[c][c]
        a[c] = [v / pivot for v in a[c]]
        for r in range(size):
            if r != c:
                f = a[r][c]
                a[r] = [v - f * w for v, w in zip(a[r], a[c])]
    return [row[size:] for row in a]


def equations(x):
    e0, n0, o, s = x
    rows, l, w = [], [], []
    for (e, n), r, sd in zip(points, directions, sigma_i):
        de, dn = e - e0, n - n0
        q = de * de + dn * dn
        c = math.atan2(de, dn) - o
        v = r - c
        v -= round(v / (2 * math.pi)) * 2 * math.pi
        rows.append([-dn / q, de / q, -1.0, 0.0]); l.append(v); w.append(1 / sd**2)
    for (e, n), dist in zip(points, distances):
        de, dn = e - e0, n - n0
        d = math.hypot(de, dn)
        rows.append([-de / (d * s), -dn / (d * s), 0.0, d / s**2]); l.append(dist - s * d)
        w.append(1 / sigma_D**2)
    return rows, l, w


x = [E0, N0, ORIENTATION, 1.0]
for _ in range(50):
    rows, l, w = equations(x)
    normals = [[sum(w[k] * rows[k][i] * rows[k][j] for k in range(len(l))) for j in range(4)]
               for i in range(4)]
    b = [sum(w[k] * rows[k][i] * l[k] for k in range(len(l))) for i in range(4)]
    q = inverse(normals)
    dx = [sum(q[i][j] * b[j] for j in range(4)) for i in range(4)]
    x = [a + d for a, d in zip(x, dx)]
    if max(abs(d) for d in dx) < 1e-13:
        break

rows, l, w = equations(x)
redundancy = len(l) - 4
direction_sum = sum(v * v * p for v, p in zip(l[:5], w[:5]))
total = direction_sum + sum(v * v * p for v, p in zip(l[5:], w[5:]))
s2, s2_dir = total / redundancy, direction_sum / redundancy
print("station E N o s: %.10f %.10f %.12f %.12f" % tuple(x))
print("deviations E N o s: %.10e %.10e %.10e %.10e" % (
    math.sqrt(q[0][0] * s2), math.sqrt(q[1][1] * s2), math.sqrt(q[2][2] * s2_dir),
    math.sqrt(q[3][3] * s2)))
print("direction residuals:", ", ".join("%.10e" % v for v in l[:5]))
print("distance residuals:", ", ".join("%.10e" % v for v in l[5:]))
