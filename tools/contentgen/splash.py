"""The splash scene ("Splash"), the first scene of the game: a bike on show under a slowly
orbiting camera, the logo, the splash loader with its hidden tap-to-continue button, and the
services that start with the game: the app-services start-up, the ad package's start, the
medium-rectangle controller and the notice panels of the interstitial controller, which keep
themselves for the rest of the run."""

from . import bikes as bikelib, ui
from .looks import look_euler
from .assets import sprite
from .menu_common import ads_initializer, remote_switches, side_banner, wide_button
from .scene import Scene, binding, comp

SKY = "#f0a560"


def build(bike_list):
    s = Scene("Splash")
    showcase(s, bike_list)
    canvas = ui.canvas(s, name="SplashCanvas")

    loader = s.add("loader", name="SplashLoader")
    ui.image(canvas, "logo", sprite("menu/logo"), name="Logo", anchor=ui.TOP, offset=(0, -56), size=(520, 195))
    ui.text(canvas, "tagline", "Ramps. Loops. Twenty courses.", name="Tagline", anchor=ui.TOP, offset=(0, -262),
            size=(800, 50), font=32, color=ui.INK, bold=True)
    foot = canvas.child("foot", name="Footer", components=[
        ui.rect(ui.BOTTOM, (0, 0), (1280, 130), pivot=(0.5, 0)), comp("Image", color="#1d2b44d9")])
    ui.text(foot, "loading", "Loading...", name="LoadingText", offset=(20, 0), size=(300, 50), font=30,
            color=ui.WHITE)
    spin = ui.image(foot, "spinner", sprite("menu/spinner"), name="LoadingCircle", offset=(-110, 0), size=(56, 56),
                    color=ui.GOLD)
    spin.add(comp("SI_Spinner", m_spin=[0, 0, -240]))
    tap = wide_button(foot, "tap", "TapToContinueButton", "TAP TO CONTINUE",
                      [binding(loader.ref("SplashLoader"), "TabToContinue")], offset=(0, 0), size=(460, 90),
                      color=ui.GOOD, icon="ui/icon_play", font=34, active=False)
    loader.add(comp("SplashLoader", tapToContinueBtn=tap, appopen=False, sceneName=""))

    remote_switches(s)
    ads_initializer(s)
    side_banner(s)
    notices(s)
    return s


def showcase(s, bike_list):
    """Bike 0 on a kicker ramp in the evening light, the camera circling it."""
    stage = s.add("showcase", name="Showcase")
    stage.child("ground", name="Ground", components=[
        comp("MeshDrawable", shape="Box", size=[80, 0.2, 80], center=[0, -0.1, 0], color="#c89a62")])
    stage.child("ramp", name="Kicker", position=(-0.5, 0, 5.5), rotation=(-16, 0, 0), components=[
        comp("MeshDrawable", shape="Box", size=[3, 0.5, 5], center=[0, 0.2, 0], color="#7a5a3a")])
    for i, (x, z, h) in enumerate([(-9, -14, 5), (11, -18, 7), (-16, 6, 4), (15, 9, 6), (4, -28, 9)]):
        stage.child("hill%d" % i, name="Hill", position=(x, 0, z), components=[
            comp("MeshDrawable", shape="Sphere", size=[h * 2.4, h, h * 2.4], color="#a87a4a")])
    bikelib.model(s, "showbike", bike_list[0], parent=stage, name="ShowBike",
                  position=(0, bikelib.WHEEL_RADIUS - bikelib.WHEEL_Y, 0), rotation=(0, 10, 0))
    target = stage.child("spin", name="RotationTarget", position=(0, 0.8, 0))
    pivot = stage.child("pivot", name="CameraPivot", position=(0, 0.8, 0))
    at = (7.2, 1.9, 3.8)
    pivot.child("camera", name="SplashCamera", position=at, rotation=look_euler(at, (0, 0.95, 0)), components=[
        comp("ViewCamera", fieldOfView=45, nearClip=0.3, farClip=300, depth=0, background=SKY)])
    stage.add(comp("CameraRotationHandler", cameraParentPivot=pivot, targetObject=target, cameraSpeed=8))
    return stage


def notices(s):
    """The interstitial controller and its two notice panels, as its children so that they stay
    with it when it keeps itself across loads."""
    holder = s.add("adnotices", name="AdShowInterstitial")
    panel = holder.child("adpanel", name="AdNoticePanel", active=False, components=[
        ui.fill(), comp("Image", sprite=sprite("ui/black"), color="#000000e6")])
    ui.text(panel, "words", "Advertisement", name="Words", offset=(0, 20), size=(700, 70), font=44, color=ui.WHITE,
            bold=True)
    ui.text(panel, "wait", "The game goes on right after it.", name="Wait", offset=(0, -40), size=(700, 50), font=28,
            color="#c8d0e0")
    opener = holder.child("appopenpanel", name="AppOpenNoticePanel", active=False, components=[
        ui.fill(), comp("Image", sprite=sprite("ui/black"), color="#1d2b44f0")])
    ui.image(opener, "logo", sprite("menu/logo"), name="Logo", offset=(0, 60), size=(480, 180))
    ui.text(opener, "words", "Welcome back!", name="Words", offset=(0, -80), size=(700, 60), font=40, color=ui.WHITE,
            bold=True)
    holder.add(comp("AdShowInterstitial", adShowPanel=panel, adShowPanelopen=opener))
    return holder
