"""The main-menu scene ("MainMenu"): the home menu over a riding yard, the garage with its 3D
stage of the eleven bikes, the level list of two groups of ten, the settings, exit and privacy
panels, the age gate, the loading screen of the gameplay scene, the menu's sound registry and
the ad, review and app-services objects the menu calls."""

from . import bikes as bikelib, records, tips, ui
from . import sound_registry as registry
from .looks import look_euler
from .assets import clip, sprite
from .menu_common import (ads_initializer, backdrop, coin_box, remote_switches, round_button, side_banner, title,
                          wide_button)
from .scene import Scene, binding, comp

LEVELS = 20
GROUP = 10
PROMOS = ["menu/promo_loop", "menu/promo_jump", "menu/promo_garage"]
AD_CARD_LINK = "market://search?q=pub:Stuntbike+Developers"
GARAGE_AT = (400.0, 0.0, 0.0)   # far from the yard, so neither camera sees the other's set
BAR_NAMES = [("speed", "SPEED"), ("accel", "ACCELERATION"), ("brake", "BRAKE"), ("grip", "GRIP")]
BAR_COLORS = ["#f08a24", "#3aa04a", "#d8452e", "#2a62d8"]


def build(bike_list):
    s = Scene("MainMenu")
    powers = bikelib.powers(bike_list)

    menu = s.add("menu", name="MainMenuManager")
    mm = menu.ref("MainMenuHandler")
    sound_registry(s)

    yard(s, bike_list)
    stage, stage_bikes = garage_stage(s, bike_list, powers)

    canvas = ui.canvas(s, name="MenuCanvas")
    home = Home(canvas, mm)
    garage = Garage(canvas, mm, stage_bikes, bike_list, powers)
    levels = LevelList(canvas, mm)
    settings = settings_panel(canvas)
    exit_panel = exit_confirmation(canvas, mm)
    privacy = privacy_notice(canvas, mm)
    age_gate(s, canvas)
    loading = loading_screen(canvas)
    levels.finish(loading)
    black = ads_overlay(canvas)

    menu.add(comp("MainMenuHandler",
                  mainMenuPanel=home.panel, vehicleSelectionPanel=garage.panel, vehicleSelection3DPanel=stage,
                  levelSelectionPanel=levels.panel, exitPanel=exit_panel, SettingPanel=settings,
                  privacyPanel=privacy, coinsTxt=home.coins.ref("Text"), coinsTxt2=levels.coins.ref("Text"),
                  ads=home.ads, adsimg=[sprite(p) for p in PROMOS], Randomvalue=0))
    garage.finish()

    remote_switches(s)
    ads_initializer(s)
    side_banner(s)
    s.add("adsoverlay", name="AdsBlackImage", components=[comp("AdsBlackImage", blackimg=black)])
    s.add("review", name="InAppReviewHandling", components=[comp("InAppReviewHandling")])
    return s


# --- sound ----------------------------------------------------------------------------------------


def sound_registry(s):
    specs = [
        ("btnClickSound", "ButtonClickSound", "sfx/click", False, False, 1),
        ("wooshSound", "WooshSound", "sfx/whoosh", False, False, 1),
        ("unlockBikeSound", "UnlockBikeSound", "sfx/unlock", False, False, 1),
        # The registry sets the music's volume from the stored switch when it starts.
        ("mmSound", "MenuMusic", "music/menu", True, True, 0.5),
    ]
    return registry.build(s, "audio", "AudioManagerMM", "AudioManagerMM", specs, clip)[0]


# --- 3D sets --------------------------------------------------------------------------------------


