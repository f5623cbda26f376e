"""What the ride records show in a gameplay scene: the split at each checkpoint and the flip
caption while riding, the finish time, the medal and the best time on the win panel; and the
RideRecorder that fills them, with the level's medal times (medals.py)."""

from . import ui
from .scene import comp

SPLIT = dict(anchor=ui.TOP, offset=(0, -176), size=(340, 56))
# Right, over the stunt picture and under the top-right corner's ad and switches: clear of the
# middle, where the bike rides and climbs when it jumps.
FLIP = dict(anchor=ui.RIGHT, offset=(-40, 170), size=(400, 84))


class RideHud:
    def __init__(self, canvas):
        self.split = canvas.child("splitpanel", name="SplitPanel", active=False, components=[
            ui.rect(SPLIT["anchor"], SPLIT["offset"], SPLIT["size"]), comp("Image", sprite="ui/round", color="#1d2b44cc")])
        self.split_time = ui.text(self.split, "time", "0:00.00", name="SplitTime", offset=(-70, 0), size=(170, 48), font=30,
                                  color=ui.WHITE, bold=True)
        self.split_diff = ui.text(self.split, "diff", "", name="SplitDiff", offset=(90, 0), size=(130, 48), font=30,
                                  color=ui.WHITE, bold=True)
        self.flip = ui.text(canvas, "fliptext", "FLIP!", name="FlipText", anchor=FLIP["anchor"], offset=FLIP["offset"],
                            size=FLIP["size"], font=60, color=ui.GOLD, bold=True, active=False)


class WinRow:
    """One line on a win panel: the time, the medal and the best time, side by side."""

    def __init__(self, body, y, width, height=32):
        # Shares of the width: the time, the medal, then the best time, which says the most.
        widths = [width * 0.23, width * 0.28, width * 0.49]
        x = -width / 2
        centres = []
        for w in widths:
            centres.append(x + w / 2)
            x += w
        self.time = ui.text(body, "finishtime", "0:00.00", name="FinishTime", offset=(centres[0], y),
                            size=(widths[0] - 8, height), font=24, bold=True)
        self.medal = ui.text(body, "medal", "", name="MedalText", offset=(centres[1], y), size=(widths[1] - 8, height),
                             font=24, bold=True)
        self.best = ui.text(body, "best", "", name="BestText", offset=(centres[2], y), size=(widths[2] - 8, height),
                            font=19, bold=True)


def board_row(body, offset, width, flow):
    """The board's word on the level just ridden (the world best, the player's rank): empty
    until the board has said something, and always without a board."""
    row = ui.text(body, "board", "", name="BoardText", offset=offset, size=(width, 26), font=20, color="#5a6a8a", bold=True)
    row.add(comp("BoardStandingText", texts=[row.ref("Text")], rideLevel=True, flow=flow))
    return row


def level_standing(group, index, at):
    """A level tile's board row, just under the tile: the world best and the player's rank."""
    return ui.text(group, "board%d" % (index + 1), "", name="Board%d" % (index + 1), offset=(at[0], at[1] - 83),
                   size=(180, 24), font=17, color=ui.WHITE, bold=True)


def level_standings(panel, rows):
    panel.add(comp("BoardStandingText", texts=[r.ref("Text") for r in rows], rideLevel=False, flow=0))


def recorder(scene, hud, row, medal_times):
    return scene.add("records", name="RideRecords", components=[
        comp("RideRecorder", splitPanel=hud.split, splitTime=hud.split_time.ref("Text"),
             splitDiff=hud.split_diff.ref("Text"), flipCaption=hud.flip, flipText=hud.flip.ref("Text"),
             finishTime=row.time.ref("Text"), medalText=row.medal.ref("Text"), bestText=row.best.ref("Text"),
             medalTimes=medal_times)])


def level_medal(tile, index, strip_sprite):
    """A level tile's medal badge, under its number; hidden until the level has a medal."""
    badge = tile.child("medal", name="Medal%d" % (index + 1), active=False, components=[
        ui.rect(ui.BOTTOM, (0, 8), (140, 34)), comp("Image", sprite=strip_sprite, color="#1d2b44e6")])
    words = ui.text(badge, "label", "", name="MedalName", size=(132, 30), font=20, color=ui.WHITE, bold=True)
    return badge, words


def level_medals(panel, badges):
    panel.add(comp("LevelMedals", medalBadges=[b for b, _ in badges], medalTexts=[t.ref("Text") for _, t in badges]))
