#pragma once
// Turns a collider's outline into Box2D fixtures on a host body: projected on the (z, y)
// plane, placed relative to the host, concave polygons replaced by their hull and split into
// pieces Box2D accepts, polylines cleaned of points too close to tell apart.

#include <vector>

class b2Body;
class b2Fixture;

namespace sb {

class CollisionShape;

// Logs a clear error and returns nothing when the outline cannot make a shape.
std::vector<b2Fixture*> buildFixtures(CollisionShape& shape, b2Body& host);

}  // namespace sb
