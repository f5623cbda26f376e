"""What both gameplay scenes hold: the twenty courses, the start area with its sticker spots,
the sound registry and its sources, the ad and review services, cameras, the bikes' camera
rigs and the computer-driven riders' routes."""

import json
import random

from . import assets, layers
from . import sound_registry as registry
from .course import END_POINT, LANE_X, CourseBuilder, riding_line
from .polyline import simplify
from .profile import CHASSIS_HEIGHT
from .scene import Named, comp
from . import ui


def levels(scene, flow, courses, cache=None):
    """The twenty course roots, inactive, under one holder, each with its course's objects.
    Returns (roots, end points). A course's objects depend on that course alone: with a
    cache, their text is kept by the course's own description, and a course unchanged since a
    run before is written from it without being built again."""
    holder = scene.add("levels", name="Levels")
    roots, ends = [], []
    for i, c in enumerate(courses):
        root = scene.add("L%02d" % (i + 1), name="Level%d" % (i + 1), parent=holder, active=False,
                         components=[comp("DriftCheck", driftTrue=bool(c.get("drift", False)))])
        name = "course-objects/%s/%s" % (flow, root.id)
        key = cache.key(json.dumps([{k: v for k, v in c.items() if k != "profile"}, i], sort_keys=True)) if cache else None
        kept = cache.get(name, key) if cache else None
        if kept is not None:
            scene.add_text(kept.decode("utf-8"))
            end = Named(root.id + "." + END_POINT)
        else:
            start = len(scene.objects)
            b = CourseBuilder(scene, root, c["profile"], flow, i, c.get("theme", "meadow"), random.Random(1000 + i),
                              c["limits"])
            b.build()
            end = b.end
            if cache:
                cache.put(name, key, scene.text_since(start).encode("utf-8"))
        roots.append(root)
        ends.append(end)
    return roots, ends



def start_area(scene):
    """The start line every course shares: the gantry and the billboards with six sticker spots."""
    area = scene.add("startarea", name="StartArea")
    # The gantry stands on the far side and reaches over the lane.
    area.child("post", name="GantryPost", position=(-4.6, 0, 0.5), components=[
        comp("MeshDrawable", shape="Box", size=[0.6, 7, 0.6], center=[0, 3.5, 0], color="#3a3f4a")])
    area.child("beam", name="GantryBeam", position=(-1.6, 6.5, 0.5), components=[
        comp("MeshDrawable", shape="Box", size=[6.6, 1.2, 0.6], color="#e8452e")])
    spots = []
    board = area.child("boards", name="Billboards", position=(-9, 0, -72))
    for i in range(6):
        z = i * 7.5
        board.child("board%d" % i, name="Billboard", position=(0, 0, z), components=[
            comp("MeshDrawable", shape="Box", size=[0.3, 3.6, 6.4], center=[0, 3.4, 0], color="#f5f5f0"),
            comp("MeshDrawable", shape="Box", size=[0.2, 1.6, 0.2], center=[0, 0.8, -2.4], color="#555a62"),
            comp("MeshDrawable", shape="Box", size=[0.2, 1.6, 0.2], center=[0, 0.8, 2.4], color="#555a62")])
        spot = board.child("spot%d" % i, name="StickerSpot%d" % (i + 1), position=(0.2, 3.4, z),
                           rotation=(0, -90, 0), components=[
                               comp("SpriteDrawable", sprite=assets.STICKERS[i], size=[3.2, 3.2])])
        spots.append(spot)
    return area, spots


def sound_registry(scene, volume_music=0.5):
    """The gameplay sound registry and its sources, by field name."""
    specs = [
        ("levelComplete", "LevelCompleteSound", "jingles/level_complete", False, False, 1),
        ("levelFail", "LevelFailSound", "jingles/level_fail", False, False, 1),
        ("clickSound", "ClickSound", "sfx/click", False, False, 1),
        ("checkPointSound", "CheckPointSound", "sfx/checkpoint", False, False, 1),
        ("gamePlaySound", "GamePlayMusic", "music/ride", True, True, volume_music),
        ("alertAlarm", "AlertAlarm", "sfx/alarm", True, False, 0.8),
    ]
    return registry.build(scene, "sounds", "Sounds", "AudioManagerGP", specs, assets.clip)


def services(scene, parent_canvas):
    """The ad and review services the ride calls. Each removes itself when a copy that came
    from an earlier scene is already alive, so the scene also runs on its own."""
    black = parent_canvas.child("adsblack", name="AdsBlackImage", active=False, components=[
        ui.fill(), comp("Image", sprite=assets.sprite("ui/black"), color="#000000")])
    ui.text(black, "loading", "Loading...", name="LoadingText", size=(600, 80), font=40, color=ui.WHITE, bold=True)
    scene.add("banner", name="SideBannerAds", components=[
        comp("SideBannerAds", position="BOTTOMLEFTRECT", bannerType="Banner")])
    scene.add("adsoverlay", name="AdsBlackImageController", components=[comp("AdsBlackImage", blackimg=black)])
    scene.add("review", name="InAppReviewHandling", components=[comp("InAppReviewHandling")])


