"""The front end's part of the generated content: the splash and main-menu scenes and the
pictures and sounds only they use."""

import os

from . import mainmenu, menu_assets, splash


def scenes(bike_list):
    return [splash.build(bike_list), mainmenu.build(bike_list)]


def generate(out, bike_list, only=None):
    written = []
    if only in (None, "scenes"):
        for s in scenes(bike_list):
            rel = os.path.join("scenes", s.name + ".json")
            s.write(os.path.join(out, rel))
            written.append(rel)
    if only in (None, "assets"):
        written += menu_assets.generate(out)
    return written
