/*
 * Evaluates Bezier curves by repeated linear interpolation between neighbouring points, and
 * samples them into lists. The quadratic and cubic samplers work out t afresh from an integer
 * index, so their point count is exact and the last t is exactly 1. The n-point sampler adds up a
 * float step instead, so rounding decides its count. Nothing is kept between calls.
 */
#include "host/presentation/paths/beizer_tool.h"

#include "base/error.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// Each coordinate as weight times the first plus weight times the second, in that order.
base::Vector3 Mix(float u, base::Vector3 a, float t, base::Vector3 b) {
    return {u * a.x + t * b.x, u * a.y + t * b.y, u * a.z + t * b.z};
}

void RequireSegments(std::int32_t segmentNum) {
    if (segmentNum < 1) throw base::ArgumentError("segment count must be at least 1");
    // The limit itself is refused because a list has one point more than it has segments; the
    // longest list thus holds maxSamples points.
    if (segmentNum >= BeizerTool::maxSamples) throw base::ArgumentError("segment count too large");
}

}  // namespace

std::vector<base::Vector3> BeizerTool::GetBeizerList_2(base::Vector3 startPoint, base::Vector3 controlPoint,
                                                       base::Vector3 endPoint, std::int32_t segmentNum) {
    RequireSegments(segmentNum);
    std::vector<base::Vector3> points;
    points.reserve(static_cast<std::size_t>(segmentNum) + 1);
    // Both ends are included: 4 segments give t = 0, 0.25, 0.5, 0.75 and 1, five points.
    for (std::int32_t i = 0; i <= segmentNum; ++i)
        points.push_back(Bezier_2(startPoint, controlPoint, endPoint,
                                  static_cast<float>(i) / static_cast<float>(segmentNum)));
    return points;
}

std::vector<base::Vector3> BeizerTool::GetBeizerList_3(base::Vector3 startPoint, base::Vector3 controlPoint1,
                                                       base::Vector3 controlPoint2, base::Vector3 endPoint,
                                                       std::int32_t segmentNum) {
    RequireSegments(segmentNum);
    std::vector<base::Vector3> points;
    points.reserve(static_cast<std::size_t>(segmentNum) + 1);
    for (std::int32_t i = 0; i <= segmentNum; ++i)
        points.push_back(Bezier_3(startPoint, controlPoint1, controlPoint2, endPoint,
                                  static_cast<float>(i) / static_cast<float>(segmentNum)));
    return points;
}

std::vector<base::Vector3> BeizerTool::GetBeizerList_n(const std::vector<base::Vector3>& vertex,
                                                       std::int32_t vertexCount) {
    if (vertex.empty()) throw base::ArgumentError("the control array is empty");
    if (vertexCount < 0) throw base::ArgumentError("sample count must not be negative");
    // Below 2^-25 the step is lost in rounding once t passes one half, and t would stop short of
    // 1 for ever; the sample limit lies well below that.
    if (vertexCount > maxSamples) throw base::ArgumentError("sample count too large");
    // For a count of 0 this is infinity: the loop adds the point at t = 0, then t leaves the range
    // and the loop ends.
    const float step = 1.0f / static_cast<float>(vertexCount);
    std::vector<base::Vector3> points;
    float t = 0;
    do {
        points.push_back(Bezier_n(vertex, t));
        t = step + t;
    } while (t <= 1);
    return points;
}

base::Vector3 BeizerTool::Bezier_2(base::Vector3 p0, base::Vector3 p1, base::Vector3 p2, float t) {
    const float u = 1 - t;
    // For x values 0, 4, 0 and t = 0.5, a and b are both 2, and so is the result.
    const auto a = Mix(u, p0, t, p1);
    const auto b = Mix(u, p1, t, p2);
    return Mix(u, a, t, b);
}

base::Vector3 BeizerTool::Bezier_3(base::Vector3 p0, base::Vector3 p1, base::Vector3 p2, base::Vector3 p3,
                                   float t) {
    const float u = 1 - t;
    const auto a = Mix(u, p0, t, p1);
    const auto b = Mix(u, p1, t, p2);
    const auto c = Mix(u, p2, t, p3);
    const auto ab = Mix(u, a, t, b);
    const auto bc = Mix(u, b, t, c);
    return Mix(u, ab, t, bc);
}

base::Vector3 BeizerTool::Bezier_n(const std::vector<base::Vector3>& vecs, float t) {
    if (vecs.empty()) throw base::ArgumentError("the control array is empty");
    // Tested before the clamp, which would let NaN through because comparisons with it are false.
    if (std::isnan(t)) throw base::ArgumentError("curve parameter must be a number");
    // The rounds below overwrite their input, so they work on a copy.
    std::vector<base::Vector3> copy = vecs;
    t = std::clamp(t, 0.0f, 1.0f);
    const std::size_t n = copy.size();
    // Each round leaves one point fewer: 4 points take 3 writes, then 2, then 1, and the result
    // ends in copy[0]. k must rise, so that copy[k + 1] still holds the previous round's value
    // when it is read. A single point passes through unchanged.
    for (std::size_t j = 0; j + 1 < n; ++j)
        for (std::size_t k = 0; k + 1 < n - j; ++k) copy[k] = copy[k] + (copy[k + 1] - copy[k]) * t;
    return copy[0];
}

}  // namespace host
