"""The bikes: the riding bikes of the gameplay scenes, their models for cut-scenes, dummies
and the garage, and the garage's performance figures worked out from the riding figures."""

import json

from . import layers
from .profile import CHASSIS_HEIGHT
from .scene import comp

WHEEL_RADIUS = 0.35
WHEEL_Z = 0.7
WHEEL_Y = -0.45

# The riding figures every bike gives the motorbike controller (docs/bikes.md).
RIDING = ("topSpeed", "speedLimit", "motorTorque", "launchTorqueShare", "topTorqueShare", "airMotorShare", "brakeTorque",
          "leanTorque", "groundLeanTorque", "maxLeanSpeed", "airSpinDamping", "wheelieLimit", "boostAcceleration",
          "suspensionFrequency", "suspensionDamping", "suspensionTravel")


def load(path):
    with open(path, encoding="utf-8") as f:
        bikes = json.load(f)["bikes"]
    if len(bikes) != 11:
        raise ValueError("%s: the garage and the gameplay scenes hold eleven bikes, not %d" % (path, len(bikes)))
    if bikes[0]["price"] != 0:
        raise ValueError("%s: bike 0 is free" % path)
    for b in bikes:
        missing = [k for k in RIDING if k not in b.get("riding", {})]
        if missing:
            raise ValueError("%s: %s has no %s among its riding figures" % (path, b.get("name"), ", ".join(missing)))
    for a, b in zip(bikes, bikes[1:]):
        if b["price"] <= a["price"]:
            raise ValueError("%s: prices rise along the list (%s, %s)" % (path, a["name"], b["name"]))
    return bikes


# The garage's bars measure each figure on a fixed span, the same for every bike, so that a
# bar says how good a bike is at one thing, not where it stands among the others: a bike's
# strong and weak sides show side by side, and a bike added later keeps the others' bars.
# Spans: top speed in m/s, pull (motor torque per kilogram of bike and rider), brake torque,
# tyre friction.
BAR_SPANS = {
    "speed": (15.0, 40.0),
    "accel": (1.0, 2.5),
    "brake": (200.0, 600.0),
    "grip": (0.9, 1.5),
}
BAR_MIN = 0.05  # a figure below its span still shows a sliver of bar


def _bar(value, span):
    lo, hi = span
    return round(min(1.0, max(BAR_MIN, (value - lo) / (hi - lo))), 3)


def _pull(b):
    return b["riding"]["motorTorque"] / (b["mass"] + 40)


def powers(bikes):
    """VehiclePowers fields for every bike: bars from 0 to 1, each figure on its fixed span,
    and the numbers under them (top speed in km/h, pull, braking and grip ratings)."""
    out = []
    for b in bikes:
        r = b["riding"]
        figures = {"speed": r["topSpeed"], "accel": _pull(b), "brake": r["brakeTorque"], "grip": b["grip"]}
        p = {key: _bar(value, BAR_SPANS[key]) for key, value in figures.items()}
        p["speedvalue"] = int(round(r["topSpeed"] * 3.6))
        p["accelvalue"] = int(round(_pull(b) * 10))
        p["brakevalue"] = int(round(r["brakeTorque"] / 10))
        p["gripvalue"] = int(round(b["grip"] * 100))
        out.append(p)
    return out


def figure(bike, front, rear, rider=True):
    return comp("BikeFigure", frontWheel=front, rearWheel=rear, wheelRadius=WHEEL_RADIUS,
                frameColor=bike["frame"], riderColor=bike["rider"], helmetColor=bike["helmet"], rider=rider)


def model(scene, oid, bike, parent=None, name="BikeModel", active=True, position=None, rotation=None):
    """A bike to look at: the figure and two wheel placeholders, no physics."""
    m = scene.add(oid, name=name, parent=parent, active=active, position=position, rotation=rotation)
    front = m.child("front", name="FrontWheel", position=(0, WHEEL_Y, WHEEL_Z))
    rear = m.child("rear", name="RearWheel", position=(0, WHEEL_Y, -WHEEL_Z))
    m.add(figure(bike, front, rear))
    return m


def controller_fields(bike, front, rear, player_control=True):
    """The motorbike controller's fields: the wheels, and the bike's riding figures as they are."""
    return dict(frontWheel=front, rearWheel=rear, playerControl=player_control, **bike["riding"])


def ride_bike(scene, oid, name, bike, power, parent=None, position=(0, CHASSIS_HEIGHT, 0), extra=()):
    """A bike that rides: chassis body and box, the controller, its figures; the model as its
    first child, then the two wheels. Returns (chassis, model, front, rear)."""
    mask = layers.rider_mask(0)
    chassis = scene.add(oid, name=name, tag="Player", active=False, parent=parent, position=position)
    model_obj = chassis.child("model", name="Model")
    front = chassis.child("front", name="FrontWheel", position=(0, WHEEL_Y, WHEEL_Z), components=[
        comp("PhysicsBody", mass=20, continuousCollision=True),
        comp("CircleShape", radius=WHEEL_RADIUS, friction=bike["grip"], layer=layers.PLAYER, mask=mask)])
    rear = chassis.child("rear", name="RearWheel", position=(0, WHEEL_Y, -WHEEL_Z), components=[
        comp("PhysicsBody", mass=20, continuousCollision=True),
        comp("CircleShape", radius=WHEEL_RADIUS, friction=bike["grip"], layer=layers.PLAYER, mask=mask)])
    model_obj.add(figure(bike, front, rear))
    chassis.add(
        comp("PhysicsBody", mass=bike["mass"], inertia=bike["inertia"], angularDamping=0.5),
        comp("BoxShape", size=[0.4, 0.5, 1.6], friction=0.4, layer=layers.PLAYER, mask=mask),
        comp("MotorbikeController", **controller_fields(bike, front, rear)),
        comp("VehiclePowers", **power),
        *extra)
    return chassis, model_obj, front, rear
