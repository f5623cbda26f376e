"""Widgets for scene files: screen rectangles on the 1280 x 720 reference canvas, panels,
texts, images and buttons. Positions are offsets from the anchor point in reference pixels,
y up; by default a widget is anchored at its parent's centre."""

from .scene import comp

CENTER = (0.5, 0.5)
TOP = (0.5, 1)
BOTTOM = (0.5, 0)
LEFT = (0, 0.5)
RIGHT = (1, 0.5)
TOP_LEFT = (0, 1)
TOP_RIGHT = (1, 1)
BOTTOM_LEFT = (0, 0)
BOTTOM_RIGHT = (1, 0)

INK = "#1d2b44"
PAPER = "#f4f1e8"
ACCENT = "#f08a24"
GOOD = "#3aa04a"
BAD = "#d8452e"
GOLD = "#ffc21a"
WHITE = "#ffffff"


def rect(anchor=CENTER, offset=(0, 0), size=(100, 100), pivot=None):
    return comp("ScreenRect", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot or anchor),
                offset=list(offset), size=list(size))


def fill():
    return comp("ScreenRect", anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])


def canvas(scene, oid="canvas", name="Canvas"):
    return scene.add(oid, name=name, components=[fill()])


def group(parent, oid, name=None, active=True):
    """A full-size holder of other widgets, shown and hidden as one."""
    return parent.child(oid, name=name or oid, active=active, components=[fill()])


def panel(parent, oid, name=None, size=(720, 520), color=PAPER, sprite="ui/panel", active=False, offset=(0, 0),
          anchor=CENTER, shade=True):
    """A dialog: an optional shade over the screen and a framed panel in its middle. Returns
    the panel (the object to show and hide is the shade when there is one: its parent)."""
    holder = parent
    if shade:
        holder = parent.child(oid, name=name or oid, active=active, components=[
            fill(), comp("Image", color="#00000099")])
        body = holder.child("body", name=(name or oid) + "Body", components=[
            rect(anchor, offset, size), comp("Image", sprite=sprite, color=color)])
        return holder, body
    body = parent.child(oid, name=name or oid, active=active, components=[
        rect(anchor, offset, size), comp("Image", sprite=sprite, color=color)])
    return body, body


def text(parent, oid, words, name=None, anchor=CENTER, offset=(0, 0), size=(400, 60), font=32, color=INK,
         bold=False, align="Center", active=True):
    return parent.child(oid, name=name or oid, active=active, components=[
        rect(anchor, offset, size), comp("Text", text=words, fontSize=font, color=color, bold=bold, align=align)])


def image(parent, oid, sprite, name=None, anchor=CENTER, offset=(0, 0), size=(64, 64), color=WHITE, active=True,
          fill_kind=None, amount=None, enabled=True):
    fields = dict(sprite=sprite, color=color)
    if fill_kind:
        fields["fill"] = fill_kind
    if amount is not None:
        fields["fillAmount"] = amount
    return parent.child(oid, name=name or oid, active=active, components=[
        rect(anchor, offset, size), comp("Image", enabled=enabled, **fields)])


def button(parent, oid, label, presses, name=None, anchor=CENTER, offset=(0, 0), size=(240, 72), color=ACCENT,
           sprite="ui/button", icon=None, font=30, label_color=WHITE, active=True, interactable=True):
    """A button running `presses` (bindings) in order; with a label, an icon or both."""
    b = parent.child(oid, name=name or oid, active=active, components=[
        rect(anchor, offset, size), comp("Image", sprite=sprite, color=color),
        comp("Button", onPress=list(presses), interactable=interactable)])
    if icon:
        side = min(size) - 20
        at = (-(size[0] / 2) + side / 2 + 12, 0) if label else (0, 0)
        image(b, "icon", icon, name="Icon", offset=at, size=(side, side))
    if label:
        shift = (min(size) - 20) / 2 if icon else 0
        text(b, "label", label, name="Label", offset=(shift, 0), size=(size[0] - 16 - 2 * shift, size[1] - 8),
             font=font, color=label_color, bold=True)
    return b
