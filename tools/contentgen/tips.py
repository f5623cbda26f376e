"""The loading screen's riding tips: what keeps a rider up on these bikes, each one a rule the
human-like rider rides by (docs/riders.md), so bench/difficulty shows it helps."""

TIPS = [
    # Rules 6 and 7: match the landing slope in the air.
    "In the air, match the slope ahead: land on both wheels.",
    # The bikes keep their attitude in the air unless the rider leans (airSpinDamping).
    "Lean in short taps: in the air the bike holds the angle you leave it at.",
    # Rule 2: a wheelie is let off and leaned down.
    "Front wheel climbing? Ease off the throttle and lean forward.",
    # Rule 1 over crests and bumps (the wheelie limit and the suspension take them).
    "Keep the throttle on over crests and bumps: the bike stays on its wheels.",
    # Rule 4: boost only on clear, level ground.
    "Boost on clear straights, not into a jump or a loop.",
    # Rule 8: the way back.
    "Stuck or upside down? R (Y on a pad) takes you back to the last checkpoint, as a fall.",
]
