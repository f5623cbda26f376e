"""The names of the front end's own pictures and sounds (content/pictures/NAME.png,
content/sounds/NAME.wav) and their writer. The pictures and sounds the menus share with the
gameplay scenes are named in assets.py."""

import os

from . import menu_pictures, menu_sounds

SPRITES = sorted(menu_pictures.PICTURES)
CLIPS = sorted(menu_sounds.SOUNDS)


def generate(out):
    """Writes every front-end picture and sound below `out`; returns their paths relative to it."""
    written = []
    for name in SPRITES:
        rel = os.path.join("pictures", name + ".png")
        menu_pictures.PICTURES[name]().write(os.path.join(out, rel))
        written.append(rel)
    for name in CLIPS:
        rel = os.path.join("sounds", name + ".wav")
        menu_sounds.write_wav(os.path.join(out, rel), menu_sounds.SOUNDS[name]())
        written.append(rel)
    return written
