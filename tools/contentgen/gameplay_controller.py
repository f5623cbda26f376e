"""The gameplay scene of the level-controller flow ("GamePlay"): the level controller and its
intro timeline, the twenty courses and their waypoint sets, four intro cut-scenes, the
countdown views, the eleven bikes with their camera rigs, dummy bikes, the finish-line
templates, the ride clock, the panels and texts, sounds and the services."""

import math

from . import assets, bikes as bikelib, layers, records, ride_help, tables, ui
from . import gameplay_common as common
from .looks import burst, dance, look_euler, person
from .profile import CHASSIS_HEIGHT
from .scene import Scene, binding, comp

INTRO_EVENTS = [(0.5, "FirstCam"), (1.5, "SecondCam"), (2.5, "ThirdCam")]
AI_SPEEDS = (14.0, 15.5)


def build(courses, bike_list, shared, medal_times, cache=None):
    """shared: the tables of content/tables.json (tables.load); medal_times: each level's silver,
    gold and platinum times (medals.flat_times); cache: where the courses' objects are kept
    (gameplay_common.levels)."""
    s = Scene("GamePlay")
    powers = bikelib.powers(bike_list)
    canvas = ui.canvas(s)
    ride_records = records.RideHud(canvas)  # first: every panel is drawn over it
    stuck_hint = ride_help.stuck_hint(canvas)
    hud = Hud(s, canvas)
    ride_help.falls_and_way_back(hud.ride_hud)

    game = s.add("game", name="GameManager")
    s.add("clock", name="RideClock", components=[comp("Gameplaytime", min=3, sec=0, **hud.clock_fields())])
    _sounds, sources = common.sound_registry(s)
    hud.settings_panel(s, sources)
    hud.bind(game)
    common.services(s, canvas)

    start = s.add("startpoint", name="StartPoint", position=(0, CHASSIS_HEIGHT, 0))
    common.start_area(s)
    level_roots, _ends = common.levels(s, "controller", courses, cache)
    sticker_spots = [s.get("startarea.boards.spot%d" % i) for i in range(6)]

    cars = bikes(s, bike_list, powers, hud)
    dummies = dummy_bikes(s, bike_list)
    ai1, ai2 = opponents(s, bike_list, courses)
    waypoint_levels = waypoint_sets(s, courses, ai1, ai2)
    views, digits, main_cam = countdown_views(s, start)
    cut_scenes = [cut_scene(s, k, bike_list, game) for k in range(4)]
    finish_even, finish_odd = finish_templates(s, bike_list, shared)

    game.add(
        comp("GameplayController",
             cutScene1=cut_scenes[0], cutScene2=cut_scenes[1], cutScene3=cut_scenes[2], cutScene4=cut_scenes[3],
             splashImg=hud.splash, startPos=start, AiBike=ai1, AiBike2=ai2, controls=hud.controls, target=start,
             cars=cars, dummyBikes=dummies, StartController=views + [main_cam], levels=level_roots,
             WaypointLevels=waypoint_levels, finishPoint=finish_even, finishPoint1=finish_odd,
             showerParticl=hud.shower, coinsTxt=hud.coins.ref("Text"), pausePnl=hud.pause,
             startController=hud.ride_hud, GamewinPanel=hud.win, gameCompletePanel=hud.complete,
             GameLoosePanel=hud.lose,
             levelrewards=[r[0] for r in shared["rewards"]], timerewards=[r[1] for r in shared["rewards"]],
             levelrwrd=hud.level_reward.ref("Text"), netrwrd=hud.net_reward.ref("Text"),
             Txtthreex=hud.three_x.ref("Text"), levelrwrdF=hud.level_reward_f.ref("Text"),
             netrwrdF=hud.net_reward_f.ref("Text"), reward2xBtn=hud.reward2x.ref("Button"),
             sound=game.ref("SoundSource"), startsounds=[assets.clip(c) for c in assets.COUNT_CLIPS],
             startDigit=digits, chancePanel=hud.chance, dustPartcle=hud.dust, checkpointTxt=hud.checkpoint,
             playerdance=None, playerdance1=None, playerdance2=None, rateus=hud.rate, fireWork=None,
             endCameraDance=None, blrImg=hud.blur, stickers=[assets.sprite(n) for n in assets.STICKERS],
             baseSticker=[spot.ref("SpriteDrawable") for spot in sticker_spots],
             checkPointSnd=assets.clip("sfx/checkpoint"), anotherchance=hud.another.ref("Text"),
             levelcount=hud.level_number.ref("Text")),
        comp("SoundSource"),
        comp("KeyframeAnimation", enabled=False, animatePosition=False, animateRotation=False,
             events=[{"time": t, "op": op} for t, op in INTRO_EVENTS]))
    records.recorder(s, ride_records, records.WinRow(hud.win_body, 146, 560), medal_times)
    records.board_row(hud.win_body, (0, 14), 560, flow=0)
    ride_help.stuck_watch(s, stuck_hint)
    common.restart_key(s, binding(game.ref("GameplayController"), "RestartAtOnce"))
    return s


