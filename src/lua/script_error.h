#pragma once

#include "base/error.h"

#include <string>

namespace lua {

/// A Lua error as the host sees it: the message the script raised (what() gives the same) and the
/// Lua stack at the point where it was raised.
class ScriptError : public base::Error {
public:
    ScriptError(std::string message, std::string trace)
        : base::Error(message), message(std::move(message)), trace(std::move(trace)) {}

    const std::string& Message() const { return message; }
    const std::string& Trace() const { return trace; }

private:
    std::string message;
    std::string trace;
};

}  // namespace lua
