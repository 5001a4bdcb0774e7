#pragma once

namespace testing_support {

/// How many C++ allocations the process has made, in a test program linked with
/// counting_allocator.cpp, which replaces every form of the global operator new.
long Allocations();

}  // namespace testing_support
