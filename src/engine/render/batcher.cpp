/*
 * Turns a frame's draw list into one vertex array, one index array and the batches that draw them.
 * Cameras are put in order as passes with the overlay last, items are sorted by pass, key and
 * submission, and neighbours with equal state are merged into one batch. The sorting buffers are
 * cleared and refilled on each build, so their storage is reused.
 */
#include "engine/render/batcher.h"

#include <algorithm>
#include <compare>

namespace engine {

// The clip rectangles matter only when clipping is on; unclipped items merge whatever rectangle
// they carry.
static bool SameBatch(const Batch& batch, const DrawItem& item) {
    return batch.texture == item.texture && batch.material == item.material &&
           batch.clipped == item.clipped && (!item.clipped || batch.clip == item.clip);
}

std::int32_t Batcher::Build(const DrawList& list, std::int32_t screenWidth, std::int32_t screenHeight,
                            BatchedFrame& frame) {
    frame.screenWidth = screenWidth;
    frame.screenHeight = screenHeight;
    frame.vertices.clear();
    frame.indices.clear();
    frame.batches.clear();
    frame.passes.clear();

    // Cameras with a target texture first, so that what they draw is ready for the screen's;
    // then by depth (ties in the order they were added). The overlay comes last.
    const auto& cameras = list.Cameras();
    const auto cameraCount = static_cast<std::int32_t>(cameras.size());
    cameraOrder.clear();
    for (std::int32_t i = 0; i < cameraCount; ++i) cameraOrder.push_back(i);
    std::sort(cameraOrder.begin(), cameraOrder.end(), [&](std::int32_t a, std::int32_t b) {
        const bool aTargets = cameras[a].target != nullptr, bTargets = cameras[b].target != nullptr;
        if (aTargets != bTargets) return aTargets;
        return cameras[a].depth != cameras[b].depth ? cameras[a].depth < cameras[b].depth : a < b;
    });
    // The inverse of cameraOrder, from camera index to pass. If camera 1 has a target and cameras
    // 0 and 2 have depths 1 and 0, the order is {1, 2, 0} and this becomes {2, 0, 1}.
    passOfCamera.assign(cameras.size(), 0);
    for (std::int32_t pass = 0; pass < cameraCount; ++pass) {
        passOfCamera[cameraOrder[pass]] = pass;
        frame.passes.push_back({.camera = cameras[cameraOrder[pass]]});
    }
    frame.passes.push_back({.overlay = true});
    const std::int32_t overlayPass = cameraCount;

    const auto& items = list.Items();
    order.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (!item.mesh || item.mesh->Empty()) continue;
        if (item.camera >= cameraCount) continue;  // a camera that was not added this frame
        // A negative camera index sends the item to the overlay.
        order.push_back({item.camera < 0 ? overlayPass : passOfCamera[item.camera], i});
    }
    // By pass first: each pass draws to its own target through its own camera, so a batch must
    // never reach across two. The submission index breaks ties, which makes this sort stable
    // without the buffer that std::stable_sort allocates.
    std::sort(order.begin(), order.end(), [&](const Entry& a, const Entry& b) {
        if (a.pass != b.pass) return a.pass < b.pass;
        const auto byKey = items[a.item].key <=> items[b.item].key;
        if (std::is_neq(byKey)) return std::is_lt(byKey);
        return a.item < b.item;
    });

    // Counts meshes whose version differs from the one last seen. Storing the version at once
    // means a mesh drawn several times counts once.
    std::int32_t changed = 0;
    std::int32_t currentPass = -1;
    for (const auto& entry : order) {
        const auto& item = items[entry.item];
        const auto& mesh = *item.mesh;
        if (mesh.seenVersion != mesh.version) {
            mesh.seenVersion = mesh.version;
            ++changed;
        }
        // Passes without items are stepped through too, so each gets a valid firstBatch and keeps
        // a batchCount of 0.
        while (currentPass < entry.pass) {
            ++currentPass;
            frame.passes[currentPass].firstBatch = static_cast<std::uint32_t>(frame.batches.size());
        }
        auto& pass = frame.passes[currentPass];
        // The count is tested first: it starts a new batch at each pass and keeps back() from
        // being called on an empty list.
        const bool startsBatch = pass.batchCount == 0 || !SameBatch(frame.batches.back(), item);
        if (startsBatch) {
            frame.batches.push_back({.texture = item.texture,
                                     .material = item.material,
                                     .clipped = item.clipped,
                                     .clip = item.clip,
                                     .firstIndex = static_cast<std::uint32_t>(frame.indices.size())});
            ++pass.batchCount;
        }
        // Mesh indices start at 0, so they are moved past the vertices already in the frame: with
        // 8 there, index 2 becomes 10.
        const auto base = static_cast<std::uint32_t>(frame.vertices.size());
        if (item.transform.IsIdentity()) {
            frame.vertices.insert(frame.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        } else {
            for (auto vertex : mesh.vertices) {
                vertex.position = item.transform.Apply(vertex.position);
                frame.vertices.push_back(vertex);
            }
        }
        for (const auto index : mesh.indices) frame.indices.push_back(base + index);
        frame.batches.back().indexCount += static_cast<std::uint32_t>(mesh.indices.size());
    }
    // Gives the passes after the last item their firstBatch; with no items at all, this covers
    // every pass.
    while (currentPass < overlayPass) {
        ++currentPass;
        frame.passes[currentPass].firstBatch = static_cast<std::uint32_t>(frame.batches.size());
    }
    return changed;
}

}  // namespace engine
