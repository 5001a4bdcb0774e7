/*
 * Runs the content server in process over a small tree in a temporary folder and fetches from it
 * with a real HTTP client, then starts the server program through the shell with a root that does
 * not exist. The fixture writes the tree, and one file beside it, before each test.
 */
#include "content_server.h"
#include "base/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>

#include <cstdlib>

namespace {

struct DevServer : ::testing::Test {
    testing_support::TempFolder folder;
    void SetUp() override {
        std::filesystem::create_directories(folder / "tree/Android/1.0.83.12");
        base::WriteFileAtomically(folder / "tree/VersionConfig_GP83.json", std::string_view("{}"));
        // At 300000 bytes, a body that is cut short shows up in the comparison.
        base::WriteFileAtomically(folder / "tree/Android/1.0.83.12/shop", std::string(300000, 's'));
        // This lies next to the root, so a path that climbs out would find a real file.
        base::WriteFileAtomically(folder / "secret", std::string_view("outside"));
    }
};

}  // namespace

// Guards what the host relies on: whole bodies, HEAD sizes, and nothing outside the tree.
TEST_F(DevServer, ServesTheTreeAndNothingOutsideIt) {
    devserver::ContentServer server(folder / "tree", 0);
    httplib::Client client("127.0.0.1", server.Port());
    const auto file = client.Get("/ovslot/Android/1.0.83.12/shop");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, std::string(300000, 's'));
    const auto head = client.Head("/ovslot/VersionConfig_GP83.json");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->get_header_value("Content-Length"), "2");
    // The paths climb out plainly and percent-encoded (%2e is a dot), name a folder or a missing
    // file, lack the /ovslot prefix, or double a slash.
    for (const std::string path : {"/ovslot/../secret", "/ovslot/%2e%2e/secret", "/ovslot/Android",
                                   "/ovslot/missing", "/secret", "/ovslot/Android//1.0.83.12/shop"}) {
        const auto answer = client.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
    }
}

// Guards the command line: bad input gives one line naming it and a non-zero exit.
TEST_F(DevServer, RefusesAMissingFolderInOneLine) {
    const auto err = folder / "err.txt";
    const auto command = std::string("'") + REELHOST_DEVSERVER + "' --root '" +
                         (folder / "nowhere").string() + "' --port 0 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    const auto text = base::ReadFileText(err);
    EXPECT_NE(text.find("nowhere"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}
