"""The generator writes the committed content byte for byte, and what it takes from its
cache is what it would make afresh."""

import filecmp
import os
import shutil
import tempfile
import unittest

from contentgen import pipeline

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")


class Generation(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="contentgen-test-")

    def tearDown(self):
        shutil.rmtree(self.work)

    def folder(self, name):
        return os.path.join(self.work, name)

    def assertSameFiles(self, written, a, b):
        _same, differ, missing = filecmp.cmpfiles(a, b, written, shallow=False)
        self.assertEqual(differ + missing, [], "differ between %s and %s" % (a, b))

    def test_a_fresh_run_writes_the_committed_files(self):
        written = pipeline.generate(CONTENT, self.folder("fresh"))
        self.assertIn("scenes/GamePlay.json", written)
        self.assertSameFiles(written, self.folder("fresh"), CONTENT)

    def test_a_run_from_the_cache_writes_what_a_fresh_run_does(self):
        cache = self.folder("cache")
        first = pipeline.generate(CONTENT, self.folder("first"), only="scenes", cache_folder=cache)
        report = []
        again = pipeline.generate(CONTENT, self.folder("again"), only="scenes", cache_folder=cache, report=report)
        self.assertEqual(first, again)
        self.assertEqual(report, ["%d outputs: 0 made, %d from the cache" % (len(again), len(again))])
        self.assertSameFiles(again, self.folder("first"), self.folder("again"))
        self.assertSameFiles(again, self.folder("again"), CONTENT)

    def test_a_cache_that_cannot_be_written_only_makes_the_run_slower(self):
        blocked = self.folder("a-file")
        with open(blocked, "w") as f:
            f.write("not a folder")
        written = pipeline.generate(CONTENT, self.folder("out"), only="scenes", cache_folder=os.path.join(blocked, "cache"))
        self.assertSameFiles(written, self.folder("out"), CONTENT)

    def test_an_edited_course_makes_its_scenes_again(self):
        cache = self.folder("cache")
        pipeline.generate(CONTENT, self.folder("before"), only="scenes", cache_folder=cache)
        edited = self.folder("content")
        shutil.copytree(CONTENT, edited, ignore=shutil.ignore_patterns("pictures", "sounds"))
        path = os.path.join(edited, "courses", "courses.json")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace('"name": "First Gear"', '"name": "First Gear Again"', 1))
        report = []
        written = pipeline.generate(edited, self.folder("after"), only="scenes", cache_folder=cache, report=report)
        self.assertEqual(report, ["4 outputs: 2 made, 2 from the cache"])
        # A course's name is not in the scenes: made again, from the other courses' kept
        # objects and that course built afresh, they are the same.
        self.assertSameFiles(written, self.folder("after"), CONTENT)
        # The new entry took the place of the one before.
        self.assertEqual(len(os.listdir(os.path.join(cache, "scenes", "GamePlay.json"))), 1)


if __name__ == "__main__":
    unittest.main()
