/*
 * Computes points on quadratic and cubic Bezier curves and on a Catmull-Rom spline, and strings
 * them into whole paths. The Bezier points are weighted sums of the control points; the spline
 * sets its knots by the distances between points and interpolates in three rounds. Both path
 * builders add the given start and end themselves, around the samples.
 */
#include "host/presentation/paths/path_flight.h"

#include "base/error.h"
#include "host/presentation/paths/beizer_tool.h"

#include <cmath>

namespace host {
namespace {

float Distance(base::Vector3 a, base::Vector3 b) {
    return (b - a).Magnitude();
}

// a over the knot span ta..tb at t. A span of zero length (two equal points) has no inside:
// the nearer end stands for it, which is also the limit as the points come together.
base::Vector3 Interpolate(base::Vector3 a, base::Vector3 b, float ta, float tb, float t) {
    const float span = tb - ta;
    if (span == 0) return t <= ta ? a : b;
    // With ta = 2, tb = 6 and t = 3 the weights are 0.75 for a and 0.25 for b. A t outside the
    // span extrapolates.
    return a * ((tb - t) / span) + b * ((t - ta) / span);
}

void RequireFinite(base::Vector3 v) {
    if (!(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)))
        throw base::ArgumentError("path points must be finite");
}

}  // namespace

base::Vector3 PathFlight::GetBezier1Func(base::Vector3 start, base::Vector3 control, base::Vector3 end,
                                         float t) {
    const float u = 1 - t;
    // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return start * (u * u) + control * (2 * u * t) + end * (t * t);
}

base::Vector3 PathFlight::GetBezier2Func(base::Vector3 start, base::Vector3 control1, base::Vector3 control2,
                                         base::Vector3 end, float t) {
    const float u = 1 - t;
    return start * std::pow(u, 3.0f) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) +
           end * std::pow(t, 3.0f);
}

float PathFlight::GetT(base::Vector3 a, base::Vector3 b, float t) {
    return Distance(a, b) + t;
}

base::Vector3 PathFlight::GetCatMullRomFunc(base::Vector3 p0, base::Vector3 p1, base::Vector3 p2,
                                            base::Vector3 p3, float t) {
    const float t0 = 0;
    // Knots are running distances: points at x = 0, 3, 7 and 12 give knots 0, 3, 7 and 12.
    const float t1 = GetT(p0, p1, t0);
    const float t2 = GetT(p1, p2, t1);
    const float t3 = GetT(p2, p3, t2);
    // Equal p1 and p2 leave no span to walk: the spline stands still there.
    if (t2 == t1) return p1;
    // Maps t from 0..1 onto the middle span: with knots 3 and 7, t = 0.5 gives 5. That lies
    // outside the spans of a1 and a3, which therefore extrapolate.
    const float at = t1 + (t2 - t1) * t;
    const auto a1 = Interpolate(p0, p1, t0, t1, at);
    const auto a2 = Interpolate(p1, p2, t1, t2, at);
    const auto a3 = Interpolate(p2, p3, t2, t3, at);
    const auto b1 = Interpolate(a1, a2, t0, t2, at);
    const auto b2 = Interpolate(a2, a3, t1, t3, at);
    // Three points became two and now one. At t = 0 this comes to p1 and at t = 1 to p2, so
    // neighbouring spans meet.
    return Interpolate(b1, b2, t1, t2, at);
}

std::vector<base::Vector3> PathFlight::BezierPath(base::Vector3 start, base::Vector3 control1,
                                                  const base::Vector3* control2, base::Vector3 end,
                                                  std::int32_t count) {
    if (count < 1) throw base::ArgumentError("sample count must be at least 1");
    if (count > BeizerTool::maxSamples) throw base::ArgumentError("sample count too large");
    // The loop's first sample, at t = 0, is the start again. A count of 4 samples t = 0, 0.25, 0.5
    // and 0.75, which makes 6 points with the two ends.
    std::vector<base::Vector3> path{start};
    const float step = 1.0f / static_cast<float>(count);
    // The float steps decide how many points there are (8 gives 9); callers rely on those counts.
    for (float t = 0; t < 1; t += step)  // NOLINT(clang-analyzer-security.FloatLoopCounter)
        path.push_back(control2 ? GetBezier2Func(start, control1, *control2, end, t)
                                : GetBezier1Func(start, control1, end, t));
    path.push_back(end);
    return path;
}

std::vector<base::Vector3> PathFlight::CatmullRomPath(base::Vector3 start,
                                                      const std::vector<base::Vector3>& wayPoints,
                                                      base::Vector3 end, std::int32_t count) {
    if (count < 2) throw base::ArgumentError("spline sample count must be at least 2");
    if (count > BeizerTool::maxSamples) throw base::ArgumentError("sample count too large");
    std::vector<base::Vector3> controls{start};
    controls.insert(controls.end(), wayPoints.begin(), wayPoints.end());
    controls.push_back(end);
    // Runs on the joined list, so the start and end are checked along with the way points.
    for (const auto point : controls) RequireFinite(point);

    std::vector<base::Vector3> path{start};
    // There are at least two controls, so without way points one span remains. One way point and a
    // count of 5 give 2 spans and 2 * 5 + 2 = 12 points.
    for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
        const auto p1 = controls[i], p2 = controls[i + 1];
        // The first and last spans lack an outer neighbour, so one is mirrored: from p1 = 2 and p2
        // = 5 come p0 = -1 and p3 = 8.
        const auto p0 = i > 0 ? controls[i - 1] : p1 - (p2 - p1);
        const auto p3 = i + 2 < controls.size() ? controls[i + 2] : p2 + (p2 - p1);
        // k / (count - 1) reaches both 0 and 1, so an inner control point is sampled twice, as the
        // end of one span and the start of the next.
        for (std::int32_t k = 0; k < count; ++k)
            path.push_back(
                GetCatMullRomFunc(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(count - 1)));
    }
    path.push_back(end);
    return path;
}

}  // namespace host
