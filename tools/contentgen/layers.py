"""Collision layers of the gameplay scenes (bit n of a mask is layer n).

Every mask keeps layer 0, the layer of plain fixed things. The ground of a course alternates
between GROUND_A and GROUND_B at each loop top (see profile.py).
"""

PLAIN = 0
GROUND_A = 1
GROUND_B = 2
PLAYER = 3
OPPONENT = 4
PROP = 5
INTRO = 6
INTRO_MARK = 7
ZONE = 8
CONE = 9
SHELF = 10  # what knocked-over props stand on and fall into, and nothing else


def bits(*layers):
    m = 0
    for layer in layers:
        m |= 1 << layer
    return m


def ground_layer(section):
    return GROUND_A if section % 2 == 0 else GROUND_B


# What a rider's colliders meet while on a section of the course.
def rider_mask(section):
    return bits(PLAIN, ground_layer(section), PROP, ZONE)


ZONE_MASK = bits(PLAIN, PLAYER)
PROP_MASK = bits(PLAIN, GROUND_A, GROUND_B, PLAYER, PROP)
# Props the bike knocks over stand on a shelf of their own, not on the ground: one pushed off
# its shelf falls away below the course instead of being shoved along ahead of the bike.
LOOSE_PROP_MASK = bits(PLAIN, PLAYER, PROP, SHELF)
SHELF_MASK = bits(PLAIN, PROP)
OPPONENT_MASK = bits(PLAIN, CONE)
CONE_MASK = bits(PLAIN, OPPONENT)
INTRO_MASK = bits(PLAIN, INTRO_MARK)
INTRO_MARK_MASK = bits(PLAIN, INTRO)
