"""The gameplay scene of the rider-trigger flow (GamePlayRider.json, played as "GamePlay"
under --flow rider): the result side, the countdown clock, the in-race buttons, the panel
and sound registries, the twenty courses with "checkpoint" and "fail" volumes, the finish
that is moved to the level's end, eleven bikes that each carry the rider's trigger handler,
and the two computer-driven riders of every course."""

from . import assets, bikes as bikelib, layers, records, ride_help, ui
from . import gameplay_common as common
from .looks import burst
from .profile import CHASSIS_HEIGHT
from .scene import Scene, binding, comp

# The countdown's own limits stop at level index 14; levels 15 to 20 use the scene's.
SCENE_MINUTES, SCENE_SECONDS = 6, 30.0


def build(courses, bike_list, medal_times, cache=None):
    """medal_times: each level's silver, gold and platinum times (medals.flat_times); cache: where
    the courses' objects are kept (gameplay_common.levels)."""
    s = Scene("GamePlayRider")
    powers = bikelib.powers(bike_list)
    canvas = ui.canvas(s)
    _sounds, sources = common.sound_registry(s)
    common.services(s, canvas)

    s.add("startpos", name="StartPose", tag="startPos", position=(0, CHASSIS_HEIGHT, 0))
    s.add("resetpos", name="RespawnPose", tag="resetPos", position=(0, CHASSIS_HEIGHT, 0))
    common.start_area(s)
    level_roots, ends = common.levels(s, "rider", courses, cache)
    for root, course in zip(level_roots, courses):
        riders(s, root, course, bike_list)
    finish = finish_line(s)

    ride_records = records.RideHud(canvas)  # before the panels: they are drawn over it
    stuck_hint = ride_help.stuck_hint(canvas)
    panels = Panels(s, canvas)
    cars = []
    holder = s.add("bikes", name="Bikes")
    for v, bike in enumerate(bike_list):
        oid = "bike%02d" % v
        chassis, _m, _f, _r = bikelib.ride_bike(s, oid, "Bike%02d_%s" % (v, bike["name"].replace(" ", "")), bike,
                                                 powers[v], parent=holder)
        # The bike's sounds; switching this object off silences the bike.
        sounds = chassis.child("audio", name="All Audio Sources")
        sounds.child("engine", name="EngineSound", components=[
            comp("SoundSource", clip=assets.clip("sfx/engine"), loop=True, playOnWake=True, volume=0.45)])
        chassis.child("camera", name="RideCamera", components=[
            common.follow(chassis, (15, 3.2, 4), look=(0, 0.8, 4.5)), common.camera(common.DEPTH_RIDE)])
        chassis.add(comp("PlayerHandler", confettiParticles=finish.confetti, checkPointImg=panels.checkpoint.ref("Image"),
                         remainingChance=3))
        cars.append(chassis)

    s.add("level", name="LevelController", components=[
        comp("LevelControlling", levelsContainer=level_roots, finishPointsPos=ends,
             finishPointPosition=finish.root, playerContainer=cars, totalrew=0, levelTxt=panels.level_text.ref("Text"),
             levelNo=0)])
    s.add("clock", name="CountdownClock", components=[
        comp("TimeUPHandler", level=0, mins=SCENE_MINUTES, secs=SCENE_SECONDS, timetext=panels.clock.ref("Text"))])
    buttons = s.add("buttons", name="GameButtons", components=[
        comp("GameButtonController", pressCountingSound=0, pressCountingMusic=0, pressed=False)])
    panels.bind(buttons, s.get("level"))
    common.restart_key(s, binding(buttons.ref("GameButtonController"), "RestartAtOnce"))
    s.add("registry", name="UiObjects", components=[comp("UiObjectController", **panels.registry())])
    records.recorder(s, ride_records, records.WinRow(panels.complete_body, 120, 660), medal_times)
    records.board_row(panels.complete_body, (0, 155), 660, flow=1)
    ride_help.stuck_watch(s, stuck_hint)
    s.add("fallbackcam", name="StartView", position=(22, 9, -34), components=[common.camera(common.DEPTH_FALLBACK)])
    return s


def riders(s, root, course, bike_list):
    """The course's two computer-driven riders, off as soon as the course is shown."""
    for k, (lane, route) in enumerate(zip(("ai1", "ai2"), common.ai_routes(course["profile"]))):
        common.opponent(s, root.id + ".rider%d" % (k + 1), "Opponent%d" % (k + 1), bike_list[4 if k == 0 else 8], lane,
                        speed=14 if k == 0 else 15.5, points=route, parent=root)


class Finish:
    """The finish object and its confetti."""


