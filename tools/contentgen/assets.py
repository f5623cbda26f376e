"""Every picture and sound the generator makes (content/pictures/NAME.png,
content/sounds/NAME.wav), by name, with the function that makes it: the gameplay scenes' in
pictures.py and sounds.py, the front end's own in menu_pictures.py and menu_sounds.py. Scenes
name them through sprite() and clip(), which refuse a name nothing makes."""

from . import menu_pictures, menu_sounds, pictures, sounds

STICKERS = ["stickers/flame", "stickers/bolt", "stickers/star", "stickers/checker", "stickers/heart",
            "stickers/crown", "stickers/seven", "stickers/wing"]
STUNTS = ["stunts/backflip", "stunts/superman", "stunts/nohands", "stunts/wheelie"]
DIGITS = ["digits/3", "digits/2", "digits/1"]
COUNT_CLIPS = ["sfx/count_3", "sfx/count_2", "sfx/count_1"]


def picture_makers():
    """Every picture by name, as a function making its canvas."""
    made = dict(pictures.pictures())
    made.update(menu_pictures.PICTURES)
    return made


def sound_makers():
    """Every sound by name, as a function making its samples."""
    made = dict(sounds.sounds())
    made.update(menu_sounds.SOUNDS)
    return made


SPRITES = sorted(picture_makers())
CLIPS = sorted(sound_makers())


def sprite(name):
    if name not in SPRITES:
        raise KeyError("no picture named %r is made (tools/contentgen/assets.py)" % name)
    return name


def clip(name):
    if name not in CLIPS:
        raise KeyError("no sound named %r is made (tools/contentgen/assets.py)" % name)
    return name
