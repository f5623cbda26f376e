"""The rules about the courses' character and the shared tables' checks."""

import json
import os
import tempfile
import unittest

from contentgen import course_rules, tables


class PlainFlatRuns(unittest.TestCase):
    def test_flat_stretches_add_up_until_something_to_ride(self):
        track = ["flat 40", "checkpoint", "zone Jump", "flat 30", "trees 4", "flat 10", "bumps 24 2 0.4", "flat 20",
                 "roller", "flat 50", "finish", "flat 500"]
        self.assertEqual(course_rules.plain_flat_runs(track), [(0.0, 80.0), (104.0, 20.0), (124.0, 50.0)])

    def test_a_stretch_longer_than_the_rule_is_named_with_where_it_starts(self):
        found = course_rules.check_flat_runs("level 3", ["flat 30", "kicker 12 1", "flat 61", "landing 14 1", "finish"])
        self.assertEqual(found, ["level 3: 61 m of plain flat ground from 42 m on, more than 60"])


class FeatureSequences(unittest.TestCase):
    def course(self, level, track):
        return {"level": level, "track": track}

    def test_kinds_follow_the_track_and_slopes_say_their_way(self):
        seq = course_rules.feature_sequence(["flat 10", "slope 30 2", "checkpoint", "slope 30 -2", "kicker 12 1", "gap 8",
                                             "landing 18 1", "bottles 5", "windmill", "finish"])
        self.assertEqual(seq, ("slope up", "slope down", "kicker", "gap", "landing", "bottles"))

    def test_two_courses_with_the_same_kinds_in_the_same_order_are_named(self):
        a = ["flat 20", "bumps 24 2 0.4", "flat 20", "kicker 12 1", "flat 10", "landing 14 1", "finish"]
        b = ["flat 30", "bumps 36 3 0.5", "flat 40", "kicker 12 2", "flat 12", "landing 14 2", "finish"]
        c = ["flat 30", "kicker 12 2", "flat 12", "landing 14 2", "flat 40", "bumps 36 3 0.5", "finish"]
        found = course_rules.check_course_set([self.course(1, a), self.course(2, b), self.course(3, c)])
        self.assertEqual(found, ["level 2 has the same sequence of features as level 1"])


class SharedTables(unittest.TestCase):
    GOOD = {"dancers": ["PlayerP1", "PlayerP2", "PlayerP3", "PlayerP4", "PlayerP5", "PlayerP6", "PlayerP1"],
            "rewards": [[100, 50], [120, 60]]}

    def load(self, **change):
        doc = dict(self.GOOD, **change)
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump(doc, f)
        try:
            return tables.load(f.name, levels=2, bikes=7)
        finally:
            os.unlink(f.name)

    def test_good_tables_give_each_dancer_its_first_bike(self):
        self.assertEqual(tables.first_bike_of(self.load())["PlayerP1"], 0)

    def test_tables_that_do_not_fit_the_content_are_refused(self):
        for change, said in [
            (dict(dancers=["PlayerP1"]), "names a dancer for each of the 7 bikes"),
            (dict(dancers=["PlayerP1", "PlayerP2", "PlayerP3", "PlayerP4", "PlayerP5", "PlayerP6", "Nobody"]), "'Nobody'"),
            (dict(dancers=["PlayerP1"] * 2 + ["PlayerP2", "PlayerP3", "PlayerP4", "PlayerP5", "PlayerP5"]),
             "no bike has the dancer PlayerP6"),
            (dict(rewards=[[100, 50]]), "each of the 2 levels"),
            (dict(rewards=[[100, 50], [120]]), "the rewards of level 2 are [120]"),
            (dict(rewards=[[100, 50], [120, -1]]), "the rewards of level 2 are [120, -1]"),
        ]:
            with self.subTest(change=change):
                with self.assertRaises(ValueError) as caught:
                    self.load(**change)
                self.assertIn(said, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