def finish_line(s):
    """The finish that the level controller moves to the ridden course's end: the "finish"
    volume, an arch on the far side and the confetti the rider's handler shows."""
    f = Finish()
    f.root = s.add("finish", name="FinishLine")
    f.root.child("volume", name="FinishVolume", tag="finish", position=(0, 3, 1.5), components=[
        comp("BoxShape", isTrigger=True, size=[2, 10, 3], layer=layers.ZONE, mask=layers.ZONE_MASK)])
    f.root.child("post", name="ArchPost", position=(-4.6, 0, 0), components=[
        comp("MeshDrawable", shape="Box", size=[0.6, 6.6, 0.6], center=[0, 3.3, 0], color="#f5f5f5")])
    f.root.child("banner", name="ArchBanner", position=(-1.6, 6, 0), components=[
        comp("MeshDrawable", shape="Box", size=[6.6, 1.3, 0.3], color="#1d1d24"),
        comp("MeshDrawable", shape="Box", size=[6.7, 0.25, 0.32], center=[0, -0.55, 0], color="#ffd21a")])
    f.confetti = f.root.child("confetti", name="Confetti", active=False)
    for i, (x, col) in enumerate([(-3, "#ff4a6a"), (0, "#ffd23a"), (3, "#4ad0ff")]):
        burst(f.confetti.child("shot%d" % i, name="Shot", position=(x - 2, 7, 6)), col, seed=31 + i)
    return f