def yard(s, bike_list):
    """What the home menu shows behind its buttons: a riding yard with ramps and a parked bike."""
    y = s.add("yard", name="MenuYard")
    y.child("ground", name="Ground", components=[
        comp("MeshDrawable", shape="Box", size=[120, 0.2, 120], center=[0, -0.1, 0], color="#7ab060")])
    y.child("track", name="Track", components=[
        comp("MeshDrawable", shape="Box", size=[5, 0.05, 90], center=[0, 0.02, 10], color="#b89060")])
    for i, (z, h, pitch) in enumerate([(6, 0.6, -16), (22, 1.0, -22), (40, 0.8, -18)]):
        y.child("ramp%d" % i, name="Ramp", position=(0, 0, z), rotation=(pitch, 0, 0), components=[
            comp("MeshDrawable", shape="Box", size=[4, 0.4, 6], center=[0, h * 0.5, 0], color="#8a6040")])
    for i, (x, z) in enumerate([(-6, 4), (-7, 14), (-6.5, 26), (6, 10), (7, 30)]):
        y.child("tyre%d" % i, name="TyreStack", position=(x, 0, z), components=[
            comp("MeshDrawable", shape="Cylinder", size=[1.2, 0.4, 1.2], center=[0, 0.2, 0], color="#22242a"),
            comp("MeshDrawable", shape="Cylinder", size=[1.2, 0.4, 1.2], center=[0, 0.6, 0], color="#2a2c32"),
            comp("MeshDrawable", shape="Cylinder", size=[1.2, 0.4, 1.2], center=[0, 1.0, 0], color="#f0f0f0")])
    for i, (x, z, h) in enumerate([(-30, 60, 14), (25, 70, 18), (60, 40, 12), (-60, 30, 10)]):
        y.child("hill%d" % i, name="Hill", position=(x, 0, z), components=[
            comp("MeshDrawable", shape="Sphere", size=[h * 3, h, h * 3], color="#5a9050")])
    bikelib.model(s, "yardbike", bike_list[0], parent=y, name="YardBike",
                  position=(0.4, bikelib.WHEEL_RADIUS - bikelib.WHEEL_Y, 2.5), rotation=(0, 62, 0))
    at = (8.5, 2.4, -5)
    y.child("camera", name="MenuCamera", position=at, rotation=look_euler(at, (-1.2, 1.3, 4.2)), components=[
        comp("ViewCamera", fieldOfView=50, nearClip=0.3, farClip=400, depth=0, background="#8fc0ea")])
    return y


def garage_stage(s, bike_list, powers):
    """The garage's 3D panel: a turntable in a dark hall, the eleven bikes on it in vehicle-index
    order (bike 0 shown), a name plate on each, and the showcase camera orbiting the bike."""
    stage = s.add("garage3d", name="VehicleSelection3DPanel", active=False, position=GARAGE_AT)
    stage.child("floor", name="Floor", components=[
        comp("MeshDrawable", shape="Box", size=[60, 0.2, 60], center=[0, -0.1, 0], color="#2a2f3a")])
    stage.child("turntable", name="Turntable", components=[
        comp("MeshDrawable", shape="Cylinder", size=[5.2, 0.2, 5.2], center=[0, 0.1, 0], color="#d8dce4"),
        comp("MeshDrawable", shape="Cylinder", size=[5.6, 0.1, 5.6], center=[0, 0.03, 0], color="#f08a24")])
    for i, (x, z) in enumerate([(-14, 0), (14, 0), (0, 14), (0, -14)]):
        stage.child("wall%d" % i, name="Wall", position=(x, 0, z), rotation=(0, 90 if x else 0, 0), components=[
            comp("MeshDrawable", shape="Box", size=[28, 9, 0.4], center=[0, 4.5, 0], color="#3a4252"),
            comp("MeshDrawable", shape="Box", size=[28, 0.4, 0.5], center=[0, 3.2, 0], color="#f08a24")])
    holder = stage.child("bikes", name="Bikes", position=(0, 0.2 + bikelib.WHEEL_RADIUS - bikelib.WHEEL_Y, 0))
    shown = []
    for v, bike in enumerate(bike_list):
        b = bikelib.model(s, "gbike%02d" % v, bike, parent=holder, name="GarageBike%02d" % v, active=v == 0)
        b.add(comp("VehiclePowers", **powers[v]), comp("SelfCameraConfig", automatic=True))
        plate = b.child("plate", name="NamePlate", components=[ui.rect(ui.TOP, (0, -128), (520, 60))])
        ui.text(plate, "name", bike["name"].upper(), name="BikeName", size=(520, 60), font=44, color=ui.WHITE,
                bold=True)
        shown.append(b)
    target = stage.child("spin", name="RotationTarget", position=(0, 1.0, 0))
    pivot = stage.child("pivot", name="CameraPivot", position=(0, 1.0, 0))
    at = (6.4, 1.7, 3.4)
    pivot.child("camera", name="GarageCamera", position=at, rotation=look_euler(at, (0, -0.1, 0)), components=[
        comp("ViewCamera", fieldOfView=42, nearClip=0.2, farClip=120, depth=2, background="#1a1e26")])
    stage.add(comp("CameraRotationHandler", cameraParentPivot=pivot, targetObject=target, cameraSpeed=6))
    return stage, shown


