#pragma once

#include "engine/timeline/clip_behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A clip placed on a track: from `start` for `duration` seconds.
struct TimelineClip {
    double start = 0;
    double duration = 0;
    std::shared_ptr<const ClipAsset> asset;

    double End() const { return start + duration; }
};

/// A named row of clips. A muted track builds no behaviours.
class TimelineTrack : public std::enable_shared_from_this<TimelineTrack> {
public:
    explicit TimelineTrack(std::string name) : name(std::move(name)) {}

    std::string name;
    bool muted = false;

    /// Throws ArgumentError for a negative or non-finite start or duration, or no asset.
    void AddClip(double start, double duration, std::shared_ptr<const ClipAsset> asset);
    const std::vector<TimelineClip>& Clips() const { return clips; }

private:
    std::vector<TimelineClip> clips;
};

/// A sequence of tracks, shared by every player that plays it. Its duration is the end of its
/// last clip.
class TimelineAsset : public std::enable_shared_from_this<TimelineAsset> {
public:
    explicit TimelineAsset(std::string name = "Timeline") : name(std::move(name)) {}

    std::string name;

    std::shared_ptr<TimelineTrack> AddTrack(std::string trackName);
    const std::vector<std::shared_ptr<TimelineTrack>>& Tracks() const { return tracks; }
    double Duration() const;

private:
    std::vector<std::shared_ptr<TimelineTrack>> tracks;
};

}  // namespace engine
