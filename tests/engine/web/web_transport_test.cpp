#include "base/error.h"
#include "base/files.h"
#include "engine/web/loopback_server.h"
#include "engine/web/web_request.h"
#include "engine/web/web_test_pump.h"
#include "engine/web/web_url.h"
#include "support/temp_folder.h"
#include "support/test_certificate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

using engine::WebRequest;
using engine::WebResult;
using engine::WebTimeout;
using testing_support::PumpUntil;
using testing_support::PumpUntilDelivered;

namespace {

/// A loopback port whose listener never accepts and whose queue is already full, so that a new
/// connection attempt hangs in its handshake.
class FullBacklogPort {
public:
    FullBacklogPort() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 0) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("listener");
        }
        port = ntohs(address.sin_port);
        for (int i = 0; i < 4; ++i) {
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            // Non-blocking: it only starts connecting, which is all the filler needs.
            static_cast<void>(connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address));
            fillers.push_back(filler);
        }
        usleep(50'000);  // let the kernel settle the queued handshakes
    }
    ~FullBacklogPort() {
        for (int filler : fillers) close(filler);
        close(listener);
    }
    int port = 0;

private:
    int listener = -1;
    std::vector<int> fillers;
};

class WebTransportTest : public ::testing::Test {
protected:
    testing_support::LoopbackServer server;
    testing_support::TempFolder folder;
    engine::WebService service;

    void SendAndWait(WebRequest& request, double seconds = 5) {
        request.Send();
        ASSERT_TRUE(PumpUntilDelivered(service, seconds)) << request.Url();
    }
};

TEST_F(WebTransportTest, TotalTimeOutIsToldApartFromConnectTimeOut) {
    WebRequest slow(service, server.Url("/slow"));
    slow.SetTimeout(0.3);
    slow.SetConnectTimeout(2);
    SendAndWait(slow);
    EXPECT_EQ(slow.Result(), WebResult::ConnectionError);
    EXPECT_EQ(slow.TimedOut(), WebTimeout::Total);
    EXPECT_FALSE(slow.Aborted());  // a time-out is the transport's end, not an abort

    FullBacklogPort unanswered;
    WebRequest hanging(service, "http://127.0.0.1:" + std::to_string(unanswered.port) + "/");
    hanging.SetConnectTimeout(0.3);
    hanging.SetTimeout(3);
    SendAndWait(hanging);
    EXPECT_EQ(hanging.Result(), WebResult::ConnectionError) << hanging.Error();
    EXPECT_EQ(hanging.TimedOut(), WebTimeout::Connect) << hanging.Error();
}

// Progress comes from the announced length while the body is still arriving.
TEST_F(WebTransportTest, PartialBodyShowsProgressFromTheAnnouncedLength) {
    WebRequest request(service, server.Url("/partial"));
    request.Send();
    ASSERT_TRUE(PumpUntil(service, [&] { return request.DownloadedBytes() == 500; }));
    EXPECT_FALSE(request.IsDone());
    EXPECT_FLOAT_EQ(request.DownloadProgress(), 0.5f);
    server.Release();
    ASSERT_TRUE(PumpUntilDelivered(service));
    EXPECT_EQ(request.Result(), WebResult::Success);
    EXPECT_EQ(request.DownloadedBytes(), 1000u);
}

// A server that answers and then goes silent must not hold the request forever.
TEST_F(WebTransportTest, StalledReplyEndsAsConnectionError) {
    service.SetStallSeconds(1);
    WebRequest request(service, server.Url("/stall"));
    SendAndWait(request, 4);
    EXPECT_EQ(request.Result(), WebResult::ConnectionError);
    EXPECT_EQ(request.TimedOut(), WebTimeout::Total);
    EXPECT_EQ(request.ResponseCode(), 200);  // the stall came after the status line
}

// A server must not be able to read local files by redirecting to them.
TEST_F(WebTransportTest, RedirectToAFileIsRefused) {
    const auto secret = folder / "secret.txt";
    base::WriteFileAtomically(secret, std::string_view("do not leak"));
    server.SetRedirectTarget(engine::ToRequestUrl(secret.string()));
    WebRequest request(service, server.Url("/redirect-away"));
    SendAndWait(request);
    EXPECT_EQ(request.Result(), WebResult::ProtocolError) << request.Error();
    EXPECT_EQ(request.ResponseCode(), 302);
    EXPECT_EQ(request.Text().find("do not leak"), std::string_view::npos);
}

// Names that a URL would otherwise cut at '#' or '?', or mis-decode at '%'.
TEST_F(WebTransportTest, FilePathsWithAwkwardNamesAreRead) {
    const std::string names[] = {"a b#1.bin", "100%?.bin", "caf\xC3\xA9 \xE4\xB8\xAD.bin"};
    for (const auto& name : names) {
        const auto path = folder / name;
        base::WriteFileAtomically(path, std::string_view(name));
        for (const auto& url : {path.string(), engine::ToRequestUrl(path.string())}) {
            WebRequest request(service, url);
            SendAndWait(request);
            EXPECT_EQ(request.Result(), WebResult::Success) << url << ": " << request.Error();
            EXPECT_EQ(request.Text(), name) << url;
        }
    }
}

// The loaders treat an unreadable packaged file as a connection failure, as for the network.
TEST_F(WebTransportTest, MissingFileIsConnectionError) {
    WebRequest request(service, (folder / "absent.bin").string());
    SendAndWait(request);
    EXPECT_EQ(request.Result(), WebResult::ConnectionError);
    EXPECT_FALSE(request.Error().empty());
}

TEST_F(WebTransportTest, OtherProtocolsAreRefused) {
    for (const char* url : {"ftp://127.0.0.1/x", "dict://127.0.0.1/x", "gopher://127.0.0.1/x"}) {
        WebRequest request(service, url);
        SendAndWait(request);
        EXPECT_EQ(request.Result(), WebResult::ConnectionError) << url;
    }
}

// Peers and host names are verified always; the extra root adds to the trust, it does not
// switch checking off.
TEST(WebTls, ExtraRootIsTrustedAndHostNamesAreStillChecked) {
    const struct {
        const char* subjectAltName;
        bool trustExtraRoot;
        WebResult expected;
    } cases[] = {{"IP:127.0.0.1", true, WebResult::Success},
                 {"IP:127.0.0.1", false, WebResult::ConnectionError},
                 {"DNS:elsewhere.invalid", true, WebResult::ConnectionError}};
    for (const auto& c : cases) {
        testing_support::TempFolder folder;
        const auto files = testing_support::WriteTestCertificates(folder.Path(), c.subjectAltName);
        testing_support::LoopbackServer server(files.certificate, files.key);
        engine::WebService service;
        if (c.trustExtraRoot) service.SetExtraCaFile(files.authority);
        WebRequest request(service, server.Url("/hello"));
        request.Send();
        ASSERT_TRUE(PumpUntilDelivered(service));
        EXPECT_EQ(request.Result(), c.expected) << c.subjectAltName << " " << request.Error();
        if (c.expected == WebResult::Success) {
            EXPECT_EQ(request.Text(), "hello world");
        }
    }
}

TEST(WebTls, ExtraCaFileMustHoldACertificate) {
    testing_support::TempFolder folder;
    engine::WebService service;
    EXPECT_THROW(service.SetExtraCaFile(folder / "absent.pem"), base::IoError);
    base::WriteFileAtomically(folder / "empty.pem", std::string_view("not a certificate\n"));
    EXPECT_THROW(service.SetExtraCaFile(folder / "empty.pem"), base::FormatError);
}

}  // namespace
