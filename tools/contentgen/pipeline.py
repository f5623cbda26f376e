"""Everything the generator writes, as one pipeline: each step lists its outputs, each output
names the inputs it is made of, and an output whose inputs (and the generator's code) are
unchanged since a run before comes from the cache instead of being made again.

A step is a function of the sources (sources.Sources) returning Output values; adding one is
adding it to STEPS. Pictures and sounds are made side by side in worker processes; the bytes
do not depend on the order of the work."""

import multiprocessing
import os
from collections import namedtuple

from . import assets, gameplay_controller, gameplay_rider, mainmenu, splash, synth
from .cache import Cache
from .sources import Sources

# rel: the path below the output folder; inputs: what the output is made of, beyond the
# generator's code (bytes or text), for its cache key; make: a function returning its bytes,
# run in this process; asset: instead of make, ("picture" | "sound", name) for a worker.
Output = namedtuple("Output", "rel inputs make asset", defaults=(None, None))


def _scene_bytes(scene):
    return scene.text().encode("utf-8")


def scene_outputs(src):
    gameplay = (src.text_of("courses", "courses.json"), src.text_of("bikes", "bikes.json"), src.text_of("tables.json"))
    front = (src.text_of("bikes", "bikes.json"),)
    return [
        Output("scenes/GamePlay.json", gameplay,
               lambda: _scene_bytes(gameplay_controller.build(src.courses, src.bikes, src.tables))),
        Output("scenes/GamePlayRider.json", gameplay, lambda: _scene_bytes(gameplay_rider.build(src.courses, src.bikes))),
        Output("scenes/Splash.json", front, lambda: _scene_bytes(splash.build(src.bikes))),
        Output("scenes/MainMenu.json", front, lambda: _scene_bytes(mainmenu.build(src.bikes))),
    ]


def picture_outputs(src):
    del src
    return [Output("pictures/%s.png" % name, (), asset=("picture", name)) for name in assets.SPRITES]


def sound_outputs(src):
    del src
    return [Output("sounds/%s.wav" % name, (), asset=("sound", name)) for name in assets.CLIPS]


STEPS = [("scenes", scene_outputs), ("pictures", picture_outputs), ("sounds", sound_outputs)]
ONLY = {"scenes": {"scenes"}, "assets": {"pictures", "sounds"}}


def make_asset(asset):
    kind, name = asset
    if kind == "picture":
        return assets.picture_makers()[name]().png()
    return synth.wav(assets.sound_makers()[name]())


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
    wanted = ONLY.get(only, {name for name, _step in STEPS})
    outputs = [o for name, step in STEPS if name in wanted for o in step(src)]

    made, here, for_workers = {}, [], []
    for o in outputs:
        key = cache.key(o.rel, *o.inputs) if cache else None
        data = cache.get(key) if cache else None
        if data is not None:
            made[o.rel] = data
        else:
            (for_workers if o.asset else here).append((o, key))
    pool = multiprocessing.Pool(min(8, os.cpu_count() or 1)) if for_workers else None
    if pool:
        pending = pool.map_async(make_asset, [o.asset for o, _key in for_workers], chunksize=1)
    # Scenes are made here while the workers draw.
    results = [(o, key, o.make()) for o, key in here]
    if pool:
        results += [(o, key, data) for (o, key), data in zip(for_workers, pending.get())]
        pool.close()
        pool.join()
    for o, key, data in results:
        made[o.rel] = data
        if cache:
            cache.put(key, data)
    for o in outputs:
        _write_if_changed(os.path.join(out, o.rel), made[o.rel])
    if report is not None:
        report.append("%d outputs: %d made, %d from the cache" % (len(outputs), len(results), len(outputs) - len(results)))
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
