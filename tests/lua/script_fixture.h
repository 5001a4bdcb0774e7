#pragma once

#include "lua/environment.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

/// An environment and shortcuts for running a line of script and reading its one result.
class ScriptTest : public ::testing::Test {
public:
    template <class T>
    T Eval(const std::string& expression) {
        return env.DoString("return " + expression, "test")[0].As<T>();
    }

    void Run(const std::string& text) { env.DoString(text, "test"); }

    /// The message of the error that running `text` raises, or "" when it runs.
    std::string ErrorOf(const std::string& text) {
        try {
            env.DoString(text, "test");
        } catch (const lua::ScriptError& e) {
            return e.Message();
        }
        return "";
    }

    lua::Environment env;
};

}  // namespace testing_support
