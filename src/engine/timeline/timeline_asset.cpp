/*
 * Builds the authored timeline and checks each clip as it is added, so players can count on
 * finite, non-negative starts and durations and a non-null asset.
 */
#include "engine/timeline/timeline_asset.h"

#include "base/error.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TimelineTrack::AddClip(double start, double duration, std::shared_ptr<const ClipAsset> asset) {
    if (!std::isfinite(start) || !std::isfinite(duration) || start < 0 || duration < 0)
        throw base::ArgumentError("a clip needs a finite start and duration, neither negative");
    if (!asset) throw base::ArgumentError("a clip needs an asset");
    clips.push_back({start, duration, std::move(asset)});
}

std::shared_ptr<TimelineTrack> TimelineAsset::AddTrack(std::string trackName) {
    return tracks.emplace_back(std::make_shared<TimelineTrack>(std::move(trackName)));
}

// Worked out afresh on each call. Muted tracks count too, and a timeline without clips gives 0.
double TimelineAsset::Duration() const {
    double end = 0;
    for (const auto& track : tracks)
        for (const auto& clip : track->Clips()) end = std::max(end, clip.End());
    return end;
}

}  // namespace engine
