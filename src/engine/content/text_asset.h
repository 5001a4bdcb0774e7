#pragma once

#include "base/bytes.h"
#include "engine/scene/object.h"

#include <string>

namespace engine {

/// An asset of raw bytes: scripts, tables, JSON and XML files.
class TextAsset : public Object {
public:
    REELHOST_OBJECT(TextAsset, Object)

    TextAsset(std::string name, base::Bytes bytes) : Object(std::move(name)), bytes(std::move(bytes)) {}

    const base::Bytes& Bytes() const { return bytes; }
    std::string Text() const { return std::string(base::AsText(bytes)); }

private:
    base::Bytes bytes;
};

}  // namespace engine
