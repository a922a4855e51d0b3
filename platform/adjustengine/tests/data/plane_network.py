#!/usr/bin/env python3
"""Reference values for the 2-D network test of the adjustment engine: the same network
adjusted in a plane (east, north in metres) with numpy, independently of the engine's code.
Prints the observations (with their errors) and the adjusted values the test compares."""
import numpy as np

# Small enough (160 m) that the plane and an ellipsoid at height 0 differ by a few nanometres
# in distance, so vTPv agrees within 1e-6 relative.
held = {"A": (0.0, 0.0), "B": (120.0, 10.0)}
new = {"C": (60.0, 80.0), "D": (20.0, -70.0), "E": (100.0, -60.0)}
truth = {**held, **new}
orientation = {"A": 0.4, "B": 1.3, "C": -0.7, "D": 2.1}
setups = {"A": ["B", "C", "D"], "B": ["A", "C", "E"], "C": ["A", "B", "D", "E"], "D": ["A", "C", "E"]}
distances = [("A", "C"), ("A", "D"), ("B", "C"), ("B", "E"), ("C", "D"), ("C", "E"), ("D", "E"),
             ("A", "B")]
sigma_direction = 5e-5          # rad (sigma 3)
sigma_distance, ppm = 0.003, 2  # m, mm/km (sigmas 7 and 8)
direction_errors = [3e-5, -4e-5, 2e-5, -1e-5, 5e-5, -3e-5, 2e-5, 4e-5, -2e-5, -5e-5, 1e-5, 3e-5, -2e-5]
distance_errors = [0.002, -0.003, 0.004, -0.001, 0.003, -0.002, 0.001, -0.004]

def azimuth(p, q):
    return np.arctan2(q[0] - p[0], q[1] - p[1])

observations = []  # (kind, from, to, value, sigma)
errors = iter(direction_errors)
for station, targets in setups.items():
    for target in targets:
        value = azimuth(truth[station], truth[target]) - orientation[station] + next(errors)
        observations.append(("direction", station, target, value % (2 * np.pi), sigma_direction))
for (a, b), error in zip(distances, distance_errors):
    d = np.hypot(*np.subtract(truth[b], truth[a])) + error
    observations.append(("distance", a, b, d, np.hypot(sigma_distance, ppm * 1e-6 * d)))

names = list(new)
unknown = {n: 2 * i for i, n in enumerate(names)}
setup_index = {s: 2 * len(names) + i for i, s in enumerate(setups)}
# Provisional values: the truth moved a little, orientations from the first target.
x = {n: np.array(truth[n]) + 0.2 for n in names}
o = {s: orientation[s] + 0.001 for s in setups}
position = lambda n: x[n] if n in x else np.array(held[n])
for iteration in range(10):
    A, w, P = [], [], []
    for kind, a, b, value, sigma in observations:
        pa, pb = position(a), position(b)
        de, dn = pb - pa
        row = np.zeros(2 * len(names) + len(setups))
        if kind == "direction":
            h2 = de * de + dn * dn
            computed = np.arctan2(de, dn) - o[a]
            misclosure = (computed - value + np.pi) % (2 * np.pi) - np.pi
            g = np.array([dn / h2, -de / h2])
            row[setup_index[a]] = -1
        else:
            computed = np.hypot(de, dn)
            misclosure = computed - value
            g = np.array([de, dn]) / computed
        if a in unknown:
            row[unknown[a]:unknown[a] + 2] -= g
        if b in unknown:
            row[unknown[b]:unknown[b] + 2] += g
        A.append(row); w.append(misclosure); P.append(1 / sigma ** 2)
    A, w, P = np.array(A), np.array(w), np.diag(P)
    dx = np.linalg.solve(A.T @ P @ A, -A.T @ P @ w)
    for n in names:
        x[n] = x[n] + dx[unknown[n]:unknown[n] + 2]
    for s in setups:
        o[s] += dx[setup_index[s]]
    if np.abs(dx).max() < 1e-12:
        break
redundancy = len(observations) - A.shape[1]
vtpv = w @ P @ w
print("observations (kind, from, to, value):")
for kind, a, b, value, _ in observations:
    print(f'  {{"{kind}", "{a}", "{b}", {value:.12f}}},')
print("adjusted east, north:")
for n in names:
    print(f'  {{"{n}", {x[n][0]:.7f}, {x[n][1]:.7f}}},')
print("residuals (adjusted - observed):")
for (kind, a, b, _, _), v in zip(observations, w):
    print(f"  {v:.10f},  // {kind} {a}-{b}")
print(f"redundancy {redundancy}, vTPv {vtpv:.10f}, vTPv/r {vtpv / redundancy:.10f}")
