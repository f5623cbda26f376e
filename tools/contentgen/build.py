"""Everything the generator writes, from the sources in the content folder."""

import os

from . import bikes, gameplay_common, gameplay_controller

def generate(content, out, only=None):
    written = []
    if only in (None, "scenes"):
        courses = gameplay_common.load_courses(os.path.join(content, "courses", "courses.json"))
        bike_list = bikes.load(os.path.join(content, "bikes", "bikes.json"))
        scenes = [gameplay_controller.build(courses, bike_list)]
        for s in scenes:
            rel = os.path.join("scenes", s.name + ".json")
            s.write(os.path.join(out, rel))
            written.append(rel)
    return written