# --- home -----------------------------------------------------------------------------------------


class Home:
    """The home menu: logo, coins with the video offer, play and garage, the picture that
    changes, and a row of small buttons."""

    def __init__(self, canvas, mm):
        p = ui.group(canvas, "home", name="MainMenuPanel")
        self.panel = p
        logo = ui.image(p, "logo", sprite("menu/logo"), name="Logo", anchor=ui.TOP_LEFT, offset=(40, -24),
                        size=(400, 150))
        logo.components[0].fields["pivot"] = [0, 1]
        self.coins = coin_box(p, "coins", "CoinBox")
        wide_button(p, "freecoins", "FreeCoinsButton", "+500", [binding(mm, "WatchVideoToGetCoins")],
                    anchor=ui.TOP_RIGHT, offset=(-24, -144), size=(250, 64), color="#8a4ad8", icon="ui/icon_video",
                    font=28)
        wide_button(p, "play", "PlayButton", "PLAY", [binding(mm, "StartBtnMMP")], anchor=ui.LEFT, offset=(80, 20),
                    size=(360, 100), color=ui.GOOD, icon="ui/icon_play", font=46, first=True)
        wide_button(p, "garage", "GarageButton", "GARAGE", [binding(mm, "GarageBtnClicked")], anchor=ui.LEFT,
                    offset=(80, -100), size=(360, 90), icon="ui/icon_garage", font=38)
        card = p.child("ads", name="AdsPicture", components=[
            ui.rect(ui.BOTTOM_RIGHT, (-40, 40), (270, 198)), comp("Image", sprite=sprite(PROMOS[0]), color=ui.WHITE),
            comp("Button", onPress=[binding(mm, "MoreGamesBtnMMP")])])
        ui.text(card, "caption", "MORE GAMES", name="Caption", anchor=ui.BOTTOM, offset=(0, 22), size=(280, 40),
                font=26, color=ui.WHITE, bold=True)
        self.ads = card
        row = [("settings", "SettingsButton", "ui/icon_settings", "SettingActive", "Settings"),
               ("rate", "RateUsButton", "menu/icon_rate", "RateUsBtnMMP", "Rate the game"),
               ("more", "MoreGamesButton", "menu/icon_more", "MoreGamesBtnMMP", "More games"),
               ("privacy", "PrivacyButton", "menu/icon_privacy", "PrivacyBtn", "Privacy"),
               ("exit", "ExitButton", "menu/icon_exit", "ExitBtnMMP", "Quit the game")]
        for i, (oid, name, icon, op, tip) in enumerate(row):
            round_button(p, oid, name, icon, [binding(mm, op)], tip, anchor=ui.BOTTOM, offset=(-240 + 120 * i, 70),
                         size=92, color=ui.BAD if oid == "exit" else "#1d2b44dd")


# --- garage ---------------------------------------------------------------------------------------


