"""The tables the game and the generator share (content/tables.json): the dancer of the finish
line for each bike and the rewards of each level. The game reads the dancers itself when it
starts; the generator checks the file and uses both."""

import json

DANCERS = ["PlayerP%d" % k for k in range(1, 7)]


def load(path, levels, bikes):
    """The tables, checked: a dancer for each of `bikes` bikes, each one of DANCERS and every
    dancer someone's; two whole rewards for each of `levels` levels."""
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    dancers = doc.get("dancers")
    if not isinstance(dancers, list) or len(dancers) != bikes:
        raise ValueError("%s: \"dancers\" names a dancer for each of the %d bikes" % (path, bikes))
    strangers = sorted(set(d for d in dancers if d not in DANCERS), key=str)
    if strangers:
        raise ValueError("%s: \"dancers\" names %s; the finish line's dancers are %s"
                         % (path, ", ".join(map(repr, strangers)), ", ".join(DANCERS)))
    idle = [d for d in DANCERS if d not in dancers]
    if idle:
        raise ValueError("%s: no bike has the dancer %s" % (path, ", ".join(idle)))
    rewards = doc.get("rewards")
    if not isinstance(rewards, list) or len(rewards) != levels:
        raise ValueError("%s: \"rewards\" gives the rewards of each of the %d levels" % (path, levels))
    for i, r in enumerate(rewards):
        if not (isinstance(r, list) and len(r) == 2 and all(isinstance(x, int) and x >= 0 for x in r)):
            raise ValueError("%s: the rewards of level %d are %r, not [level reward, time reward] in whole coins"
                             % (path, i + 1, r))
    return doc


def first_bike_of(tables):
    """For each dancer, the first bike whose dancer it is: the bike whose rider it is dressed as."""
    owners = {}
    for bike, dancer in enumerate(tables["dancers"]):
        owners.setdefault(dancer, bike)
    return owners
