"""Rules about the courses' character, on their track items: no long stretch of plain flat
ground, and no two courses with the same sequence of feature kinds."""

# Items that make the ground or what lies on it something to ride: every ground piece but
# flat, and the props the bike meets. Markers (checkpoints, zones) and scenery are not.
GROUND_FEATURES = ("slope", "bumps", "kicker", "gap", "landing", "loop")
PROPS = ("bottles", "roller", "sweeper", "glider", "cones")
LONGEST_PLAIN_FLAT = 60.0


def feature_kind(item):
    """The kind of feature a track item is ("slope up", "kicker", "roller", ...), or None."""
    words = item.split()
    if not words:
        return None
    word = words[0]
    if word == "slope" and len(words) == 3:
        return "slope up" if float(words[2]) > 0 else "slope down"
    if word in GROUND_FEATURES or word in PROPS:
        return word
    return None


def feature_sequence(track):
    return tuple(k for k in (feature_kind(item) for item in track) if k)


def plain_flat_runs(track):
    """Each stretch of flat ground with nothing to ride on it, from the start line to the
    finish: (metres from the start line to where it begins, its length)."""
    runs, at, start, length = [], 0.0, 0.0, 0.0
    for item in track:
        words = item.split()
        if not words:
            continue
        if words[0] == "finish":
            break
        if words[0] == "flat":
            if length == 0.0:
                start = at
            length += float(words[1])
            at += float(words[1])
            continue
        if feature_kind(item):
            if length:
                runs.append((start, length))
            length = 0.0
            if words[0] in ("slope", "bumps", "kicker", "gap", "landing"):
                at += float(words[1])
    if length:
        runs.append((start, length))
    return runs


def check_flat_runs(name, track):
    return ["%s: %.0f m of plain flat ground from %.0f m on, more than %.0f" % (name, length, start, LONGEST_PLAIN_FLAT)
            for start, length in plain_flat_runs(track) if length > LONGEST_PLAIN_FLAT + 1e-6]


def check_course_set(courses):
    """Problems with the twenty courses together: a course with a long plain flat stretch, or
    two courses whose features come in the same kinds in the same order."""
    problems = []
    for c in courses:
        problems += check_flat_runs("level %d" % c["level"], c["track"])
    seen = {}
    for c in courses:
        seq = feature_sequence(c["track"])
        if seq in seen:
            problems.append("level %d has the same sequence of features as level %d" % (c["level"], seen[seq]))
        else:
            seen[seq] = c["level"]
    return problems