class Garage:
    """The garage's screen panel over its 3D stage: back, coins, the four bars, the arrows, price
    and lock, buy or play, and the not-enough-coins dialog."""

    def __init__(self, canvas, mm, stage_bikes, bike_list, powers):
        self.mm = mm
        self.bikes = stage_bikes
        self.prices = [b["price"] for b in bike_list]
        p = ui.group(canvas, "garage", name="VehicleSelectionPanel", active=False)
        self.panel = p
        self.handler = p.ref("VehicleSelectionHandler")
        self.header(p)
        self.stat_bars(p, powers[0])
        self.arrows(p)
        self.price_and_buy(p)
        self.no_coins_dialog(p)

    def header(self, p):
        """Back, the title and the coins."""
        mm = self.mm
        round_button(p, "back", "BackButton", "menu/icon_back", [binding(mm, "BackBtnVSP")], "Back to the menu",
                     anchor=ui.TOP_LEFT, offset=(70, -60), size=88)
        title(p, "title", "GARAGE", offset=(0, -44), font=50)
        self.coins = coin_box(p, "coins", "CoinBox")

    def stat_bars(self, p, first):
        # The bars stand clear of the medium rectangle's corner below them.
        stats = p.child("stats", name="Stats", components=[
            ui.rect(ui.LEFT, (30, 50), (380, 300)), comp("Image", sprite=sprite("ui/panel"), color="#1d2b44cc")])
        self.bars, self.values = [], []
        for i, (field, label) in enumerate(BAR_NAMES):
            y = 104 - 70 * i
            ui.text(stats, "label%d" % i, label, name=label.capitalize() + "Label", offset=(-40, y + 16),
                    size=(260, 30), font=22, color="#c8d0e0", bold=True, align="Left")
            ui.image(stats, "back%d" % i, sprite("ui/bar_back"), name="BarBack", offset=(-30, y - 14), size=(280, 22),
                     color="#0c1018")
            bar = ui.image(stats, "bar%d" % i, sprite("ui/bar_fill"), name=field.capitalize() + "Bar",
                           offset=(-30, y - 14), size=(280, 22), color=BAR_COLORS[i], fill_kind="Horizontal",
                           amount=first[field])
            value = ui.text(stats, "value%d" % i, str(first[field + "value"]), name=field.capitalize() + "Value",
                            offset=(140, y - 14), size=(80, 36), font=28, color=ui.WHITE, bold=True, align="Right")
            self.bars.append(bar)
            self.values.append(value)

    def arrows(self, p):
        """The arrows that step through the bikes."""
        self.prev = round_button(p, "prev", "PreviousVehicleButton", "menu/arrow_left",
                                 [binding(self.handler, "PreviousVehicleBtn")], "Previous bike", offset=(-190, -10),
                                 size=96, interactable=False)
        self.next = round_button(p, "next", "NextVehicleButton", "menu/arrow_right",
                                 [binding(self.handler, "NextVehicleBtn")], "Next bike", offset=(190, -10), size=96)

    def price_and_buy(self, p):
        mm = self.mm
        price = p.child("price", name="PriceBox", components=[
            ui.rect(ui.RIGHT, (-40, 40), (280, 80)), comp("Image", sprite=sprite("ui/button"), color="#1d2b44cc")])
        # Coin, price and (for a bike to buy) the lock, side by side.
        # Bike 0, on display first, is open: OWNED without a coin.
        self.price_coin = ui.image(price, "coin", sprite("ui/coin"), name="CoinIcon", anchor=ui.LEFT, offset=(16, 0),
                                   size=(46, 46), active=False)
        self.price = ui.text(price, "amount", "OWNED", name="VehiclePrice", offset=(-4, 0), size=(168, 60), font=34,
                             color=ui.GOLD, bold=True)
        self.lock = price.child("lock", name="LockImage", components=[
            ui.rect(ui.RIGHT, (-14, 0), (48, 48)), comp("Image", enabled=False, sprite=sprite("ui/lock"),
                                                          color=ui.WHITE)])
        self.buy = wide_button(p, "buy", "BuyButton", "BUY", [binding(self.handler, "BuySingleVehicleBtn")],
                               anchor=ui.RIGHT, offset=(-40, -60), size=(280, 90), color=ui.ACCENT,
                               icon="ui/coin", font=40, active=False)
        self.play = wide_button(p, "play", "SelectButton", "RIDE IT",
                                [binding(self.handler, "SelectedVehicle"), binding(mm, "PlayBtnVSP")],
                                anchor=ui.RIGHT, offset=(-40, -60), size=(280, 90), color=ui.GOOD,
                                icon="ui/icon_next", font=38)
        ui.text(p, "hint", "Drag to turn the bike", name="Hint", anchor=ui.BOTTOM, offset=(0, 40), size=(500, 40),
                font=24, color="#c8d0e0")

    def no_coins_dialog(self, p):
        mm = self.mm
        self.dialog, body = ui.panel(p, "nocoins", name="UnlockVehicleDialog", size=(720, 380))
        ui.text(body, "title", "NOT ENOUGH COINS", name="Title", anchor=ui.TOP, offset=(0, -56), size=(580, 70),
                font=44, bold=True, color=ui.BAD)
        self.dialog_words = ui.text(body, "words", "", name="PriceAndBalance", offset=(0, 40), size=(660, 44), font=28,
                                    bold=True)
        ui.text(body, "words2", "Win levels, or watch a video for 500 more.", name="Words2", offset=(0, 0),
                size=(660, 44), font=26)
        wide_button(body, "video", "WatchVideoButton", "+500", [binding(mm, "WatchVideoToGetCoins")],
                    anchor=ui.BOTTOM, offset=(-140, 36), size=(240, 80), color="#8a4ad8", icon="ui/icon_video")
        wide_button(body, "ok", "OKButton", "OK", [binding(self.handler, "OKUnlockDialogBtn")], anchor=ui.BOTTOM,
                    offset=(140, 36), size=(240, 80), color=ui.GOOD)

    def finish(self):
        self.panel.add(comp(
            "VehicleSelectionHandler",
            vehiclesArray=self.bikes, vehiclesPrice=self.prices, nextVehicleBtn=self.next,
            prevVehicleBtn=self.prev, buyBtn=self.buy, playBtn=self.play, lockImg=self.lock.ref("Image"),
            vehiclePriceTxt=self.price.ref("Text"), coinsTxt=self.coins.ref("Text"), unlockVehicleDialog=self.dialog,
            imgsproperty=[b.ref("Image") for b in self.bars], Txtproperty=[t.ref("Text") for t in self.values],
            vehicleNumber=0, currentVehicle=0, priceCoin=self.price_coin, unlockDialogTxt=self.dialog_words.ref("Text")))


