"""Everything the generator writes, from the sources in the content folder."""

import multiprocessing
import os
import sys

from . import assets, bikes, gameplay_common, gameplay_controller, gameplay_rider, medals, menus, pictures, sounds


def _picture(name):
    return name, pictures.pictures()[name]().png()


def _sound(name):
    return name, sounds.wav(sounds.sounds()[name]())


def _write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)

def generate(content, out, only=None):
    written = []
    if only in (None, "scenes"):
        courses = gameplay_common.load_courses(os.path.join(content, "courses", "courses.json"))
        bike_list = bikes.load(os.path.join(content, "bikes", "bikes.json"))
        medal_times = medals.flat_times(content, courses)
        for _level, problem in medals.stale(content, courses):
            print("generate-content: warning: medal times: %s; run tools/measure-medal-times" % problem, file=sys.stderr)
        scenes = [gameplay_controller.build(courses, bike_list, medal_times),
                  gameplay_rider.build(courses, bike_list, medal_times)]
        for s in scenes:
            rel = os.path.join("scenes", s.name + ".json")
            s.write(os.path.join(out, rel))
            written.append(rel)
    if only in (None, "assets"):
        # Pictures take a while in pure Python: draw them side by side. The bytes do not
        # depend on the order of the work.
        with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
            made = pool.map(_picture, sorted(assets.SPRITES)) + pool.map(_sound, sorted(assets.CLIPS))
        for name, data in made[:len(assets.SPRITES)]:
            rel = os.path.join("pictures", name + ".png")
            _write(os.path.join(out, rel), data)
            written.append(rel)
        for name, data in made[len(assets.SPRITES):]:
            rel = os.path.join("sounds", name + ".wav")
            _write(os.path.join(out, rel), data)
            written.append(rel)
    written += menus.generate(out, bikes.load(os.path.join(content, "bikes", "bikes.json")), only=only)
    return written
