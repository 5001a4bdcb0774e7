#pragma once

#include "base/vector.h"

#include <cstdint>
#include <vector>

namespace host {

/// Samples Bezier curves in 3D, in single precision throughout, so that scripts and the path
/// tools get the same points on every device.
///
/// Counts that cannot give a finite list are argument errors: a segment count below 1, a
/// negative sample count, one so large that the sample step no longer advances in single
/// precision, and an empty control array. A count above `maxSamples` is refused too: such a
/// list is no path an object could follow.
class BeizerTool {
public:
    static constexpr std::int32_t maxSamples = 1 << 20;

    /// `segmentNum` + 1 points at t = i / segmentNum, from the start point to the end point.
    static std::vector<base::Vector3> GetBeizerList_2(base::Vector3 startPoint, base::Vector3 controlPoint,
                                                      base::Vector3 endPoint, std::int32_t segmentNum);
    static std::vector<base::Vector3> GetBeizerList_3(base::Vector3 startPoint, base::Vector3 controlPoint1,
                                                      base::Vector3 controlPoint2, base::Vector3 endPoint,
                                                      std::int32_t segmentNum);
    /// Points at t = 0, step, 2 step, ... while t <= 1, t summed in single precision with
    /// step = 1 / vertexCount; so 8 gives 9 points ending at 1, and 10 gives 10 ending short of it.
    /// A count of 0 gives the first control point alone.
    static std::vector<base::Vector3> GetBeizerList_n(const std::vector<base::Vector3>& vertex,
                                                      std::int32_t vertexCount);

    /// t is not clamped.
    static base::Vector3 Bezier_2(base::Vector3 p0, base::Vector3 p1, base::Vector3 p2, float t);
    static base::Vector3 Bezier_3(base::Vector3 p0, base::Vector3 p1, base::Vector3 p2, base::Vector3 p3,
                                  float t);
    /// t is clamped to 0..1.
    static base::Vector3 Bezier_n(const std::vector<base::Vector3>& vecs, float t);
};

}  // namespace host
