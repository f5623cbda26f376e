"""The names of the pictures and sounds the gameplay scenes use (content/pictures/NAME.png,
content/sounds/NAME.wav). pictures.py and sounds.py make each of them from code."""

STICKERS = ["stickers/flame", "stickers/bolt", "stickers/star", "stickers/checker", "stickers/heart",
            "stickers/crown", "stickers/seven", "stickers/wing"]
STUNTS = ["stunts/backflip", "stunts/superman", "stunts/nohands", "stunts/wheelie"]
DIGITS = ["digits/3", "digits/2", "digits/1"]
COUNT_CLIPS = ["sfx/count_3", "sfx/count_2", "sfx/count_1"]

UI = ["ui/panel", "ui/button", "ui/round", "ui/coin", "ui/star", "ui/star_empty", "ui/icon_pause", "ui/icon_play",
      "ui/icon_restart", "ui/icon_home", "ui/icon_next", "ui/icon_sound", "ui/icon_sound_off", "ui/icon_music",
      "ui/icon_music_off", "ui/icon_video", "ui/icon_close", "ui/icon_garage", "ui/icon_reset", "ui/icon_boost",
      "ui/icon_blur", "ui/icon_settings", "ui/light_red", "ui/light_green", "ui/bar_back", "ui/bar_fill", "ui/lock",
      "ui/speedlines", "ui/flash", "ui/sparkle", "ui/clock", "ui/trophy", "ui/checkpoint", "ui/rate_stars", "ui/black",
      "ui/outline_round", "ui/outline_button"]

SPRITES = STICKERS + STUNTS + DIGITS + UI

CLIPS = ["sfx/click", "sfx/whoosh", "sfx/unlock", "sfx/checkpoint", "sfx/alarm", "sfx/bottle_hit", "sfx/engine", "sfx/crowd",
         "jingles/level_complete", "jingles/level_fail", "music/ride"] + COUNT_CLIPS


def sprite(name):
    if name not in SPRITES:
        raise KeyError("no picture named %r is made (tools/contentgen/assets.py)" % name)
    return name


def clip(name):
    if name not in CLIPS:
        raise KeyError("no sound named %r is made (tools/contentgen/assets.py)" % name)
    return name