# --- bikes -------------------------------------------------------------------------------------


def bikes(s, bike_list, powers, hud):
    holder = s.add("bikes", name="Bikes")
    cars = []
    for v, bike in enumerate(bike_list):
        oid = "bike%02d" % v
        chassis, _model, _front, _rear = bikelib.ride_bike(s, oid, "Bike%02d_%s" % (v, bike["name"].replace(" ", "")),
                                                            bike, powers[v], parent=holder)
        chassis.child("engine", name="EngineSound", components=[
            comp("SoundSource", clip=assets.clip("sfx/engine"), loop=True, playOnWake=True, volume=0.45)])
        rig = common.camera_rig(chassis)
        chassis.add(
            comp("CamChange", camround=rig["camround"], camOrig=rig["camOrig"], camTop=rig["camTop"],
                 camroundside=rig["camroundside"], sideimg=hud.side_image, jumpText=hud.jump_text,
                 changesprite=[assets.sprite(n) for n in assets.STUNTS], onetime=chassis.ref("SoundSource"),
                 bottel=assets.clip("sfx/bottle_hit"), anotherchance=hud.another.ref("Text"),
                 txtStoreStr="Let's take another chance!"),
            comp("SoundSource", volume=1))
        cars.append(chassis)
    return cars


def dummy_bikes(s, bike_list):
    """A parked copy of every bike beside the start, for the zones that swap the rider's bike
    for its dummy; none is shown until a zone asks."""
    holder = s.add("dummies", name="DummyBikes", position=(-5.5, CHASSIS_HEIGHT, 6))
    out = []
    for v, bike in enumerate(bike_list):
        out.append(bikelib.model(s, "dummy%02d" % v, bike, parent=holder, name="DummyBike%02d" % v, active=False,
                                 rotation=(0, 20, 0)))
    return out


# --- computer-driven riders ---------------------------------------------------------------------


def opponents(s, bike_list, courses):
    # The route of each rider is the markers of every course's waypoint set: only the set of
    # the level being ridden is active, and the path follower passes over inactive markers.
    # Their speeds are one figure for all courses: the path follower has no per-course speed.
    ai1 = common.opponent(s, "ai1", "AiBike", bike_list[4], "ai1", speed=AI_SPEEDS[0], waypoints=[], enabled=False)
    ai2 = common.opponent(s, "ai2", "AiBike2", bike_list[8], "ai2", speed=AI_SPEEDS[1], waypoints=[], enabled=False)
    del courses
    return ai1, ai2


def waypoint_sets(s, courses, ai1, ai2):
    holder = s.add("waypoints", name="WaypointLevels")
    sets = []
    routes = {ai1.id: [], ai2.id: []}
    for i, c in enumerate(courses):
        w = s.add("W%02d" % (i + 1), name="WaypointLevel%d" % (i + 1), parent=holder, active=False)
        for rider, route in zip((ai1, ai2), common.ai_routes(c["profile"])):
            r = w.child("route" + rider.id[-1], name="Route" + rider.id[-1])
            for k, p in enumerate(route):
                routes[rider.id].append(r.child("p%d" % k, name="RoutePoint", position=p))
        flyer_path(s, w, c)
        sets.append(w)
    for rider in (ai1, ai2):
        rider.components[0].fields["waypoints"] = routes[rider.id]
    return sets


def flyer_path(s, parent, course):
    """A camera drone circling above the course on a loop of waypoints."""
    prof = course["profile"]
    fz = prof.finish[0]
    top = prof.highest() + 16
    path = parent.child("flyerpath", name="FlyerPath", components=[
        comp("GizmosWayPointShower", GizmosColor=[1, 0.8, 0.1, 1])])
    pts = [(-14, top, 20), (-22, top + 4, fz * 0.35), (-14, top + 2, fz * 0.7), (-24, top + 6, fz * 0.95),
           (-36, top + 4, fz * 0.6), (-30, top, fz * 0.25)]
    for k, p in enumerate(pts):
        path.child("wp%d" % k, name="FlyerWaypoint%d" % k, position=p)
    parent.child("flyer", name="Drone", position=pts[0], components=[
        comp("WayPointHandler", WayPoints=path, MoveSpeed=16, RotationSpeed=0.8),
        comp("MeshDrawable", shape="Box", size=[1.6, 0.4, 1.6], color="#30343c"),
        comp("MeshDrawable", shape="Cylinder", size=[2.6, 0.06, 0.5], center=[0, 0.3, 0], color="#c0c4cc"),
        comp("MeshDrawable", shape="Sphere", size=[0.4, 0.4, 0.4], center=[0, -0.3, 0.6], color="#e8452e")])


# --- intro and countdown ------------------------------------------------------------------------

