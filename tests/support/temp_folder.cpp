/*
 * Creates a uniquely named folder on construction and deletes it on destruction.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace testing_support {

TempFolder::TempFolder() {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "reelhost-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace testing_support
