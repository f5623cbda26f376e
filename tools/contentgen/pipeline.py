"""Everything the generator writes, as one pipeline: each step lists its outputs, each output
names the inputs it is made of, and an output whose inputs (and the generator's code) are
unchanged since a run before comes from the cache instead of being made again.

A step is a function of the sources (sources.Sources) returning Output values; adding one is
adding it to STEPS (and its maker to MAKERS). Outputs are made side by side in worker
processes; the bytes do not depend on the order of the work."""

import multiprocessing
import os
import sys
from collections import namedtuple

from . import assets, gameplay_controller, gameplay_rider, mainmenu, medals, splash, synth
from .cache import Cache
from .sources import Sources

# rel: the path below the output folder; inputs: what the output is made of, beyond the
# generator's code (bytes or text), for its cache key; make: (kind, name), the maker of MAKERS
# and its argument.
Output = namedtuple("Output", "rel inputs make")

# The scenes by name, each made from the sources.
SCENES = {
    "GamePlay": lambda src: gameplay_controller.build(src.courses, src.bikes, src.tables, src.medal_times, src.cache),
    "GamePlayRider": lambda src: gameplay_rider.build(src.courses, src.bikes, src.medal_times, src.cache),
    "Splash": lambda src: splash.build(src.bikes),
    "MainMenu": lambda src: mainmenu.build(src.bikes),
}


def scene_outputs(src):
    gameplay = (src.text_of("courses", "courses.json"), src.text_of("bikes", "bikes.json"), src.text_of("tables.json"),
                src.text_of(*medals.MEASURED.split("/")))
    front = (src.text_of("bikes", "bikes.json"),)
    return [Output("scenes/%s.json" % name, gameplay if name.startswith("GamePlay") else front, ("scene", name))
            for name in SCENES]


def picture_outputs(src):
    del src
    return [Output("pictures/%s.png" % name, (), ("picture", name)) for name in assets.SPRITES]


def sound_outputs(src):
    del src
    return [Output("sounds/%s.wav" % name, (), ("sound", name)) for name in assets.CLIPS]


STEPS = [("scenes", scene_outputs), ("pictures", picture_outputs), ("sounds", sound_outputs)]
ONLY = {"scenes": {"scenes"}, "assets": {"pictures", "sounds"}}

MAKERS = {
    "scene": lambda src, name: SCENES[name](src).text().encode("utf-8"),
    "picture": lambda src, name: assets.picture_makers()[name]().png(),
    "sound": lambda src, name: synth.wav(assets.sound_makers()[name]()),
}

# The sources of the run, for the worker processes: they are forked from the process that
# read them, so each has them without reading them again.
_SOURCES = None


def _make(make):
    kind, name = make
    return MAKERS[kind](_SOURCES, name)


def default_cache_folder():
    return os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "build",
                        "contentgen-cache")


def generate(content, out, only=None, cache_folder=None, report=None):
    """Writes every output of the steps (those `only` names) below `out`; returns their paths
    relative to it. A file already holding the bytes is left alone, so that what is built
    from it is not built again. With `cache_folder`, outputs come from and go to the cache;
    `report`, a list, gets a line saying how many were made."""
    cache = Cache(cache_folder) if cache_folder else None
    src = Sources(content, cache)
    for _level, problem in src.stale_medal_times:
        print("generate-content: warning: medal times: %s; run tools/measure-medal-times" % problem, file=sys.stderr)
    wanted = ONLY.get(only, {name for name, _step in STEPS})
    outputs = [o for name, step in STEPS if name in wanted for o in step(src)]

    made, todo = {}, []
    for o in outputs:
        key = cache.key(o.rel, *o.inputs) if cache else None
        data = cache.get(o.rel, key) if cache else None
        if data is None:
            todo.append((o, key))
        else:
            made[o.rel] = data
    if todo:
        global _SOURCES
        _SOURCES = src
        # The slowest outputs first, so that no worker starts a long one last.
        todo.sort(key=lambda ok: ok[0].make[0] != "scene")
        with multiprocessing.get_context("fork").Pool(min(8, os.cpu_count() or 1, len(todo))) as pool:
            for (o, key), data in zip(todo, pool.map(_make, [o.make for o, _key in todo], chunksize=1)):
                made[o.rel] = data
                if cache:
                    cache.put(o.rel, key, data)
    for o in outputs:
        _write_if_changed(os.path.join(out, o.rel), made[o.rel])
    if report is not None:
        report.append("%d outputs: %d made, %d from the cache" % (len(outputs), len(todo), len(outputs) - len(todo)))
    return [o.rel for o in outputs]


def _write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