# Four ways into the start: rolling along the straight, dropping in from a ramp, coming in
# from the pit lane, and a fast fly-by past a camera at the line.
CUT_SCENES = [
    dict(name="CutScene1", start=(0, CHASSIS_HEIGHT, -70), end=(0, CHASSIS_HEIGHT, -1.5), cube_z=-12, speed=11,
         cam=dict(offset=(7, 1.8, 7), look=(0, 0.9, 0), smoothing=3)),
    dict(name="CutScene2", start=(0, 9 + CHASSIS_HEIGHT, -72), end=(0, CHASSIS_HEIGHT, -1.5), cube_z=-12, speed=12,
         cam=dict(offset=(11, 1.2, -3), look=(0, 0.8, 2), smoothing=4), ramp=True),
    dict(name="CutScene3", start=(-26, CHASSIS_HEIGHT, -32), end=(0, CHASSIS_HEIGHT, -1.5), cube_z=None, speed=9,
         cam=dict(offset=(10, 12, -9), look=(0, 0, 3), smoothing=2.5)),
    dict(name="CutScene4", start=(0, CHASSIS_HEIGHT, -95), end=(0, CHASSIS_HEIGHT, -1.5), cube_z=-14, speed=18,
         cam=dict(offset=(5, 2.4, 16), look=(0, 1, -2), smoothing=0.8)),
]


def cut_scene(s, k, bike_list, game):
    spec = CUT_SCENES[k]
    root = s.add("cut%d" % (k + 1), name=spec["name"], active=False)
    sx, sy, sz = spec["start"]
    ex, ey, ez = spec["end"]
    end = root.child("end", name="IntroEnd", position=spec["end"])
    heading = look_euler(spec["start"], spec["end"])
    rider = root.child("rider", name="IntroRider", position=spec["start"], rotation=heading)
    dummies = [bikelib.model(s, rider.id + ".bike%02d" % v, bike, parent=rider, name="IntroBike%02d" % v, active=False)
               for v, bike in enumerate(bike_list)]
    rider.add(
        comp("CutSceneScript", target=end, speed=spec["speed"], animPlay=game.ref("KeyframeAnimation"), Dummy=dummies),
        comp("PhysicsBody", kind="Kinematic", gravityScale=0),
        comp("BoxShape", size=[0.4, 1.0, 1.6], layer=layers.INTRO, mask=layers.INTRO_MASK))
    # The start marker stands on the way in, a little before the rider stops.
    if spec["cube_z"] is None:
        t = 0.72
        cube_at = (sx + (ex - sx) * t, sy + (ey - sy) * t, sz + (ez - sz) * t)
    else:
        t = (spec["cube_z"] - sz) / (ez - sz)
        cube_at = (sx + (ex - sx) * t, sy + (ey - sy) * t, spec["cube_z"])
    root.child("startcube", name="StartCube", tag="startCube", position=cube_at, components=[
        comp("BoxShape", isTrigger=True, size=[6, 6, 1.2], layer=layers.INTRO_MARK, mask=layers.INTRO_MARK_MASK)])
    cam = spec["cam"]
    root.child("camera", name="IntroCamera", position=(sx + cam["offset"][0], sy + cam["offset"][1], sz + cam["offset"][2]),
               components=[common.follow(rider, cam["offset"], look=cam["look"], smoothing=cam["smoothing"]),
                           common.camera(common.DEPTH_INTRO)])
    if spec.get("ramp"):
        root.child("ramp", name="DropInRamp", components=[
            comp("ProfileDrawable", style="Solid", width=3.2, color="#9a7a55",
                 points=[[0, sy - CHASSIS_HEIGHT, sz - 3], [0, sy - CHASSIS_HEIGHT, sz + 1], [0, 0.02, ez - 8],
                         [0, 0.02, ez - 6], [0, sy - CHASSIS_HEIGHT - 0.6, sz - 3]])])
        for i, z in enumerate((sz - 1, sz + 20, sz + 40)):
            h = (sy - CHASSIS_HEIGHT) * (1 - (z - sz) / (ez - 8 - sz))
            root.child("leg%d" % i, name="RampLeg", position=(0, 0, z), components=[
                comp("MeshDrawable", shape="Box", size=[2.6, max(h, 0.2), 0.3], center=[0, max(h, 0.2) / 2, 0],
                     color="#6a5a48")])
    common.skip_button(root, binding(game.ref("GameplayController"), "SkipIntro"))
    if k == 2:
        root.child("pitlane", name="PitLane", position=(-13, 0.01, -17), rotation=(0, look_euler(spec["start"], spec["end"])[1], 0),
                   components=[comp("MeshDrawable", shape="Box", size=[4, 0.05, 38], color="#4a4e56")])
    return root


