#!/usr/bin/python3
"""DXF files of dentaro_cli read by ezdxf.

Every file must open, pass ezdxf's audit without an error or a fix, and hold per gear the
entities a drawing program expects: the closed tooth outline at the place and angle the view
shows it (its vertices those of the outline at four times the view's points, its area that of
the finely generated outline within 0.1 %), the bore as a circle or, with a keyway, a closed
polyline of the keyed bore's area, the hub circle, the rim of a ring, and the pitch circle or
the rack's pitch line, on the layers of the language.

Usage: dxf_reader_check.py DENTARO_CLI
"""
import math
import os
import subprocess
import sys
import tempfile

import ezdxf

CLI = sys.argv[1]
FAULTS = []


def fault(case, text):
    FAULTS.append(f"{case}: {text}")


def run(args):
    return subprocess.run([CLI] + args, capture_output=True, text=True)


def outline(design, which, density):
    """The outline of gear `which` as the program generates it: a list of segments."""
    result = run(design + ["--print", f"outline:{which}@{density}"])
    segments = [[]]
    for line in result.stdout.splitlines():
        if not line:
            segments.append([])
            continue
        x, y = line.split()
        segments[-1].append((float(x), float(y)))
    return [s for s in segments if s]


def chain(segments):
    """The outline as one closed polygon: the repeated first point of a segment left out."""
    points = list(segments[0])
    for segment in segments[1:]:
        points.extend(segment[1:])
    if points[-1] == points[0]:
        points.pop()
    return points


def area(points):
    twice = 0.0
    for i, (x0, y0) in enumerate(points):
        x1, y1 = points[(i + 1) % len(points)]
        twice += x0 * y1 - x1 * y0
    return abs(twice) / 2.0


def keyed_bore_area(bore, width, depth):
    r = bore / 2.0
    if width <= 0:
        return math.pi * r * r
    w = width / 2.0
    e = math.sqrt(r * r - w * w)
    return math.pi * r * r + 2.0 * w * (r + depth - e) - (r * r * math.asin(w / r) - e * w)


def tick_angle(ticks):
    """One animation tick turns gear 1 by 0.05 degrees times the speed (4 at start)."""
    return math.radians(ticks * 0.05 * 4.0)


