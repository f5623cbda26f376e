"""The generator's inputs from the content folder: the courses (parsed and checked), the bikes,
the shared tables and the measured medal times. A course's checks are the slow part of reading them; their findings are
kept in the cache by the course's own text, so an edit of one course checks that course only."""

import json
import os

from . import bikes, medals, tables
from .course_rules import check_course_set
from .profile import check_jumps, check_limits, parse_track

LEVELS = 20


class Sources:
    def __init__(self, content, cache=None):
        self.content = content
        self.cache = cache
        self.bikes = bikes.load(self.path("bikes", "bikes.json"))
        self.courses = load_courses(self.path("courses", "courses.json"), cache)
        self.tables = tables.load(self.path("tables.json"), LEVELS, len(self.bikes))
        self.medal_times = medals.flat_times(content, self.courses)
        # (level, why) for each level whose kept times no longer match its course: a warning,
        # since the times are measured by riding the game (tools/measure-medal-times).
        self.stale_medal_times = medals.stale(content, self.courses)

    def path(self, *parts):
        return os.path.join(self.content, *parts)

    def text_of(self, *parts):
        """The bytes of a source file, for the cache keys of what is made from it (empty when
        there is none)."""
        try:
            with open(self.path(*parts), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return b""


def load_courses(path, cache=None):
    """The twenty courses with their profiles; ValueError naming every problem found."""
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    courses = doc["courses"]
    limits = doc["limits"]
    if len(courses) != LEVELS:
        raise ValueError("%s: twenty courses are needed, not %d" % (path, len(courses)))
    problems = []
    for i, c in enumerate(courses):
        if c.get("level") != i + 1:
            raise ValueError("%s: course %d says it is level %r" % (path, i + 1, c.get("level")))
        c["profile"] = parse_track("level %d" % (i + 1), c["track"])
        c["limits"] = limits
        problems += course_problems(c["profile"], c["track"], limits, cache)
    problems += check_course_set(courses)
    if problems:
        raise ValueError("%s: %s" % (path, "; ".join(problems)))
    return courses


def course_problems(profile, track, limits, cache):
    """The jump and limit checks of one course, from the cache when this track was checked
    before by this generator."""
    def check():
        return check_jumps(profile) + check_limits(profile, limits)
    if cache is None:
        return check()
    name = "course-checks/" + profile.name.replace(" ", "-")
    key = cache.key(json.dumps([track, limits], sort_keys=True))
    kept = cache.get(name, key)
    if kept is not None:
        return json.loads(kept.decode("utf-8"))
    found = check()
    cache.put(name, key, json.dumps(found).encode("utf-8"))
    return found