# --- level list -----------------------------------------------------------------------------------


class LevelList:
    """Twenty level buttons in two groups of ten, each locked under a lock that explains itself
    and carries a video badge that plays the level once; arrows between the groups."""

    def __init__(self, canvas, mm):
        self.mm = mm
        p = ui.group(canvas, "levels", name="LevelSelectionPanel", active=False)
        self.panel = p
        self.handler = p.ref("LevelSelectionHandler")
        self.header(p)
        self.level_groups(p)
        self.arrows_and_card(p)
        self.locked_dialog(p)

    def header(self, p):
        """The backdrop, back, the title and the coins."""
        mm = self.mm
        backdrop(p, color="#24406a")
        round_button(p, "back", "BackButton", "menu/icon_back", [binding(mm, "BackBtnLSP")], "Back to the garage",
                     anchor=ui.TOP_LEFT, offset=(70, -60), size=88)
        title(p, "title", "SELECT LEVEL", offset=(0, -44), font=50)
        self.coins = coin_box(p, "coins", "CoinBox")

    def level_groups(self, p):
        """The two groups of ten level tiles."""
        self.buttons, self.locks, self.groups, self.medals, self.standings = [], [], [], [], []
        for g in range(LEVELS // GROUP):
            group = ui.group(p, "group%d" % (g + 1), name="LevelsGroup%d" % (g + 1), active=g == 0)
            ui.text(group, "caption", "LEVELS %d - %d" % (g * GROUP + 1, (g + 1) * GROUP), name="Caption",
                    anchor=ui.TOP, offset=(0, -118), size=(500, 44), font=30, color=ui.GOLD, bold=True)
            self.groups.append(group)
            for k in range(GROUP):
                self.level_button(group, g * GROUP + k, k)

    def arrows_and_card(self, p):
        """The arrows between the groups and the more-games card."""
        self.left = round_button(p, "left", "LeftArrow", "menu/arrow_left", [binding(self.handler, "Group1Levels")],
                                 "Levels 1 - 10", anchor=ui.LEFT, offset=(40, -10), size=96, interactable=False)
        self.right = round_button(p, "right", "RightArrow", "menu/arrow_right",
                                  [binding(self.handler, "Group2Levels")], "Levels 11 - 20", anchor=ui.RIGHT,
                                  offset=(-40, -10), size=96)
        card = p.child("adcard", name="AdCard", components=[
            ui.rect(ui.BOTTOM_RIGHT, (-40, 36), (260, 70)), comp("Image", sprite=sprite("ui/button"), color="#8a4ad8"),
            comp("Button", onPress=[binding(self.handler, "AdCardLink", AD_CARD_LINK)])])
        ui.text(card, "label", "MORE GAMES", name="Label", size=(240, 50), font=26, color=ui.WHITE, bold=True)

    def locked_dialog(self, p):
        self.dialog, body = ui.panel(p, "lockeddialog", name="LevelLockedDialog", size=(640, 360))
        ui.image(body, "lock", sprite("ui/lock"), name="LockIcon", anchor=ui.TOP, offset=(0, 48), size=(96, 96))
        ui.text(body, "title", "LEVEL LOCKED", name="Title", anchor=ui.TOP, offset=(0, -70), size=(580, 70), font=44,
                bold=True, color=ui.BAD)
        ui.text(body, "words", "Win the level before it to open it,", name="Words", offset=(0, 10), size=(600, 40),
                font=27)
        ui.text(body, "words2", "or tap its video badge to ride it once.", name="Words2", offset=(0, -30),
                size=(600, 40), font=27)
        wide_button(body, "ok", "OKButton", "OK", [binding(self.handler, "LevelLockedDialogOKBtn")],
                    anchor=ui.BOTTOM, offset=(0, 36), size=(240, 80), color=ui.GOOD)

    def level_button(self, group, index, k):
        """A tile with its level's number on top. A locked tile turns slate (its number stays
        readable) and carries a strip along its foot: the padlock, which explains the lock, and
        the video badge, which plays the level once."""
        col, row = k % 5, k // 5
        at = (-380 + 190 * col, 50 - 170 * row)
        b = ui.button(group, "level%d" % (index + 1), None, [binding(self.handler, "SelectLevel", index)],
                      name="Level%dButton" % (index + 1), offset=at, size=(164, 140), color=ui.ACCENT,
                      sprite=sprite("menu/level_tile"), interactable=False, tooltip="Ride level %d" % (index + 1),
                      disabled=[0.42, 0.47, 0.58, 1])
        ui.text(b, "number", str(index + 1), name="Number", offset=(0, 20), size=(150, 84), font=58, color=ui.WHITE,
                bold=True)
        lock = b.child("lock", name="Lock%d" % (index + 1), components=[
            ui.rect(ui.BOTTOM, (0, 6), (152, 48)), comp("Image", sprite=sprite("ui/button"), color="#1d2b44e6"),
            comp("Button", onPress=[binding(self.handler, "LevelLockedDialog")],
                 tooltip="Locked: win level %d to open it" % index if index else "Locked")])
        ui.image(lock, "icon", sprite("ui/lock"), name="LockIcon", anchor=ui.LEFT, offset=(8, 0), size=(34, 34))
        badge = lock.child("video", name="VideoBadge", components=[
            ui.rect(ui.RIGHT, (-6, 0), (98, 36)), comp("Image", sprite=sprite("ui/button"), color="#8a4ad8"),
            comp("Button", onPress=[binding(self.handler, "SelectLevelWithWatchVideo", index)],
                 tooltip="Watch a video to ride it once")])
        ui.image(badge, "icon", sprite("ui/icon_video"), name="Icon", anchor=ui.LEFT, offset=(6, 0), size=(24, 24))
        ui.text(badge, "label", "PLAY", name="Label", anchor=ui.LEFT, offset=(34, 0), size=(58, 30), font=18,
                color=ui.WHITE, bold=True)
        self.buttons.append(b)
        self.locks.append(lock)
        self.medals.append(records.level_medal(b, index, sprite("ui/button")))
        self.standings.append(records.level_standing(group, index, at))

    def finish(self, loading):
        self.panel.add(comp(
            "LevelSelectionHandler",
            levelsArrayBtn=self.buttons, levelsLockImages=self.locks, levelsGroup1=self.groups[0],
            levelsGroup2=self.groups[1], leftbtn=self.left, rightbtn=self.right, levelLockedDialog=self.dialog,
            loadingScreen=loading, loadingScene=loading.ref("SceneLoader")))
        records.level_medals(self.panel, self.medals)
        records.level_standings(self.panel, self.standings)


# --- panels ---------------------------------------------------------------------------------------


def settings_panel(canvas):
    """Sound and music, each with the button that changes it: "on" showing while it is on (a
    press turns it off), "off" while it is off; and the ghost's choice, one button naming it
    (off, my best, world best: the last only while a board is set), a press moving it on."""
    holder, body = ui.panel(canvas, "settings", name="SettingPanel", size=(620, 560))
    sp = holder.ref("SettingPanelNew")
    ghost = holder.ref("GhostSetting")
    ui.image(body, "icon", sprite("ui/icon_settings"), name="Icon", anchor=ui.TOP, offset=(0, 45), size=(90, 90))
    ui.text(body, "title", "SETTINGS", name="Title", anchor=ui.TOP, offset=(0, -64), size=(500, 70), font=46,
            bold=True)
    found = {}
    rows = [("sound", "SOUND", ("ui/icon_sound", "ui/icon_sound_off")),
            ("music", "MUSIC", ("ui/icon_music", "ui/icon_music_off"))]
    for i, (kind, label, (icon_on, icon_off)) in enumerate(rows):
        y = 110 - 100 * i
        ui.text(body, kind + "label", label, name=label.capitalize() + "Label", offset=(-130, y), size=(240, 60),
                font=36, bold=True, align="Left")
        found[kind + "Off"] = wide_button(body, kind + "off", label.capitalize() + "OffButton", "ON",
                                          [binding(sp, kind.capitalize() + "Off")], offset=(140, y), size=(200, 76),
                                          color=ui.GOOD, icon=icon_on)
        found[kind + "On"] = wide_button(body, kind + "on", label.capitalize() + "OnButton", "OFF",
                                         [binding(sp, kind.capitalize() + "On")], offset=(140, y), size=(200, 76),
                                         color=ui.BAD, icon=icon_off, active=False)
    y = 110 - 100 * len(rows)
    ui.text(body, "ghostlabel", "GHOST", name="GhostLabel", offset=(-170, y), size=(160, 60), font=36, bold=True,
            align="Left")
    choices = [("off", "GhostChoiceOff", "OFF", ui.BAD, False), ("mine", "GhostChoiceMine", "MY BEST", ui.GOOD, True),
               ("world", "GhostChoiceWorld", "WORLD BEST", ui.ACCENT, False)]
    for kind, name, label, color, active in choices:
        found["ghost_" + kind] = wide_button(body, "ghost" + kind, name, label, [binding(ghost, "Next")],
                                             offset=(110, y), size=(260, 76), color=color, font=28, active=active)
    # The keys the bike is ridden with: the window's controls screen.
    opener = holder.ref("ControlsScreenOpener")
    wide_button(body, "controls", "ControlsButton", "CONTROLS", [binding(opener, "Open")], anchor=ui.BOTTOM,
                offset=(-140, 36), size=(280, 80), color="#5a6a8a", icon="ui/icon_settings", font=24)
    wide_button(body, "ok", "OKButton", "OK", [binding(sp, "OK")], anchor=ui.BOTTOM, offset=(160, 36), size=(200, 80),
                color=ui.ACCENT)
    holder.add(comp("ControlsScreenOpener"))
    holder.add(comp("SettingPanelNew", soundOn=found["soundOn"], soundOff=found["soundOff"],
                    musicOn=found["musicOn"], musicOff=found["musicOff"], SettingPanel=holder))
    holder.add(comp("GhostSetting", offButton=found["ghost_off"], mineButton=found["ghost_mine"],
                    worldButton=found["ghost_world"]))
    return holder


def exit_confirmation(canvas, mm):
    holder, body = ui.panel(canvas, "exit", name="ExitPanel", size=(620, 340))
    ui.text(body, "title", "LEAVING ALREADY?", name="Title", anchor=ui.TOP, offset=(0, -60), size=(560, 70), font=44,
            bold=True)
    ui.text(body, "words", "Your progress is saved.", name="Words", offset=(0, 20), size=(560, 44), font=28)
    wide_button(body, "yes", "YesButton", "QUIT", [binding(mm, "YesBtnExitPanel")], anchor=ui.BOTTOM,
                offset=(-140, 36), size=(240, 80), color=ui.BAD)
    wide_button(body, "notnow", "NotNowButton", "NOT NOW", [binding(mm, "NotNowBtnExitPanel")], anchor=ui.BOTTOM,
                offset=(140, 36), size=(240, 80), color=ui.GOOD)
    return holder


PRIVACY_LINES = [
    "The game keeps your progress on this device only.",
    "It shows ads; the ad network may use an identifier",
    "of this device to choose them. Ratings go through",
    "the store's own review dialog.",
]


def privacy_notice(canvas, mm):
    holder, body = ui.panel(canvas, "privacy", name="PrivacyPanel", size=(820, 500))
    ui.text(body, "title", "PRIVACY", name="Title", anchor=ui.TOP, offset=(0, -56), size=(600, 70), font=46, bold=True)
    for i, line in enumerate(PRIVACY_LINES):
        ui.text(body, "line%d" % i, line, name="Line%d" % (i + 1), offset=(0, 100 - 46 * i), size=(760, 44), font=27)
    wide_button(body, "policy", "PrivacyPolicyButton", "READ THE POLICY", [binding(mm, "PrivacyPolicy")],
                anchor=ui.BOTTOM, offset=(-160, 36), size=(320, 80), color=ui.ACCENT, font=26)
    wide_button(body, "close", "CloseButton", "CLOSE", [binding(mm, "PrivacyBtnExit")], anchor=ui.BOTTOM,
                offset=(180, 36), size=(240, 80), color=ui.GOOD)
    return holder


def age_gate(s, canvas):
    """Asked once per installation, when the menu first starts."""
    holder, body = ui.panel(canvas, "agegate", name="PrivacyAgePanel", size=(760, 440))
    gate = s.add("agepolicy", name="PrivacyAgePolicy")
    policy = gate.ref("PrivacyAgePolicy")
    ui.text(body, "title", "HOW OLD ARE YOU?", name="Title", anchor=ui.TOP, offset=(0, -60), size=(700, 70), font=46,
            bold=True)
    ui.text(body, "words", "We ask once, so that the ads suit your age.", name="Words", anchor=ui.TOP,
            offset=(0, -120), size=(700, 40), font=26)
    slider = body.child("slider", name="AgeSlider", components=[
        ui.rect(ui.CENTER, (0, 10), (560, 56)),
        comp("Slider", minValue=0, maxValue=100, integersOnly=True, interactable=True, value=0,
             onValueChanged=[binding(policy, "TextChange")])])
    age = ui.text(body, "age", "0 Year(s) old", name="AgeText", offset=(0, -60), size=(500, 50), font=34,
                  color=ui.INK, bold=True)
    wide_button(body, "agree", "AgreeButton", "AGREE", [binding(policy, "Agree")], anchor=ui.BOTTOM,
                offset=(0, 36), size=(260, 80), color=ui.GOOD)
    gate.add(comp("PrivacyAgePolicy", PrivacyPanel=holder, slider=slider.ref("Slider"), ageText=age.ref("Text")))
    return holder


def loading_screen(canvas):
    """Hidden until a level is started: the bar fills with the load, the spinner shows until
    the ride is ready, then the tap-to-continue button."""
    p = canvas.child("loading", name="LoadingScreen", active=False, components=[ui.fill()])
    backdrop(p, color="#1d2b44", picture="menu/backdrop")
    ui.image(p, "logo", sprite("menu/logo"), name="Logo", anchor=ui.TOP, offset=(0, -120), size=(480, 180))
    tip = ui.text(p, "tip", tips.TIPS[0], name="Tip", anchor=ui.BOTTOM, offset=(0, 170), size=(1000, 44), font=24,
                  color="#c8d0e0")
    spinner = ui.image(p, "spinner", sprite("menu/spinner"), name="LoadingCircle", offset=(0, 0), size=(110, 110),
                       color=ui.GOLD)
    spinner.add(comp("SI_Spinner", m_spin=[0, 0, -240]))
    ui.text(spinner, "label", "LOADING", name="Label", offset=(0, -86), size=(300, 44), font=28, color=ui.WHITE,
            bold=True)
    ui.image(p, "barback", sprite("ui/bar_back"), name="LoadingBarBack", anchor=ui.BOTTOM, offset=(0, 100),
             size=(600, 34), color="#0c1018")
    bar = ui.image(p, "bar", sprite("ui/bar_fill"), name="LoadingBar", anchor=ui.BOTTOM, offset=(0, 100),
                   size=(600, 34), color=ui.ACCENT, fill_kind="Horizontal", amount=0)
    tap = wide_button(p, "tap", "TapToContinueButton", "TAP TO CONTINUE", [binding(p.ref("SceneLoader"),
                                                                                   "TabToContinue")],
                      offset=(0, -20), size=(460, 96), color=ui.GOOD, icon="ui/icon_play", font=34, active=False)
    p.add(comp("SceneLoader", fillImageBar1=bar.ref("Image"), tapToContinueBtn=tap, loadingCircle=spinner,
               adflag=False, sceneName=""),
          comp("LoadingTips", tips=list(tips.TIPS), tipText=tip.ref("Text")))
    return p


def ads_overlay(canvas):
    black = canvas.child("adsblack", name="AdsBlackScreen", active=False, components=[
        ui.fill(), comp("Image", sprite=sprite("ui/black"), color="#000000")])
    ui.text(black, "loading", "Loading...", name="LoadingText", size=(600, 80), font=40, color=ui.WHITE, bold=True)
    return black