def countdown_views(s, start):
    """Three countdown views of the start line, each with its digit on a board in a corner
    of its frame, and the wide view of the start before the countdown. The last view stays on
    after the countdown, under the ride cameras; it and its board stand on the near side of
    the course beyond the side view's camera, so no ride view ever shows them."""
    holder = s.add("countdown", name="Countdown")
    specs = [
        ("CountdownView3", (3.0, 1.4, 12), (0, 1.0, -1.5), common.DEPTH_COUNT, assets.DIGITS[0], (-1.3, 0.8, 5)),
        ("CountdownView2", (-9, 7.5, 13), (0, 1.0, -1.5), common.DEPTH_COUNT, assets.DIGITS[1], (1.4, 0.9, 5)),
        ("CountdownView1", (28, 3.5, 6), (0, 1.0, -1.5), common.DEPTH_LAST_COUNT, assets.DIGITS[2], (-1.5, 0.9, 4.5)),
    ]
    views, digits = [], []
    for i, (name, at, look, depth, digit, corner) in enumerate(specs):
        turn = look_euler(at, look)
        views.append(holder.child("view%d" % i, name=name, active=False, position=at, rotation=turn,
                                  components=[common.camera(depth, fov=50)]))
        digits.append(holder.child("digit%d" % i, name="Digit%d" % (3 - i), active=False,
                                   position=in_view(at, turn, corner), rotation=turn,
                                   components=[comp("SpriteDrawable", sprite=digit, size=[1.2, 1.2])]))
    main = holder.child("maincam", name="StartView", position=(22, 9, -34), rotation=look_euler((22, 9, -34), (0, 1, -8)),
                        components=[common.follow(start, (22, 9 - CHASSIS_HEIGHT, -34), look=(0, 0.2, -8), smoothing=0),
                                    common.camera(common.DEPTH_FALLBACK)])
    return views, digits, main


def in_view(at, turn, offset):
    """The world point at `offset` (right, up, ahead) in the frame of a camera at `at` turned
    by `turn` (Euler x, y degrees)."""
    pitch, yaw = math.radians(turn[0]), math.radians(turn[1])
    ahead = (math.sin(yaw) * math.cos(pitch), -math.sin(pitch), math.cos(yaw) * math.cos(pitch))
    right = (math.cos(yaw), 0.0, -math.sin(yaw))
    up = (ahead[1] * right[2] - ahead[2] * right[1], ahead[2] * right[0] - ahead[0] * right[2],
          ahead[0] * right[1] - ahead[1] * right[0])
    r, u, f = offset
    return tuple(at[k] + right[k] * r + up[k] * u + ahead[k] * f for k in range(3))


# --- finish lines ---------------------------------------------------------------------------------


def finish_templates(s, bike_list, shared):
    holder = s.add("templates", name="FinishTemplates", active=False)
    owners = tables.first_bike_of(shared)
    even = finish_line(s, holder, "finisheven", "finishPoint", bike_list, owners, with_friends=True)
    odd = finish_line(s, holder, "finishodd", "finishPoint1", bike_list, owners, with_friends=False)
    return even, odd


def finish_line(s, holder, oid, name, bike_list, owners, with_friends):
    """Scenery copied under a course's EndPoint at the hand-over: the dance camera first, the
    fireworks, the arch and the dancers, each dressed as the first bike it dances for (owners)."""
    f = holder.child(oid, name=name)
    stage_z = 26
    f.child("camera", name="DanceCamera", active=False, position=(6.5, 2.4, stage_z - 9),
            rotation=look_euler((6.5, 2.4, stage_z - 9), (0, 1.3, stage_z)), components=[common.camera(common.DEPTH_FINISH, fov=50)])
    fire = f.child("firework", name="FireWork")
    shots = fire.child("burst", name="Burst", active=False)
    for i, (x, y, col) in enumerate([(-4, 2.5, "#ffd23a"), (0, 3.5, "#ff4a6a"), (4, 2.5, "#4ad0ff"), (-8, 4, "#9aff4a")]):
        burst(shots.child("shot%d" % i, name="Shot", position=(x - 2, y, stage_z + 6)), col, seed=7 + i)
    # The arch stands on the far side and reaches over the lane: nothing between the side view
    # and the rider.
    f.child("post", name="ArchPost", position=(-4.6, 0, 0), components=[
        comp("MeshDrawable", shape="Box", size=[0.6, 6.6, 0.6], center=[0, 3.3, 0], color="#f5f5f5")])
    f.child("banner", name="ArchBanner", position=(-1.6, 6, 0), components=[
        comp("MeshDrawable", shape="Box", size=[6.6, 1.3, 0.3], color="#1d1d24"),
        comp("MeshDrawable", shape="Box", size=[6.7, 0.25, 0.32], center=[0, -0.55, 0], color="#ffd21a")])
    f.child("stage", name="Stage", position=(0, 0, stage_z), components=[
        comp("MeshDrawable", shape="Box", size=[9, 0.3, 4], center=[0, 0.15, 0], color="#c23a5a")])
    if with_friends:
        for i, (nm, x, suit, helm) in enumerate([("Player", -2.6, "#2a8a4a", "#f0f0f0"),
                                                 ("Player1", 2.6, "#8a2a6a", "#ffd21a")]):
            d = f.child("friend%d" % i, name=nm, position=(x, 0.3, stage_z))
            person(d, suit, helm)
            dance(d, (x, 0.3, stage_z), style=i + 1)
    for k, nm in enumerate(tables.DANCERS, start=1):
        bike = bike_list[owners[nm]]
        # Only the ridden bike's dancer comes out, at the finish dance.
        d = f.child("p%d" % k, name=nm, position=(0, 0.3, stage_z), active=False)
        person(d, bike["rider"], bike["helmet"])
        dance(d, (0, 0.3, stage_z), style=k)
    return f


