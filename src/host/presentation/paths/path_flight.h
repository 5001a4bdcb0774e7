#pragma once

#include "base/vector.h"

#include <cstdint>
#include <vector>

namespace host {

/// The curves of the path-flight test screen: quadratic and cubic Bezier points, a chord-length
/// Catmull-Rom spline through way points, and the drawn paths built from them.
///
/// Every path is free of NaN: equal neighbouring points give a zero knot span, which is taken
/// as a jump to the nearer end rather than divided by, and sample counts that would divide by
/// zero are argument errors.
class PathFlight {
public:
    /// u²·start + 2·u·t·control + t²·end, with u = 1 − t.
    static base::Vector3 GetBezier1Func(base::Vector3 start, base::Vector3 control, base::Vector3 end,
                                        float t);
    /// u³·start + 3·u²·t·control1 + 3·u·t²·control2 + t³·end, the cubes taken with pow.
    static base::Vector3 GetBezier2Func(base::Vector3 start, base::Vector3 control1, base::Vector3 control2,
                                        base::Vector3 end, float t);
    /// The distance between the points plus `t`: the next chord-length knot.
    static float GetT(base::Vector3 a, base::Vector3 b, float t);
    /// The spline between p1 and p2 at `t` from 0 to 1 of that span.
    static base::Vector3 GetCatMullRomFunc(base::Vector3 p0, base::Vector3 p1, base::Vector3 p2,
                                           base::Vector3 p3, float t);

    /// Start, the curve at t = 0, 1/count, ... while t < 1 (summed in single precision), then end.
    /// Without `control2` the curve is quadratic. Throws ArgumentError for a count below 1.
    static std::vector<base::Vector3> BezierPath(base::Vector3 start, base::Vector3 control1,
                                                 const base::Vector3* control2, base::Vector3 end,
                                                 std::int32_t count);
    /// Start; for each consecutive pair of (start, way points, end), `count` points of its span
    /// (ends mirrored past the first and last point); then end. Throws ArgumentError for a count
    /// below 2, which has no second point to divide the span by.
    static std::vector<base::Vector3> CatmullRomPath(base::Vector3 start,
                                                     const std::vector<base::Vector3>& wayPoints,
                                                     base::Vector3 end, std::int32_t count);
};

}  // namespace host
