"""Medal times: the slowest finish that still wins silver, gold and platinum on each level,
worked out from the measured rides in content/courses/medal_times.json (tools/measure-medal-times
writes it). Each level's measurement carries a hash of what its times depend on (its track and
the bikes), so a course or bike edit shows the kept times as stale (`stale()`, the MedalTimes
test) until they are measured again.

    platinum  the best measured time of all (the riding bot on three bikes, the human-like rider
              on the first and the fastest bike): hard but reachable, on a fast bike and a clean ride
    gold      the human-like rider's best time on the first bike
    silver    its median time on the first bike, plus 10 %: a steady ride earns it

each at least 3 % above the one below it.

A level without a measurement gets no times: every finish there is bronze."""

import hashlib
import json
import math
import os
import statistics

MEASURED = os.path.join("courses", "medal_times.json")
PLATINUM_SLACK = 1.0
SILVER_SLACK = 1.10
# Kept apart however close the riders' times come: platinum, gold and silver each want more.
MIN_STEP = 1.03


def course_hash(course, bikes_doc):
    """What a level's times depend on: its track and every bike's figures."""
    key = json.dumps({"track": course["track"], "bikes": bikes_doc["bikes"]}, sort_keys=True, separators=(",", ":"))
    return hashlib.sha1(key.encode("utf-8")).hexdigest()[:16]


def load_measured(content):
    path = os.path.join(content, MEASURED)
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    return {m["level"]: m for m in doc["levels"]}


def load_bikes_doc(content):
    with open(os.path.join(content, "bikes", "bikes.json"), encoding="utf-8") as f:
        return json.load(f)


def _up(seconds):
    """To the tenth above: the measured ride itself wins the medal made from it (the rides
    report their times to the tenth, so a time may be up to 0.05 s longer than it says)."""
    return math.ceil(round((seconds + 0.05) * 10, 6)) / 10


def thresholds(measurement):
    """(silver, gold, platinum) seconds for one level's measurement, or None."""
    bot = [t for t in measurement.get("bot", []) + measurement.get("fast", []) if t]
    human = [t for t in measurement.get("human", []) if t]
    if not bot:
        return None
    platinum = _up(min(bot + human) * PLATINUM_SLACK)
    gold = _up(max(min(human) if human else 0, platinum * MIN_STEP))
    silver = _up(max(statistics.median(human) * SILVER_SLACK if human else 0, gold * MIN_STEP))
    return silver, gold, platinum


def flat_times(content, courses):
    """silver, gold, platinum per level, level 1 first; zeros where a level has no times."""
    measured = load_measured(content)
    out = []
    for c in courses:
        m = measured.get(c["level"])
        t = thresholds(m) if m else None
        out += list(t) if t else [0, 0, 0]
    return out


def stale(content, courses):
    """The levels whose kept times do not match their course data: (level, why) pairs."""
    measured = load_measured(content)
    bikes_doc = load_bikes_doc(content)
    problems = []
    for c in courses:
        m = measured.get(c["level"])
        if not m:
            problems.append((c["level"], "level %d has no measured times" % c["level"]))
        elif m.get("course") != course_hash(c, bikes_doc):
            problems.append((c["level"], "level %d changed since its times were measured" % c["level"]))
    return problems
