/*
 * Supplies one small skeleton document, as text and parsed, to the skeleton tests. Tests depend on
 * its exact numbers, and the bad-input cases search it for literal pieces, so even a change of
 * spacing can break them. The hand is listed ahead of its parent, without which the bone-order
 * test would show nothing.
 */
#pragma once

#include "engine/skeleton/skeleton_data.h"

#include <memory>
#include <string>

namespace skeleton_testing {

// A root, an arm standing up from (1, 0), and a hand one unit along the arm; three slots whose
// blend modes make three drawing runs (normal, additive, normal).
inline const char* const kArm = R"({
  "name": "arm",
  "atlas": {"size": [64, 32], "regions": {"body": [0, 0, 32, 32], "glow": [32, 0, 16, 16], "hand": [48, 0, 16, 16]}},
  "bones": [
    {"name": "hand", "parent": "arm", "x": 1},
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "rotation": 90, "length": 1}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body", "attachments": {"body": {"width": 2, "height": 2}}},
    {"name": "glow", "bone": "arm", "blend": "additive", "attachment": "glow", "attachments": {"glow": {}}},
    {"name": "hand", "bone": "hand", "color": [1, 0, 0, 1], "attachment": "hand",
     "attachments": {"hand": {"width": 0.5, "height": 0.5}}}
  ],
  "events": {"hit": {"int": 3, "string": "boom"}},
  "animations": [
    {"name": "wave", "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
     "events": [{"time": 0.5, "name": "hit"}]},
    {"name": "move", "bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 2, "y": 0}]}}},
    {"name": "blink", "slots": {"hand": {
      "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}],
      "attachment": [{"time": 0.5, "name": null}]}}}
  ]
})";

// Parses on each call and hands out const data with shared ownership, so a skeleton can keep it
// alive after the caller lets go. The second argument is the name that parse errors report.
inline std::shared_ptr<const engine::SkeletonData> ArmData() {
    return engine::SkeletonData::Parse(kArm, "arm.asset");
}

}  // namespace skeleton_testing
