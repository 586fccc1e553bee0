#!/usr/bin/env python3
"""Seeded bot duels between two chosen aircraft, for tuning the bot pilot.

Builds a copy of the shipped content whose catalogue holds only the two aircraft (the second one
re-tagged for the other team when both are the same template), then runs
`afterburn-sim battle --mode duel --player bot --lives 1` once per seed and sums up who won,
how fast and with what.

  bench/pilot/duels.py --sim build/bin/afterburn-sim kestrel kestrel --seeds 50 --jobs 4
"""
import argparse
import collections
import concurrent.futures
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

TEAMS = ("ChaGuan", "DaFangKuai")


def other(team):
    return TEAMS[1] if team == TEAMS[0] else TEAMS[0]


def retag(aircraft, team):
    """The aircraft template flown for `team`: tag, identity, model colours and quarry swapped."""
    aircraft["tag"] = team
    for comp in aircraft.get("components", []):
        fields = comp.get("fields", {})
        if "team" in fields:
            fields["team"] = team
        if "primTargetTag" in fields:
            fields["primTargetTag"] = other(team)
    return aircraft


def to_air_only(aircraft):
    """Every secondary set of the aircraft becomes its to-air set, so both sides carry the same."""
    for comp in aircraft.get("components", []):
        f = comp.get("fields", {})
        if comp.get("type") == "bot_controls" and "customToAirWeapon" in f:
            for kind in ("ToGround", "UnGuided"):
                f["custom%sWeapon" % kind] = f["customToAirWeapon"]
                f["custom%sWeaponPylons" % kind] = f["customToAirWeaponPylons"]
                f["maxCustom%sWeapon" % kind] = f["maxCustomToAirWeapon"]
    return aircraft


def build_content(source, cha, dfk, air_only=False):
    root = tempfile.mkdtemp(prefix="afterburn-duels-")
    content = os.path.join(root, "content")
    shutil.copytree(source, content)
    aircraft_dir = os.path.join(content, "aircraft")
    picks = {}
    for team, name in (("ChaGuan", cha), ("DaFangKuai", dfk)):
        with open(os.path.join(aircraft_dir, name + ".json")) as f:
            plane = json.load(f)
        if air_only:
            to_air_only(plane)
        # The catalogue wants every rank up to its highest; with one aircraft a side, that is rank 1.
        ranked = False
        for comp in plane["components"]:
            if comp.get("type") == "boom_f" and comp["fields"].get("battleRank", 1) != 1:
                comp["fields"]["battleRank"] = 1
                ranked = True
        if plane["tag"] != team or air_only or ranked:
            mirror = name + "_" + team.lower() + ("_air" if air_only else "")
            plane["template"] = "aircraft/" + mirror
            with open(os.path.join(aircraft_dir, mirror + ".json"), "w") as f:
                json.dump(retag(plane, team), f)
            picks[team] = "aircraft/" + mirror
        else:
            picks[team] = "aircraft/" + name
    cat = os.path.join(content, "catalogue", "aircraft_list.json")
    with open(cat) as f:
        data = json.load(f)
    fields = data["components"][0]["fields"]
    # The player's lists keep their length (vehicle numbers depend on it) but hold only the pick.
    fields["cha_aircrafts"] = [picks["ChaGuan"]] * len(fields["cha_aircrafts"])
    fields["dfk_aircrafts"] = [picks["DaFangKuai"]] * len(fields["dfk_aircrafts"])
    fields["cha_aircrafts_bot"] = [picks["ChaGuan"]]
    fields["dfk_aircrafts_bot"] = [picks["DaFangKuai"]]
    with open(cat, "w") as f:
        json.dump(data, f)
    tablet = os.path.join(content, "catalogue", "vehicles.json")
    with open(tablet) as f:
        data = json.load(f)
    for key, team in (("chaguanAircrafts", "ChaGuan"), ("dafangkuaiAircrafts", "DaFangKuai")):
        data["fields"][key] = [picks[team]] * len(data["fields"][key])
    data["fields"]["chaguanAircraftsBot"] = [picks["ChaGuan"]]
    data["fields"]["dafangkuaiAircraftsBot"] = [picks["DaFangKuai"]]
    with open(tablet, "w") as f:
        json.dump(data, f)
    return root, content


def duel(sim, content, seed, seconds, extra):
    events = os.path.join(tempfile.gettempdir(), "afterburn-duel-events-%d-%d.jsonl" % (os.getpid(), seed))
    env = dict(os.environ, AFTERBURN_CONTENT_DIR=content)
    cmd = [sim, "battle", "--mode", "duel", "--player", "bot", "--team", "ChaGuan", "--lives", "1",
           "--seed", str(seed), "--seconds", str(seconds), "--json", "--events", events] + extra
    run = subprocess.run(cmd, env=env, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("seed %d: %s" % (seed, run.stderr[-2000:]))
    out = run.stdout
    report = json.loads(out)
    kills = []
    with open(events) as f:
        for line in f:
            e = json.loads(line)
            if e["event"] == "kill":
                kills.append((e["t"], e["team"], e["weapon"]))
            elif e["event"] == "death" and not e.get("killer"):
                kills.append((e["t"], None, "crash"))
    os.remove(events)
    return seed, report, kills


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("cha", help="aircraft id flown for ChaGuan (the bot in the player's seat)")
    p.add_argument("dfk", help="aircraft id flown for DaFangKuai")
    p.add_argument("--sim", default="build/bin/afterburn-sim")
    p.add_argument("--content", default="content")
    p.add_argument("--seeds", type=int, default=50)
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--seconds", type=float, default=300)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--verbose", action="store_true")
    p.add_argument("--air-only", action="store_true",
                   help="both aircraft carry their to-air secondary whatever set a pilot draws")
    p.add_argument("--prepared", action="store_true",
                   help="--content is already a duel copy (made by an earlier run's build_content): use it as it is")
    p.add_argument("extra", nargs="*", help="more afterburn-sim battle options (after --)")
    a = p.parse_args()
    if a.prepared:
        root, content = None, a.content
    else:
        root, content = build_content(a.content, a.cha, a.dfk, a.air_only)
    try:
        seeds = range(a.first_seed, a.first_seed + a.seeds)
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            results = sorted(pool.map(lambda s: duel(a.sim, content, s, a.seconds, a.extra), seeds))
    finally:
        if root:
            shutil.rmtree(root)
    wins = collections.Counter()
    how = collections.Counter()
    times = []
    for seed, report, kills in results:
        first = kills[0] if kills else None
        if first and first[0] <= a.seconds:
            times.append(first[0])
            wins[report["winner"] or "none"] += 1
            how[first[2]] += 1
        if a.verbose:
            print(seed, report["winner"], "%.1f" % report["end_time"], kills)
    n = len(results)
    print("%s v %s: %d seeds, a kill within %g s in %d (%.0f %%)" % (a.cha, a.dfk, n, a.seconds, len(times),
                                                                   100.0 * len(times) / n))
    for team in TEAMS:
        print("  %-10s wins %2d (%.0f %% of all duels)" % (team, wins[team], 100.0 * wins[team] / n))
    if times:
        print("  first kill at median %.0f s; by %s" % (statistics.median(times), dict(how)))


if __name__ == "__main__":
    sys.exit(main())