# --- screen ---------------------------------------------------------------------------------------

# The result panels' shade: light, since two of them (a win and a loss raised together, or the
# last level's win and the all-levels panel) may be up at once, the later over the earlier.
RESULT_SHADE = "#0000005e"
# The height of the loss and all-levels panels at the top right, 60 below the canvas's top: the
# desktop's review card hangs 420 below the top (src/desktop/service_screens), 20 under them.
RESULT_SIDE_HEIGHT = 340


class Hud:
    """The screen of the ride: riding controls, ride view with the clock, coin and level
    counters, stunt captions and pictures, checkpoint and another-chance messages, the blur
    overlay, and the pause, win, all-levels, loss and rating panels."""

    def __init__(self, s, canvas):
        self.s = s
        self.settings = None
        self.reward2x = None
        self.three_x = None
        self.level_info(canvas)
        self.riding_controls(canvas)
        self.ride_view(canvas)
        self.ride_messages(canvas)
        self.overlays(canvas)
        self.pause_panel(canvas)
        self.lose_panel(canvas)
        self.win_panel(canvas)
        self.complete_panel(canvas)
        self.rate_strip(canvas)

    def level_info(self, c):
        """The level number and the coins, top left beside the pause button."""
        info = c.child("info", name="LevelInfo", components=[ui.rect(ui.TOP_LEFT, (128, -22), (260, 100), pivot=(0, 1))])
        ui.text(info, "levelword", "LEVEL", name="LevelWord", anchor=ui.TOP_LEFT, offset=(0, 0), size=(110, 44),
                font=30, color=ui.WHITE, bold=True, align="Left")
        self.level_number = ui.text(info, "levelnumber", "1", name="LevelNumber", anchor=ui.TOP_LEFT, offset=(110, 0),
                                    size=(90, 44), font=34, color=ui.GOLD, bold=True, align="Left")
        ui.image(info, "coinicon", "ui/coin", name="CoinIcon", anchor=ui.TOP_LEFT, offset=(0, -52), size=(40, 40))
        self.coins = ui.text(info, "coins", "0", name="CoinsText", anchor=ui.TOP_LEFT, offset=(50, -50), size=(200, 44),
                             font=30, color=ui.WHITE, bold=True, align="Left")
        for w in (self.level_number, self.coins):
            w.components[0].fields["pivot"] = [0, 1]

    def riding_controls(self, c):
        """The riding controls; their buttons come in bind()."""
        self.controls = ui.group(c, "controls", name="Controls")
        self.controls.add(comp("CommonOnScreenControl"))
        self.pause_button = None
        self.blur_button = None

    def ride_view(self, c):
        """The clock and the warning lights, shown from the ride start to the end."""
        self.ride_hud = ui.group(c, "ridehud", name="RideHud", active=False)
        clockbox = self.ride_hud.child("clockbox", name="ClockBox", components=[
            ui.rect(ui.TOP, (0, -16), (270, 74), pivot=(0.5, 1)), comp("Image", sprite="ui/round", color="#1d2b44cc")])
        ui.image(clockbox, "clockicon", "ui/clock", name="ClockIcon", anchor=ui.LEFT, offset=(26, 0), size=(42, 42))
        self.timetext = ui.text(clockbox, "time", "00 : 00", name="TimeText", offset=(28, 0), size=(190, 60), font=36,
                                color=ui.WHITE, bold=True)
        self.red_light = ui.image(self.ride_hud, "redlight", "ui/light_red", name="RedLight", anchor=ui.TOP,
                                  offset=(170, -30), size=(44, 44), active=False)
        self.green_light = ui.image(self.ride_hud, "greenlight", "ui/light_green", name="GreenLight", anchor=ui.TOP,
                                    offset=(-170, -30), size=(44, 44))

    def ride_messages(self, c):
        # Stunt captions and pictures, and ride messages: at the edges of the view, never over
        # the middle where the bike rides (and climbs when it jumps).
        self.jump_text = ui.text(c, "jumptext", "JUMP!", name="JumpText", anchor=ui.TOP, offset=(0, -100),
                                 size=(600, 90), font=72, color=ui.GOLD, bold=True, active=False)
        self.side_image = ui.image(c, "sideimg", assets.STUNTS[0], name="StuntPicture", anchor=ui.RIGHT, offset=(-40, -20),
                                   size=(240, 240), active=False)
        self.checkpoint = c.child("checkpointtxt", name="CheckpointText", active=False, components=[
            ui.rect(ui.BOTTOM, (0, 40), (520, 96)), comp("Image", sprite="ui/checkpoint", color="#ffffff")])
        ui.text(self.checkpoint, "label", "CHECKPOINT!", name="Label", size=(500, 80), font=54, color=ui.WHITE, bold=True)
        self.dust = ui.group(c, "dust", name="CheckpointSparkles", active=False)
        for i, (x, y, sz) in enumerate([(-330, 100, 70), (330, 110, 64), (-300, 30, 50), (300, 24, 56), (-420, 64, 44)]):
            ui.image(self.dust, "spark%d" % i, "ui/sparkle", name="Sparkle", anchor=ui.BOTTOM, offset=(x, y),
                     size=(sz, sz))
        self.chance, body = ui.panel(c, "chancepanel", name="ChancePanel", size=(720, 110), shade=False,
                                     color="#1d2b44dd", sprite="ui/round", anchor=ui.BOTTOM, offset=(0, 40))
        self.another = ui.text(body, "message", "", name="AnotherChanceText", size=(680, 90), font=40,
                               color=ui.WHITE, bold=True)

    def overlays(self, c):
        """The full-screen overlays: speed lines, the boost shower and the finish flash."""
        self.blur = c.child("blur", name="MotionBlur", active=False, components=[
            ui.fill(), comp("Image", sprite="ui/speedlines", color="#ffffffaa")])
        self.shower = c.child("shower", name="SpeedShower", active=False, components=[
            ui.fill(), comp("Image", sprite="ui/speedlines", color="#9fd8ff66")])
        self.splash = c.child("splash", name="FinishFlash", active=False, components=[
            ui.fill(), comp("Image", sprite="ui/flash", color="#ffffff55")])

    def pause_panel(self, c):
        # The pause panel: title, the time left, the sound and music switches, then the ways on.
        self.pause, pbody = ui.panel(c, "pausepanel", name="PausePanel", size=(620, 560))
        ui.text(pbody, "title", "PAUSED", name="Title", anchor=ui.TOP, offset=(0, -40), size=(500, 70), font=54, bold=True)
        ui.text(pbody, "timelabel", "TIME LEFT", name="TimeLabel", anchor=ui.TOP, offset=(-80, -114), size=(170, 40),
                font=24, color="#5a6a8a", bold=True, align="Right")
        self.total_time = ui.text(pbody, "timeleft", "", name="TimeLeft", anchor=ui.TOP, offset=(85, -112), size=(150, 44),
                                  font=30, bold=True, align="Left")
        self.pause_body = pbody
        self.toggles = {}
        for k, (key, label, on_icon, off_icon) in enumerate([("sound", "SOUND", "ui/icon_sound", "ui/icon_sound_off"),
                                                             ("music", "MUSIC", "ui/icon_music", "ui/icon_music_off")]):
            x = -108 + 216 * k
            t = pbody.child(key + "toggle", name=label.title() + "Toggle", components=[
                ui.rect(ui.CENTER, (x, 76), (200, 76)), comp("Image", sprite="ui/button", color="#5a6a8a"),
                comp("Button")])
            # "Off" is the look of a switch that is on (it offers to turn it off), as in the menu.
            turn_off = ui.image(t, "offlook", on_icon, name=label.title() + "OffLook", offset=(-62, 0), size=(50, 50))
            turn_on = ui.image(t, "onlook", off_icon, name=label.title() + "OnLook", offset=(-62, 0), size=(50, 50),
                               active=False)
            ui.text(t, "label", label, name="Label", offset=(26, 0), size=(124, 60), font=24, color=ui.WHITE, bold=True)
            self.toggles[key] = (t, turn_on, turn_off)

    def lose_panel(self, c):
        # The result screen: the win panel in the middle-left, and at the right what comes with
        # it, all clear of the ads' corners: at the top the loss panel of a win and loss raised
        # together or the all-levels panel (RESULT_SIDE_HEIGHT tall, the two never together but
        # on a last level's win and loss in one frame), below them the review card the win asks
        # for or the win's rating strip. Everything hangs from the top, so that a taller window
        # adds room below.
        self.lose, lbody = ui.panel(c, "losepanel", name="GameLoosePanel", size=(560, RESULT_SIDE_HEIGHT), anchor=ui.TOP,
                                    offset=(320, -60), shade=RESULT_SHADE)
        ui.text(lbody, "title", "LEVEL FAILED", name="Title", anchor=ui.TOP, offset=(0, -20), size=(500, 64), font=44,
                bold=True, color=ui.BAD)
        found = reward_rows(lbody, ["levelrewardf", "netrewardf"], top=72, step=46, x=(-110, 60, 160), size=(280, 44),
                            font=28, coin=36)
        self.level_reward_f, self.net_reward_f = found["levelrewardf"], found["netrewardf"]
        ui.text(lbody, "timelabel", "TIME LEFT", name="TimeLabel", offset=(-80, -20), size=(170, 40), font=24,
                color="#5a6a8a", bold=True, align="Right")
        self.total_time_f = ui.text(lbody, "timeout", "", name="TimeAtEnd", offset=(85, -20), size=(150, 44), font=30,
                                    bold=True, align="Left")
        self.lose_body = lbody

    def win_panel(self, c):
        """The win panel: the trophy, the title and the earnings rows."""
        self.win, wbody = ui.panel(c, "winpanel", name="GameWinPanel", size=(600, 520), anchor=ui.TOP,
                                   offset=(-310, -15), shade=RESULT_SHADE)
        # The trophy keeps left of the title however wide small type draws it (640 x 480).
        ui.image(wbody, "trophy", "ui/trophy", name="Trophy", anchor=ui.TOP_LEFT, offset=(22, -20), size=(72, 72))
        ui.text(wbody, "title", "LEVEL COMPLETE!", name="Title", anchor=ui.TOP, offset=(10, -24), size=(420, 70), font=40,
                bold=True, color=ui.GOOD)
        found = reward_rows(wbody, ["levelreward", "netreward"], top=100, step=52, x=(-120, 70, 175), size=(300, 48),
                            font=30, coin=38)
        self.level_reward, self.net_reward = found["levelreward"], found["netreward"]
        self.win_body = wbody

    def complete_panel(self, c):
        """The panel after the last level."""
        self.complete, cbody = ui.panel(c, "completepanel", name="GameCompletePanel", size=(560, RESULT_SIDE_HEIGHT),
                                        color="#fff6d8", anchor=ui.TOP, offset=(320, -60), shade=RESULT_SHADE)
        ui.image(cbody, "trophy", "ui/trophy", name="Trophy", anchor=ui.TOP, offset=(0, -16), size=(96, 96))
        ui.text(cbody, "title", "ALL TWENTY LEVELS DONE!", name="Title", anchor=ui.TOP, offset=(0, -116), size=(540, 52),
                font=30, bold=True, color=ui.GOOD)
        ui.text(cbody, "words", "You are a stunt legend.", name="Words", anchor=ui.TOP, offset=(0, -168), size=(500, 40),
                font=28)
        self.complete_body = cbody

    def rate_strip(self, c):
        # The rating strip comes with the win panel, in the bottom right corner.
        self.rate, rbody = ui.panel(self.win_body, "ratepanel", name="RateUsPanel", size=(560, 160), shade=False,
                                    color="#1d2b44ee", sprite="ui/button", anchor=ui.TOP, offset=(630, -505), active=True)
        ui.image(rbody, "stars", "ui/rate_stars", name="Stars", anchor=ui.TOP, offset=(0, -14), size=(200, 40))
        ui.text(rbody, "words", "Enjoying the ride? Rate us!", name="Words", anchor=ui.TOP, offset=(0, -56),
                size=(480, 38), font=24, color=ui.WHITE)
        self.rate_body = rbody

    def clock_fields(self):
        return dict(totalTime=self.total_time.ref("Text"), totalTimeF=self.total_time_f.ref("Text"),
                    Timetext=self.timetext, redLight=self.red_light, greenLight=self.green_light)

    def settings_panel(self, s, sources):
        """The ride's settings: the sound toggle starts and stops the crowd, the music toggle
        the ride music. The panel is the pause panel."""
        crowd = s.get("sounds").child("ambience", name="CrowdAmbience", components=[
            comp("SoundSource", clip=assets.clip("sfx/crowd"), loop=True, playOnWake=True, volume=0.35)])
        holder = s.add("settings", name="RideSettings", components=[
            comp("SettingsHandler", soundOn=self.toggles["sound"][1], soundOff=self.toggles["sound"][2],
                 musicOn=self.toggles["music"][1], musicOff=self.toggles["music"][2], soundaud=crowd.ref("SoundSource"),
                 musicaud=sources["gamePlaySound"], soundindex=0, musicindex=0, SettingPanel=self.pause)])
        self.settings = holder.ref("SettingsHandler")
        for key, op in (("sound", "SoundBtn"), ("music", "MusicBtn")):
            self.toggles[key][0].components[2].fields["onPress"] = [binding(self.settings, op)]

    def bind(self, game):
        """Buttons, once the level controller exists to bind them to."""
        gc = game.ref("GameplayController")
        self.pause_button = ui.button(self.controls, "pause", None,
                                      [binding(gc, "PauseBtn"), binding(self.settings, "StartSetting")], name="PauseButton",
                                      anchor=ui.TOP_LEFT, offset=(20, -20), size=(92, 92), icon="ui/icon_pause",
                                      sprite="ui/round", color="#1d2b44cc", tooltip="Pause",
                                      outline=ui.RIM)
        self.blur_button = ui.button(self.controls, "blurfx", "SPEED LINES", [binding(gc, "MotionBlurActive")],
                                     name="BlurButton", anchor=ui.TOP_LEFT, offset=(20, -126), size=(190, 52),
                                     icon="ui/icon_blur", sprite="ui/button", color="#1d2b44cc", font=17,
                                     outline=ui.RIM)
        ui.button(self.blur, "off", "LINES OFF", [binding(gc, "MotionBlurFalse")], name="BlurOffButton",
                  anchor=ui.TOP_LEFT, offset=(20, -126), size=(190, 52), icon="ui/icon_close", sprite="ui/button",
                  color="#d8452ecc", font=17, outline=ui.RIM)
        self.bind_pause(gc)
        self.bind_win(gc)
        self.bind_complete(gc)
        self.bind_lose(gc)
        self.bind_rate(gc)

    def bind_pause(self, gc):
        p = self.pause_body
        # The pause panel is the ride's settings panel too: pausing applies the stored sound
        # and music switches, resuming saves them and lets the bike go on at its speed.
        ui.button(p, "resume", "RESUME", [binding(self.settings, "SaveButton"), binding(gc, "ResumeBtn")],
                  name="ResumeButton", offset=(0, -16), size=(432, 76), icon="ui/icon_play", color=ui.GOOD)
        ui.button(p, "restart", "RESTART", [binding(gc, "RestartBtn")], name="RestartButton", offset=(-108, -108),
                  size=(200, 70), icon="ui/icon_restart", font=24)
        ui.button(p, "home", "HOME", [binding(gc, "HomeBtn")], name="HomeButton", offset=(108, -108), size=(200, 70),
                  icon="ui/icon_home", font=24)
        ui.button(p, "more", "MORE GAMES", [binding(gc, "MoreGame")], name="MoreGamesButton", anchor=ui.BOTTOM,
                  offset=(-122, 36), size=(232, 60), font=22, color="#5a6a8a")
        common.controls_button(self.pause, p, anchor=ui.BOTTOM, offset=(122, 36), size=(232, 60))

    def bind_win(self, gc):
        w = self.win_body
        self.reward2x = ui.button(w, "double", "DOUBLE IT", [binding(gc, "Reward2x")], name="Reward2xButton",
                                  offset=(-140, -30), size=(264, 72), icon="ui/icon_video", color="#8a4ad8", font=26)
        tx = ui.button(w, "triple", "0", [binding(gc, "ThreeXCoins")], name="ThreeXButton", offset=(140, -30),
                       size=(264, 72), icon="ui/icon_video", color="#d88a2a", font=30, label_name="ThreeXAmount")
        self.three_x = self.s.get(tx.id + ".label")
        ui.button(w, "continue", "CONTINUE", [binding(gc, "LevelCompleteContinue")], name="ContinueButton",
                  offset=(0, -140), size=(320, 80), icon="ui/icon_next", color=ui.GOOD)
        ui.button(w, "restart", None, [binding(gc, "RestartBtn")], name="RestartButton", offset=(-230, -140),
                  size=(80, 80), icon="ui/icon_restart", sprite="ui/round", tooltip="Ride this level again")
        ui.button(w, "home", None, [binding(gc, "HomeBtn")], name="HomeButton", offset=(230, -140), size=(80, 80),
                  icon="ui/icon_home", sprite="ui/round", tooltip="Back to the menu")
        ui.button(w, "close", None, [binding(gc, "closeBTn")], name="CloseButton", anchor=ui.TOP_RIGHT, offset=(-16, -16),
                  size=(56, 56), icon="ui/icon_close", sprite="ui/round", color=ui.BAD, tooltip="Close")

    def bind_complete(self, gc):
        ui.button(self.complete_body, "home", "MAIN MENU", [binding(gc, "HomeBtn")], name="HomeButton", anchor=ui.BOTTOM,
                  offset=(0, 30), size=(340, 78), icon="ui/icon_home", color=ui.GOOD)

    def bind_lose(self, gc):
        l = self.lose_body
        ui.button(l, "restart", "TRY AGAIN", [binding(gc, "RestartBtn")], name="RestartButton", anchor=ui.BOTTOM,
                  offset=(-100, 30), size=(280, 72), icon="ui/icon_restart", color=ui.GOOD, font=28)
        ui.button(l, "home", "HOME", [binding(gc, "HomeBtn")], name="HomeButton", anchor=ui.BOTTOM, offset=(150, 30),
                  size=(200, 72), icon="ui/icon_home", font=28)

    def bind_rate(self, gc):
        r = self.rate_body
        ui.button(r, "now", "RATE NOW", [binding(gc, "RateNow")], name="RateNowButton", anchor=ui.BOTTOM,
                  offset=(-120, 14), size=(220, 56), color=ui.GOOD, font=24)
        ui.button(r, "later", "NOT NOW", [binding(gc, "NotNow")], name="NotNowButton", anchor=ui.BOTTOM,
                  offset=(120, 14), size=(220, 56), color="#5a6a8a", font=24)


def reward_rows(body, oids, top, step, x, size, font, coin):
    """The "Level reward" and "Total reward" rows of a result panel, each a label, a coin and
    the amount's text (at the x offsets given). Returns the amounts' texts by oid."""
    found = {}
    for i, (label, oid) in enumerate(zip(("Level reward", "Total reward"), oids)):
        y = top - step * i
        ui.text(body, oid + "label", label, name=label.replace(" ", ""), offset=(x[0], y), size=size, font=font,
                align="Left", bold=(i == 1))
        ui.image(body, oid + "coin", "ui/coin", name="Coin", offset=(x[1], y), size=(coin, coin))
        found[oid] = ui.text(body, oid, "0", name=label.replace(" ", "") + "Amount", offset=(x[2], y),
                             size=(150, size[1]), font=font + 4, bold=True, align="Left")
    return found