def camera(depth, fov=55, far=1200):
    return comp("ViewCamera", fieldOfView=fov, nearClip=0.3, farClip=far, depth=depth, background="#8fb8e8")


def follow(target, offset, look=(0, 0.8, 4), smoothing=5.0, look_at=True):
    return comp("FollowCamera", target=target, offset=list(offset), lookOffset=list(look), smoothing=smoothing,
                lookAtTarget=look_at)


# Camera depths: the deepest live camera is drawn.
DEPTH_FALLBACK = 0
DEPTH_INTRO = 1
DEPTH_LAST_COUNT = 2
DEPTH_RIDE = 3
DEPTH_STUNT = 4
DEPTH_COUNT = 5
DEPTH_FINISH = 6


def camera_rig(bike):
    """The four views of one bike, as its children: the side follow view, the orbit, the top
    view and the side orbit. Returns them by CamChange field name."""
    orig = bike.child("camorig", name="CamOrig", components=[
        follow(bike, (15, 3.2, 4), look=(0, 0.8, 4.5)), camera(DEPTH_RIDE)])
    orbit = bike.child("camround", name="CamRound", active=False, components=[
        follow(bike, (0, 0, 0), smoothing=0, look_at=False), comp("SI_Spinner", m_spin=[0, 70, 0])])
    orbit.child("lens", name="OrbitLens", position=(0, 2.8, -10), rotation=(12, 0, 0),
                components=[camera(DEPTH_STUNT)])
    top = bike.child("camtop", name="CamTop", active=False, components=[
        follow(bike, (7, 22, -3), look=(0, 0, 6), smoothing=4), camera(DEPTH_STUNT)])
    side = bike.child("camroundside", name="CamRoundSide", active=False, components=[
        follow(bike, (9, 2, -9), look=(0, 0.8, 2), smoothing=4), camera(DEPTH_STUNT)])
    return {"camOrig": orig, "camround": orbit, "camTop": top, "camroundside": side}


def ai_routes(profile):
    """The two computer-driven riders' routes as world points, each in its own lane: the same
    line in the course's plane, moved sideways."""
    if getattr(profile, "ai_line", None) is None:
        profile.ai_line = simplify(riding_line(profile))
    return [[[LANE_X[lane], y, z] for z, y in profile.ai_line] for lane in ("ai1", "ai2")]


def ai_start(lane):
    return (LANE_X[lane], CHASSIS_HEIGHT, -3.0 if lane == "ai1" else -6.0)


def opponent(scene, oid, name, bike, lane, speed, points=None, waypoints=None, active=True, parent=None,
             enabled=True):
    """A computer-driven rider: a kinematic body that sweeps along a route and knocks over the
    cones of its lane, tagged "Opponent"."""
    from .bikes import model
    fields = dict(speed=speed, loop=False, faceAlongPath=True, turnRate=6)
    if points is not None:
        fields["points"] = points
    if waypoints is not None:
        fields["waypoints"] = waypoints
    o = scene.add(oid, name=name, tag="Opponent", parent=parent, active=active, position=ai_start(lane),
                  components=[comp("PathFollower", enabled=enabled, **fields),
                              comp("PhysicsBody", kind="Kinematic", gravityScale=0),
                              comp("BoxShape", size=[0.4, 1.0, 1.6], layer=layers.OPPONENT, mask=layers.OPPONENT_MASK)])
    model(scene, oid + ".model", bike, parent=o, name="Model")
    return o


# --- what the keys press ------------------------------------------------------------------------


def restart_key(scene, press):
    """The restart key's button (Backspace, a pad's Back): no place on screen, live all through
    the level, so the window's keys press it from the ride, the pause and the result panels
    alike, and a recorded ride keeps the press like any other."""
    return scene.add("restartkey", name="RestartKey", components=[comp("Button", onPress=[press])])


def skip_button(parent, press):
    """The skip button of an intro, in the bottom right corner while `parent` (the intro) is
    shown: any key presses it, and so does a click anywhere that presses nothing else."""
    return ui.button(parent, "skip", "ANY KEY: SKIP", [press], name="SkipButton", anchor=ui.BOTTOM_RIGHT,
                     offset=(-24, 24), size=(300, 64), icon="ui/icon_next", color="#1d2b44cc", font=22, outline=ui.RIM)


def controls_button(panel, body, font=22, **place):
    """CONTROLS on a pause panel: the window's controls screen, over the paused ride."""
    panel.add(comp("ControlsScreenOpener"))
    return ui.button(body, "controls", "CONTROLS", [{"target": panel.ref("ControlsScreenOpener"), "op": "Open"}],
                     name="ControlsButton", icon="ui/icon_settings", font=font, color="#5a6a8a", **place)
