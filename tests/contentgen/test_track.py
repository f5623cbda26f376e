"""The track language: what parse_track refuses, and the jump check."""

import unittest

from contentgen.profile import check_jumps, parse_track


class ParseTrackRefuses(unittest.TestCase):
    CASES = [
        (["flat 40", "wobble 3", "finish"], "unknown track item 'wobble 3'"),
        (["flat 40 2", "finish"], "'flat' takes 1 number"),
        (["gap", "finish"], "'gap' takes 1 or 2 numbers"),
        (["flat ten", "finish"], "bad track item 'flat ten'"),
        (["bottles many", "finish"], "bad track item 'bottles many'"),
        (["zone", "finish"], "zone takes a tag"),
        (["flat 40", "flat -5", "finish"], "ground goes backwards at z=35.0"),
        (["flat 40"], "the track has no finish"),
    ]

    def test_each_bad_track_is_refused_with_what_is_wrong(self):
        for items, said in self.CASES:
            with self.subTest(items=items):
                with self.assertRaises(ValueError) as caught:
                    parse_track("test course", items)
                self.assertIn("test course: " + said, str(caught.exception))

    def test_a_good_track_gives_its_ground_and_markers(self):
        p = parse_track("ok", ["flat 40", "checkpoint", "flat 60", "kicker 12 1.2", "gap 8", "landing 18 1.5", "flat 20",
                               "finish"])
        self.assertEqual(len(p.runs), 2)
        self.assertEqual(len(p.pits), 1)
        self.assertEqual(p.checkpoints[0][0], 40.0)
        self.assertAlmostEqual(p.finish[0], 40 + 60 + 12 + 8 + 18 + 20, places=3)


class JumpCheck(unittest.TestCase):
    RUN_UP = ["flat 40", "checkpoint", "flat 60"]

    def problems(self, jump):
        return check_jumps(parse_track("jump", self.RUN_UP + jump + ["flat 60", "finish"]))

    def test_a_gap_every_bike_clears_passes(self):
        self.assertEqual(self.problems(["kicker 12 1.5", "gap 8", "landing 18 1.5"]), [])

    def test_a_gap_too_wide_for_the_slowest_bike_is_named(self):
        found = self.problems(["kicker 12 1.0", "gap 30", "landing 18 1.0"])
        self.assertTrue(any("too wide for a slow bike" in p for p in found), found)

    def test_a_fast_bike_coming_down_on_a_loop_is_named(self):
        found = self.problems(["kicker 12 1.5", "gap 8", "flat 4", "loop 6"])
        self.assertTrue(any("comes down on the loop" in p for p in found), found)


if __name__ == "__main__":
    unittest.main()
