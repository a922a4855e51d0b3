#!/usr/bin/env python3
"""Reference values for the adjustment engine's test of a height that slope distances alone
determine: three held stations A, B, C at 400 m, each with directions to the other two and a
direction and a slope distance (no zenith angle) to T, 50 m higher. Adjusted here in
earth-centred coordinates on GRS 80 with plain Python (no zenith angles, so the only height
information is the slope distances' vertical component), independently of the engine's code.
The distance errors are scaled so that T's adjusted height is 449.99725 m; its a-priori
standard deviation (sigma 3.5 mm per distance, 5e-5 rad per direction) is 4.1 mm.
Prints the records the test gives the engine and the adjusted height."""
import math

A_AXIS, FLATTENING = 6378137.0, 1 / 298.257222101
E2 = FLATTENING * (2 - FLATTENING)
DEGREE = math.pi / 180
INSTRUMENT_HEIGHT, ROD_HEIGHT = 1.5, 1.8
SIGMA_DIRECTION, SIGMA_DISTANCE = 5e-5, 0.0035


def near(east, north):
    """A position east, north metres from (52 deg, 5 deg) on a sphere of the semi-major axis."""
    return 52 * DEGREE + north / A_AXIS, 5 * DEGREE + east / (A_AXIS * math.cos(52 * DEGREE))


def geocentric(lat, lon, h):
    n = A_AXIS / math.sqrt(1 - E2 * math.sin(lat) ** 2)
    return [(n + h) * math.cos(lat) * math.cos(lon), (n + h) * math.cos(lat) * math.sin(lon),
            (n * (1 - E2) + h) * math.sin(lat)]


def geodetic(x):
    p, lon = math.hypot(x[0], x[1]), math.atan2(x[1], x[0])
    lat = math.atan2(x[2], p * (1 - E2))
    for _ in range(10):
        n = A_AXIS / math.sqrt(1 - E2 * math.sin(lat) ** 2)
        lat = math.atan2(x[2], p * (1 - E2 * n / (p / math.cos(lat))))
    n = A_AXIS / math.sqrt(1 - E2 * math.sin(lat) ** 2)
    return lat, lon, p / math.cos(lat) - n


def horizon(lat, lon):  # rows: east, north, up
    return [[-math.sin(lon), math.cos(lon), 0],
            [-math.sin(lat) * math.cos(lon), -math.sin(lat) * math.sin(lon), math.cos(lat)],
            [math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat)]]


def times(m, v):
    return [sum(m[i][j] * v[j] for j in range(3)) for i in range(3)]


def solve(m, b):  # Gauss-Jordan with partial pivoting
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(m)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                m[r] = [m[r][k] - f * m[c][k] for k in range(n + 1)]
    return [m[i][n] / m[i][i] for i in range(n)]


stations = ["A", "B", "C"]
truth = {name: (*near(*plane), 400.0)
         for name, plane in {"A": (0, 0), "B": (150, 20), "C": (40, 140)}.items()}
truth["T"] = (*near(70, 60), 450.0)
orientation = {"A": 0.3, "B": 0.6, "C": 0.9}


def computed(station, kind, target, orientations):
    """Direction or slope distance from a held station to a target given geocentrically."""
    lat, lon, h = truth[station]
    r_from = horizon(lat, lon)
    r_to = horizon(*geodetic(target)[:2])
    x = geocentric(lat, lon, h)
    line = [target[i] + ROD_HEIGHT * r_to[2][i] - x[i] - INSTRUMENT_HEIGHT * r_from[2][i]
            for i in range(3)]
    e = times(r_from, line)
    if kind == "direction":
        return math.atan2(e[0], e[1]) - orientations[station]
    return math.sqrt(sum(c * c for c in e))


def exact_records():
    records = []
    for s in stations:
        for to in [other for other in stations if other != s] + ["T"]:
            x = geocentric(*truth[to])
            records.append((s, to, "direction",
                            computed(s, "direction", x, orientation) % (2 * math.pi)))
        records.append((s, "T", "distance", computed(s, "distance", x, orientation)))
    return records


def adjust(records):
    """T's adjusted height and its a-priori standard deviation (unknowns: T's geocentric
    X, Y, Z and the three orientations; numerical partials)."""
    x = geocentric(truth["T"][0], truth["T"][1], truth["T"][2] + 0.5)
    o = {s: v + 0.001 for s, v in orientation.items()}
    for _ in range(20):
        rows, misclosures, weights = [], [], []
        for s, to, kind, value in records:
            target = x if to == "T" else geocentric(*truth[to])
            c = computed(s, kind, target, o)
            misclosure = c - value
            if kind == "direction":
                misclosure = math.remainder(misclosure, 2 * math.pi)
            row = []
            for k in range(3):
                moved = list(x)
                moved[k] += 1e-4
                row.append((computed(s, kind, moved, o) - c) / 1e-4 if to == "T" else 0.0)
            row += [-1.0 if kind == "direction" and s == t else 0.0 for t in stations]
            rows.append(row)
            misclosures.append(misclosure)
            weights.append(1 / (SIGMA_DIRECTION if kind == "direction" else SIGMA_DISTANCE) ** 2)
        n = len(rows[0])
        normal = [[sum(r[i] * w * r[j] for r, w in zip(rows, weights)) for j in range(n)]
                  for i in range(n)]
        step = solve(normal, [-sum(r[i] * w * v for r, w, v in zip(rows, weights, misclosures))
                              for i in range(n)])
        x = [x[i] + step[i] for i in range(3)]
        for i, s in enumerate(stations):
            o[s] += step[3 + i]
        if max(abs(v) for v in step) < 1e-11:
            break
    lat, lon, h = geodetic(x)
    up = horizon(lat, lon)[2]
    cofactors = [solve(normal, [1.0 if i == j else 0.0 for i in range(n)])[:3] for j in range(3)]
    qzz = sum(up[i] * cofactors[j][i] * up[j] for i in range(3) for j in range(3))
    return h, math.sqrt(qzz)


direction_errors = [2e-5, -3e-5, 1e-5, -1e-5, 3e-5, 2e-5, -2e-5, 1e-5, -3e-5]
distance_errors = [-0.002, 0.001, -0.003]


def with_errors(scale):
    directions, distances = iter(direction_errors), iter(distance_errors)
    return [(s, to, kind, value + (next(directions) if kind == "direction"
                                   else scale * next(distances)))
            for s, to, kind, value in exact_records()]


# The height is linear in the distance errors at this size: two runs give the scale.
h0, h1 = adjust(with_errors(0.0))[0], adjust(with_errors(1.0))[0]
scale = (449.99725 - h0) / (h1 - h0)
records = [(s, to, kind, round(value, 12)) for s, to, kind, value in with_errors(scale)]
height, sigma = adjust(records)
print("records (from, to, direction, slope distance; NAN: none):")
lines = {}
for s, to, kind, value in records:
    lines.setdefault((s, to), {})[kind] = f"{value:.12f}"
for (s, to), values in lines.items():
    print(f"  {{{s.lower()}, {to.lower()}, {values['direction']}, {values.get('distance', 'NAN')}}},")
print(f"T: height {height:.7f} m, standard deviation {sigma * 1000:.3f} mm")