def rack_shift(r1, mn, beta_deg, n, theta):
    pt = mn * math.pi / math.cos(math.radians(beta_deg))
    period = max(n // 4, 1) * pt
    u = r1 * (theta + math.pi / 2.0)
    u -= period * math.floor((u + period / 2.0) / period)
    return u - (n // 2) * pt


def gear(which, mn, z, beta=0.0, bore=0.0, key=(0.0, 0.0), hub=0.0, kind="external",
         x=0.0, y=0.0, angle=0.0, rim=0.0, rack_length=0.0):
    return dict(which=which, mn=mn, z=z, beta=beta, bore=bore, key=key, hub=hub, kind=kind,
                x=x, y=y, angle=angle, rim=rim, rack_length=rack_length)


def cases():
    single = ["--choose", "Tabs=1"]
    theta7 = tick_angle(7)
    theta50 = tick_angle(50)
    theta12 = tick_angle(12)
    helical_pair = ["--set", "PairCentreDistance=26.399", "--set", "PairBeta=15",
                    "--set", "PairBore1=6", "--set", "PairBore2=10", "--click", "PairCalculate",
                    "--choose", "PairList=10", "--choose", "HubKeyway2=1",
                    "--choose", "HubChoice2=2", "--set", "HubLength2=8",
                    "--set", "HubDiameter2=20"]
    return [
        dict(name="startup pair, both, turned", design=[], choice=0, ticks=7, lang="en",
             gears=[gear(1, 0.2, 200, bore=8, angle=theta7),
                    gear(2, 0.2, 400, bore=12, x=60.0,
                         angle=math.pi + math.pi / 400 - theta7 * 200 / 400)]),
        dict(name="single spur z 3 without bore",
             design=single + ["--set", "SingleTeeth=3", "--set", "SingleBore=0"], choice=0,
             ticks=0, lang="en",
             gears=[gear(1, 2, 3)]),
        dict(name="single z 12 with DIN keyway",
             design=single + ["--set", "SingleTeeth=12", "--set", "SingleBore=8",
                              "--choose", "HubKeyway1=1"],
             choice=2, ticks=0, lang="en", gears=[gear(1, 2, 12, bore=8, key=(2, 1.0))]),
        dict(name="single helical z 20, custom keyway, hubs, Dutch",
             design=single + ["--set", "SingleTeeth=20", "--set", "SingleBeta=20",
                              "--set", "SingleBore=12", "--choose", "HubKeyway1=2",
                              "--set", "HubKeyWidth1=4", "--set", "HubKeyDepth1=2",
                              "--choose", "HubChoice1=3", "--set", "HubDiameter1=26",
                              "--set", "HubLength1=10"],
             choice=0, ticks=0, lang="nl",
             gears=[gear(1, 2, 20, beta=20, bore=12, key=(4, 2), hub=26)]),
        dict(name="helical pair, both, turned", design=helical_pair, choice=0, ticks=33,
             lang="en",
             gears=[gear(1, 1, 17, beta=15, bore=6, angle=tick_angle(33)),
                    gear(2, 1, 34, beta=15, bore=10, key=(3, 1.4), hub=20, x=26.399,
                         angle=math.pi + math.pi / 34 - tick_angle(33) * 17 / 34)]),
        dict(name="helical pair, gear 2 alone", design=helical_pair, choice=2, ticks=33,
             lang="en", gears=[gear(2, 1, 34, beta=15, bore=10, key=(3, 1.4), hub=20)]),
        dict(name="rack pair, both, turned", design=["--choose", "Tabs=2"], choice=0, ticks=50,
             lang="en",
             gears=[gear(1, 2, 20, bore=8, angle=theta50),
                    gear(2, 2, 20, kind="rack", x=rack_shift(20, 2, 0, 20, theta50), y=-20,
                         rack_length=20 * math.pi * 2)]),
        dict(name="rack alone, Dutch", design=["--choose", "Tabs=2"], choice=2, ticks=50,
             lang="nl", gears=[gear(2, 2, 20, kind="rack", rack_length=20 * math.pi * 2)]),
        dict(name="internal pair, both, turned", design=["--choose", "Tabs=3"], choice=0,
             ticks=12, lang="en",
             gears=[gear(2, 0.12, 999, kind="ring", rim=6, angle=theta12 * 333 / 999),
                    gear(1, 0.12, 333, bore=6, x=40.0, angle=theta12)]),
    ]


LAYERS = {"en": ("GEAR", "HUB", "PITCH"), "nl": ("TANDWIEL", "NAAF", "STEEKCIRKEL")}


def place(g, p):
    c, s = math.cos(g["angle"]), math.sin(g["angle"])
    return (g["x"] + p[0] * c - p[1] * s, g["y"] + p[0] * s + p[1] * c)


def check_gear(name, design, g, entities, layers):
    gear_layer, hub_layer, pitch_layer = layers
    label = f"{name}, gear {g['which']}"
    expected_types = ["POLYLINE"]
    keyed = g["key"][0] > 0
    if g["bore"] > 0:
        expected_types.append("POLYLINE" if keyed else "CIRCLE")
    if g["hub"] > 0:
        expected_types.append("CIRCLE")
    if g["kind"] == "ring":
        expected_types.append("CIRCLE")
    expected_types.append("LINE" if g["kind"] == "rack" else "CIRCLE")
    mine = entities[:len(expected_types)]
    del entities[:len(expected_types)]
    if [e.dxftype() for e in mine] != expected_types:
        fault(label, f"entities {[e.dxftype() for e in mine]}, expected {expected_types}")
        return
    it = iter(mine)

    # The tooth outline, closed, at the drawn place and angle.
    tooth = next(it)
    drawn = [(v[0], v[1]) for v in tooth.points()]
    # The last vertex repeats the first: the outline's last segment ends where it began.
    if len(drawn) > 1 and drawn[-1] == drawn[0]:
        drawn.pop()
    coarse = chain(outline(design, g["which"], 4))
    fine = chain(outline(design, g["which"], 16))
    if not tooth.is_closed or tooth.dxf.layer != gear_layer:
        fault(label, f"outline closed {tooth.is_closed} on layer {tooth.dxf.layer}")
    if len(drawn) != len(coarse):
        fault(label, f"outline has {len(drawn)} vertices, the outline {len(coarse)} points")
    else:
        worst = max(math.dist(d, place(g, p)) for d, p in zip(drawn, coarse))
        if worst > 2e-6:
            fault(label, f"outline vertices lie up to {worst:.3g} mm from the drawn outline")
    enclosed = area(drawn)
    if abs(enclosed / area(fine) - 1.0) > 0.001:
        fault(label, f"outline encloses {enclosed:.6f} mm2, the outline {area(fine):.6f} mm2")

    centre = (g["x"], g["y"])
    if g["bore"] > 0:
        bore = next(it)
        if keyed:
            expected = keyed_bore_area(g["bore"], *g["key"])
            got = area([(v[0], v[1]) for v in bore.points()])
            if not bore.is_closed or abs(got / expected - 1.0) > 0.001:
                fault(label, f"keyed bore encloses {got:.6f} mm2, expected {expected:.6f}")
        elif abs(bore.dxf.radius - g["bore"] / 2) > 1e-6 or \
                math.dist(bore.dxf.center.vec2, centre) > 1e-6:
            fault(label, f"bore circle r {bore.dxf.radius} at {bore.dxf.center}")
        if bore.dxf.layer != gear_layer:
            fault(label, f"bore on layer {bore.dxf.layer}")
    if g["hub"] > 0:
        hub = next(it)
        if hub.dxf.layer != hub_layer or hub.dxf.color != 8 or \
                abs(hub.dxf.radius - g["hub"] / 2) > 1e-6:
            fault(label, f"hub circle {hub.dxf.layer} colour {hub.dxf.color} r {hub.dxf.radius}")
    if g["kind"] == "ring":
        rim = next(it)
        root = max(math.hypot(*p) for p in fine)
        if abs(rim.dxf.radius - (root + g["rim"])) > 1e-4 or rim.dxf.layer != gear_layer:
            fault(label, f"rim circle r {rim.dxf.radius}, root {root} + rim {g['rim']}")
    pitch = next(it)
    if pitch.dxf.layer != pitch_layer or pitch.dxf.color != 5:
        fault(label, f"pitch on layer {pitch.dxf.layer} colour {pitch.dxf.color}")
    if g["kind"] == "rack":
        start, end = pitch.dxf.start, pitch.dxf.end
        if math.dist(start.vec2, centre) > 1e-6 or abs(end[0] - start[0] - g["rack_length"]) > 1e-6 \
                or abs(end[1] - start[1]) > 1e-9:
            fault(label, f"pitch line from {start} to {end}")
    else:
        r = g["mn"] * g["z"] / (2 * math.cos(math.radians(g["beta"])))
        if abs(pitch.dxf.radius - r) > 1e-6 or math.dist(pitch.dxf.center.vec2, centre) > 1e-6:
            fault(label, f"pitch circle r {pitch.dxf.radius}, expected {r}")


def main():
    with tempfile.TemporaryDirectory() as folder:
        for case in cases():
            name = case["name"]
            path = os.path.join(folder, "drawing.dxf")
            design = case["design"]
            result = run(["--lang", case["lang"]] + design +
                         ["--choose", f"ExportChoice={case['choice']}",
                          "--tick", str(case["ticks"]), "--export", "dxf", path])
            if result.returncode != 0:
                fault(name, f"dentaro_cli exits with {result.returncode}: {result.stderr}")
                continue
            doc = ezdxf.readfile(path)
            auditor = doc.audit()
            if auditor.has_errors or auditor.has_fixes:
                fault(name, f"audit: {len(auditor.errors)} errors, {len(auditor.fixes)} fixes")
            if doc.dxfversion != "AC1009" or doc.header.get("$INSUNITS") != 4:
                fault(name, f"version {doc.dxfversion}, units {doc.header.get('$INSUNITS')}")
            entities = list(doc.modelspace())
            for g in case["gears"]:
                check_gear(name, design, g, entities, LAYERS[case["lang"]])
            if entities:
                fault(name, f"{len(entities)} entities more than expected")
            os.remove(path)
    for text in FAULTS:
        print(text)
    print(f"{len(cases())} designs, {len(FAULTS)} faults")
    return 1 if FAULTS else 0


if __name__ == "__main__":
    sys.exit(main())