class Panels:
    """The ride's screen: level, clock, stars and buttons while riding; the pause, level
    complete, level failed, time up, rating and objective panels with their texts."""

    def __init__(self, s, canvas):
        self.s = s
        self.sound_off = None
        self.music_off = None
        self.ride_controls(canvas)
        self.checkpoint_message(canvas)
        self.pause_panel(canvas)
        self.result_panels(canvas)
        self.earnings_rows(canvas)
        self.rate_panel(canvas)
        self.objective_panel(canvas)

    def ride_controls(self, c):
        """The level, the clock and the stars while riding; the buttons come in bind()."""
        self.controls = ui.group(c, "controls", name="GamePlayControls", active=False)
        self.controls.add(comp("CommonOnScreenControl"))
        self.level_text = ui.text(self.controls, "level", "Level 1", name="LevelText", anchor=ui.TOP_LEFT,
                                  offset=(128, -22), size=(240, 50), font=34, color=ui.WHITE, bold=True, align="Left")
        self.level_text.components[0].fields["pivot"] = [0, 1]
        box = self.controls.child("clockbox", name="ClockBox", components=[
            ui.rect(ui.TOP, (0, -16), (270, 74), pivot=(0.5, 1)), comp("Image", sprite="ui/round", color="#1d2b44cc")])
        ui.image(box, "clockicon", "ui/clock", name="ClockIcon", anchor=ui.LEFT, offset=(26, 0), size=(42, 42))
        self.clock = ui.text(box, "time", "00 : 00", name="TimeText", offset=(28, 0), size=(190, 60), font=36,
                             color=ui.WHITE, bold=True)
        self.stars = []
        for k in range(3):
            ui.image(self.controls, "starback%d" % k, "ui/star_empty", name="StarSlot", anchor=ui.TOP_LEFT,
                     offset=(128 + 48 * k, -76), size=(42, 42))
        for k in range(3):
            self.stars.append(ui.image(self.controls, "star%d" % (k + 1), "ui/star", name="YellowStar%d" % (k + 1),
                                       anchor=ui.TOP_LEFT, offset=(128 + 48 * k, -76), size=(42, 42)))

    def checkpoint_message(self, c):
        self.checkpoint = c.child("checkpointimg", name="CheckpointImage", active=False, components=[
            ui.rect(ui.BOTTOM, (0, 40), (520, 96)), comp("Image", sprite="ui/checkpoint")])
        ui.text(self.checkpoint, "label", "CHECKPOINT!", name="Label", size=(500, 80), font=54, color=ui.WHITE, bold=True)

    def pause_panel(self, c):
        self.pause, self.pause_body = ui.panel(c, "pausepanel", name="LevelPausePanel", size=(620, 640))
        ui.text(self.pause_body, "title", "PAUSED", name="Title", anchor=ui.TOP, offset=(0, -60), size=(500, 80), font=56,
                bold=True)

    def result_panels(self, c):
        # The result panels: a picture and the title at the top, the three earnings rows, the
        # video bonus under them and the ways on at the foot.
        self.complete, self.complete_body = ui.panel(c, "completepanel", name="LevelCompletePanel", size=(720, 660))
        ui.image(self.complete_body, "trophy", "ui/trophy", name="Trophy", anchor=ui.TOP, offset=(0, -18), size=(100, 100))
        ui.text(self.complete_body, "title", "LEVEL COMPLETE!", name="Title", anchor=ui.TOP, offset=(0, -122), size=(660, 70),
                font=50, bold=True, color=ui.GOOD)
        self.fail, self.fail_body = ui.panel(c, "failpanel", name="LevelFailPanel", size=(720, 600))
        ui.text(self.fail_body, "title", "LEVEL FAILED", name="Title", anchor=ui.TOP, offset=(0, -122), size=(600, 70),
                font=50, bold=True, color=ui.BAD)
        self.timeup, self.timeup_body = ui.panel(c, "timeuppanel", name="TimeUpPanel", size=(720, 600))
        ui.image(self.timeup_body, "clock", "ui/clock", name="ClockIcon", anchor=ui.TOP, offset=(0, -18), size=(100, 100),
                 color="#1d2b44")
        ui.text(self.timeup_body, "title", "TIME UP!", name="Title", anchor=ui.TOP, offset=(0, -122), size=(600, 70),
                font=50, bold=True, color=ui.BAD)

    def earnings_rows(self, c):
        """The level reward, the bonus and the total on each result panel."""
        self.earnings = []
        for body in (self.complete_body, self.fail_body, self.timeup_body):
            for k, label in enumerate(("Level reward", "Bonus", "Total")):
                y = 80 - 50 * k
                ui.text(body, "label%d" % k, label, name=label.replace(" ", ""), offset=(-130, y), size=(320, 46), font=30,
                        align="Left", bold=(k == 2))
                ui.image(body, "coin%d" % k, "ui/coin", name="Coin", offset=(90, y), size=(38, 38))
                self.earnings.append(ui.text(body, "earning%d" % k, "0", name="Earning%d" % k, offset=(200, y),
                                             size=(160, 46), font=34, bold=True, align="Left"))

    def rate_panel(self, c):
        self.rate, self.rate_body = ui.panel(c, "ratepanel", name="RateUsPanel", size=(640, 380))
        ui.image(self.rate_body, "stars", "ui/rate_stars", name="Stars", anchor=ui.TOP, offset=(0, -70), size=(300, 60))
        ui.text(self.rate_body, "words", "Enjoying the ride? Rate us!", name="Words", offset=(0, 20), size=(580, 60),
                font=34)

    def objective_panel(self, c):
        self.objective, self.objective_body = ui.panel(c, "objectivepanel", name="ObjectivePanel", size=(680, 420),
                                                       active=True)
        ui.text(self.objective_body, "title", "OBJECTIVE", name="Title", anchor=ui.TOP, offset=(0, -56), size=(600, 70),
                font=48, bold=True)
        self.objective_text = ui.text(self.objective_body, "text",
                                      "Reach the finish before the clock runs out. You have three chances: "
                                      "a fall or a reset spends one.", name="ObjectiveText", offset=(0, 20),
                                      size=(600, 150), font=30)

    def bind(self, buttons, level):
        """Buttons, once the button controller and the level's controller exist to bind them to."""
        gb = buttons.ref("GameButtonController")
        lc = level.ref("LevelControlling")
        self.bind_controls(gb)
        self.bind_pause(gb)
        self.bind_results(gb, lc)
        self.bind_rate(gb)

    def bind_controls(self, gb):
        c = self.controls
        ui.button(c, "pause", None, [binding(gb, "PauseBtnPressed")], name="PauseButton", anchor=ui.TOP_LEFT,
                  offset=(20, -20), size=(92, 92), icon="ui/icon_pause", sprite="ui/round", color="#1d2b44cc",
                  tooltip="Pause", outline=ui.RIM)
        ui.button(c, "reset", "RESET", [binding(gb, "ResetPosBtnClick")], name="ResetPositionButton", anchor=ui.TOP_LEFT,
                  offset=(20, -126), size=(150, 52), icon="ui/icon_reset", sprite="ui/button", color="#1d2b44cc",
                  font=18, outline=ui.RIM)
        ui.button(c, "nos", "NOS", [binding(gb, "NosBtnClicked")], name="NosButton", anchor=ui.RIGHT, offset=(-40, -40),
                  size=(130, 130), icon=None, sprite="ui/round", color="#d8452ecc", font=34,
                  outline=ui.RIM)
        # The sound and music switches side by side in the top right corner, under the banner's
        # corner. They show and hide the off icons by enabling their images: the objects stay active.
        snd = ui.button(c, "sound", None, [binding(gb, "SoundOnOff")], name="SoundSwitch", anchor=ui.TOP_RIGHT,
                        offset=(-112, -70), size=(76, 76), icon="ui/icon_sound", sprite="ui/round", color="#1d2b44cc",
                        tooltip="Sound on or off", outline=ui.RIM)
        self.sound_off = ui.image(snd, "off", "ui/icon_sound_off", name="SoundOffImage", size=(56, 56), color="#ff5a4a",
                                  enabled=False)
        mus = ui.button(c, "music", None, [binding(gb, "MusicOnOff")], name="MusicSwitch", anchor=ui.TOP_RIGHT,
                        offset=(-24, -70), size=(76, 76), icon="ui/icon_music", sprite="ui/round", color="#1d2b44cc",
                        tooltip="Music on or off", outline=ui.RIM)
        self.music_off = ui.image(mus, "off", "ui/icon_music_off", name="MusicOffImage", size=(56, 56), enabled=False)

    def bind_pause(self, gb):
        p = self.pause_body
        for k, (oid, label, op, icon, col) in enumerate([
                ("resume", "RESUME", "ResumeBtnPressed", "ui/icon_play", ui.GOOD),
                ("restart", "RESTART", "RestartBtnPressed", "ui/icon_restart", ui.ACCENT),
                ("home", "HOME", "HomeBtnPressed", "ui/icon_home", ui.ACCENT),
                ("garage", "GARAGE", "GarageBtnClicked", "ui/icon_garage", "#5a6a8a")]):
            ui.button(p, oid, label, [binding(gb, op)], name=label.title() + "Button", offset=(0, 130 - 88 * k),
                      size=(360, 74), icon=icon, color=col)
        common.controls_button(self.pause, p, offset=(0, 130 - 88 * 4), size=(360, 74), font=30)

    def bind_results(self, gb, lc):
        w = self.complete_body
        ui.button(w, "next", "NEXT LEVEL", [binding(gb, "NextBtnPressed")], name="NextButton", offset=(0, -206),
                  size=(360, 80), icon="ui/icon_next", color=ui.GOOD)
        ui.button(w, "bonus", "x3 BONUS", [binding(lc, "RewardedLevelComp")], name="RewardedButton", offset=(0, -102),
                  size=(300, 68), icon="ui/icon_video", color="#8a4ad8", font=26)
        for body, bonus in ((self.fail_body, "RewardedLevelFail"), (self.timeup_body, None)):
            ui.button(body, "restart", "TRY AGAIN", [binding(gb, "RestartBtnPressed")], name="RestartButton",
                      offset=(0, -206), size=(360, 80), icon="ui/icon_restart", color=ui.GOOD)
            if bonus:
                ui.button(body, "bonus", "x3 BONUS", [binding(lc, bonus)], name="RewardedButton", offset=(0, -102),
                          size=(300, 68), icon="ui/icon_video", color="#8a4ad8", font=26)
        for body in (self.complete_body, self.fail_body, self.timeup_body):
            ui.button(body, "home", None, [binding(gb, "HomeBtnPressed")], name="HomeButton", offset=(-260, -206),
                      size=(84, 84), icon="ui/icon_home", sprite="ui/round", tooltip="Back to the menu")

    def bind_rate(self, gb):
        ui.button(self.rate_body, "now", "RATE NOW", [binding(gb, "RateNow"), binding(gb, "Later")], name="RateNowButton",
                  offset=(-150, -110), size=(260, 74), color=ui.GOOD)
        ui.button(self.rate_body, "later", "LATER", [binding(gb, "Later")], name="LaterButton", offset=(150, -110),
                  size=(260, 74), color="#5a6a8a")
        ui.button(self.objective_body, "ok", "OK", [binding(gb, "OKBtnOPPressed")], name="OkButton", anchor=ui.BOTTOM,
                  offset=(0, 70), size=(260, 80), color=ui.GOOD)

    def registry(self):
        return dict(gamePlayControlsPanel=self.controls, levelPausePanel=self.pause, levelCompletePanel=self.complete,
                    levelFailPanel=self.fail, timeUpPanel=self.timeup, rateUsPanel=self.rate,
                    objectivePanel=self.objective, objectiveTxt=self.objective_text.ref("Text"),
                    soundOffImg=self.sound_off.ref("Image"), musicOffImg=self.music_off.ref("Image"),
                    yellowStar3=self.stars[2].ref("Image"), yellowStar2=self.stars[1].ref("Image"),
                    yellowStar1=self.stars[0].ref("Image"), earningTxt=[t.ref("Text") for t in self.earnings])
