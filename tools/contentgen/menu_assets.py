"""The names of the front end's own pictures and sounds (content/pictures/NAME.png,
content/sounds/NAME.wav) and their writer. The pictures and sounds the menus share with the
gameplay scenes are named in assets.py."""

import multiprocessing
import os

from . import menu_pictures, menu_sounds

SPRITES = sorted(menu_pictures.PICTURES)
CLIPS = sorted(menu_sounds.SOUNDS)


def _picture(name):
    return menu_pictures.PICTURES[name]().png()


def _sound(name):
    return menu_sounds.wav(menu_sounds.SOUNDS[name]())


def _write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def generate(out):
    """Writes every front-end picture and sound below `out`; returns their paths relative to it.
    The work is shared out over processes; the bytes do not depend on its order."""
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        pictures = pool.map(_picture, SPRITES)
        sounds = pool.map(_sound, CLIPS)
    written = []
    for folder, ext, names, made in (("pictures", ".png", SPRITES, pictures), ("sounds", ".wav", CLIPS, sounds)):
        for name, data in zip(names, made):
            rel = os.path.join(folder, name + ext)
            _write(os.path.join(out, rel), data)
            written.append(rel)
    return written
