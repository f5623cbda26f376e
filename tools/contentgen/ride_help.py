"""The ride's help with the way back to the last checkpoint, in both gameplay scenes: the hint
that comes up when the bike is stuck (and the StuckWatch that shows it and, if the bike stays
stuck, puts it back as a fall), and on the level-controller flow's ride screen the falls left
with the way-back key. Every text that names a key takes the player's own binding at run time
(WayBackText); the words written here are what a run without the window's input shows."""

from . import ui
from .scene import comp

# Over the lower middle of the view, above the checkpoint caption and the another-chance panel
# (both at the foot): the bike rides in the middle, so the hint stays clear of it.
HINT = dict(anchor=ui.BOTTOM, offset=(0, 170), size=(640, 84))
WAY_BACK_WORDS = "Back to the checkpoint"


def way_back_text(parent, oid, name, offset, size, font, anchor=ui.CENTER, align="Center", color=ui.WHITE):
    t = ui.text(parent, oid, WAY_BACK_WORDS, name=name, anchor=anchor, offset=offset, size=size, font=font, color=color,
                bold=True, align=align)
    t.add(comp("WayBackText", text=t.ref("Text")))
    return t


def stuck_hint(canvas):
    """The hint, hidden until the bike is stuck. Made before the panels, which are drawn over it."""
    hint = canvas.child("stuckhint", name="StuckHint", active=False, components=[
        ui.rect(HINT["anchor"], HINT["offset"], HINT["size"]), comp("Image", sprite="ui/round", color="#1d2b44e6")])
    way_back_text(hint, "words", "StuckHintText", (0, 0), (600, 64), 34)
    return hint


def stuck_watch(scene, hint):
    return scene.add("stuckwatch", name="StuckWatch", components=[comp("StuckWatch", hint=hint)])


def falls_and_way_back(ride_hud):
    """The level-controller flow's falls left and its way-back key, top left under the riding
    controls' buttons, shown with the rest of the ride's view from the ride's start to its end."""
    # A rounded box rather than the clock's oval, so that both lines keep inside its edge.
    box = ride_hud.child("fallsbox", name="FallsBox", components=[
        ui.rect(ui.TOP_LEFT, (20, -192), (350, 92), pivot=(0, 1)), comp("Image", sprite="ui/button", color="#1d2b44d9")])
    falls = ui.text(box, "fallsleft", "FALLS LEFT 3", name="FallsLeftText", anchor=ui.TOP_LEFT, offset=(26, -10),
                    size=(300, 34), font=26, color=ui.GOLD, bold=True, align="Left")
    falls.components[0].fields["pivot"] = [0, 1]
    falls.add(comp("FallsLeftText", text=falls.ref("Text")))
    # One line: the key's names, then the words (the box keeps left of the bike).
    key = way_back_text(box, "wayback", "WayBackText", (26, 12), (300, 30), 18, anchor=ui.BOTTOM_LEFT, align="Left")
    key.components[0].fields["pivot"] = [0, 0]
    return box
