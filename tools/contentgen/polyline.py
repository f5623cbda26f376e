"""Lines in the course's (z, y) plane made lighter: the routes riders follow and the ground
drawn beside the track."""

import math


def simplify(points, tolerance=0.12):
    """Douglas-Peucker on (z, y) points: a route keeps its curves and drops the points a
    straight line between its neighbours would pass within `tolerance` of."""
    if len(points) < 3:
        return points
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        a, b = stack.pop()
        best, where = 0.0, None
        (az, ay), (bz, by) = points[a], points[b]
        dz, dy = bz - az, by - ay
        ll = dz * dz + dy * dy
        for i in range(a + 1, b):
            pz, py = points[i][0] - az, points[i][1] - ay
            t = 0.0 if ll == 0 else max(0.0, min(1.0, (dz * pz + dy * py) / ll))
            d = math.sqrt((pz - dz * t) ** 2 + (py - dy * t) ** 2)
            if d > best:
                best, where = d, i
        if where is not None and best > tolerance:
            keep[where] = True
            stack.append((a, where))
            stack.append((where, b))
    return [p for p, k in zip(points, keep) if k]
