"""What the splash and the main-menu scenes share: the app-services and ad objects every
front-end scene carries, so each also runs when started on its own, and the widgets they are
built of."""

from . import ui
from .assets import sprite
from .scene import comp


def remote_switches(scene):
    """The app-services start-up that sets the ad switches from the remote configuration."""
    return scene.add("firebase", name="FirebaseInit", components=[comp("FirebaseInit")])


def ads_initializer(scene):
    return scene.add("adsinit", name="AdsInitializer", components=[comp("AdsInitializer")])


def side_banner(scene):
    """The medium-rectangle controller. The first one of the run keeps itself across loads and a
    later copy removes itself, so every front-end scene may carry one."""
    return scene.add("sidebanner", name="SideBannerAds", components=[
        comp("SideBannerAds", position="BOTTOMLEFTRECT", bannerType="Banner", bannerId="", forceReload=False,
             debug=False)])


def backdrop(parent, oid="backdrop", name="Backdrop", color="#1d2b44", picture="menu/backdrop"):
    """A full-screen picture behind a panel's widgets; it also keeps taps from reaching what lies
    under the panel."""
    return parent.child(oid, name=name, components=[ui.fill(), comp("Image", sprite=sprite(picture), color=color)])


def title(parent, oid, words, offset=(0, -50), size=(720, 80), font=52, color=ui.WHITE):
    return ui.text(parent, oid, words, name="Title", anchor=ui.TOP, offset=offset, size=size, font=font, color=color,
                   bold=True)


def coin_box(parent, oid, name, anchor=ui.TOP_RIGHT, offset=(-24, -66)):
    """A coin balance: the coin and its text. Returns the text object."""
    box = parent.child(oid, name=name, components=[
        ui.rect(anchor, offset, (250, 64)), comp("Image", sprite=sprite("ui/button"), color="#1d2b44cc")])
    ui.image(box, "coin", sprite("ui/coin"), name="CoinIcon", anchor=ui.LEFT, offset=(14, 0), size=(44, 44))
    return ui.text(box, "amount", "0", name="CoinsText", anchor=ui.LEFT, offset=(68, 0), size=(170, 56), font=34,
                   color=ui.GOLD, bold=True, align="Left")


def round_button(parent, oid, name, icon, presses, tooltip, anchor=ui.CENTER, offset=(0, 0), size=96,
                 color="#1d2b44dd", active=True, interactable=True):
    return ui.button(parent, oid, None, presses, name=name, anchor=anchor, offset=offset, size=(size, size),
                     icon=sprite(icon), sprite=sprite("ui/round"), color=color, active=active,
                     interactable=interactable, tooltip=tooltip)


def wide_button(parent, oid, name, label, presses, offset=(0, 0), size=(300, 80), color=ui.ACCENT, icon=None,
                anchor=ui.CENTER, font=30, active=True, first=False):
    return ui.button(parent, oid, label, presses, name=name, anchor=anchor, offset=offset, size=size, color=color,
                     sprite=sprite("ui/button"), icon=sprite(icon) if icon else None, font=font, active=active,
                     first=first)
