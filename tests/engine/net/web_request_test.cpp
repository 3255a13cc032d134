// Web requests against a real HTTP server on 127.0.0.1, progressed only by engine frames.
#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/net/web_request.h"
#include "tests/support/engine_test.h"
#include "tests/support/local_http_server.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

using namespace engine;
using testing_support::LocalHttpServer;

// A 2 × 2 PNG: top row red, bottom row blue.
const std::string kPng = std::string(
    "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24"
    "\x00\x00\x00\x11IDAT\x78\x9c\x63\xf8\xcf\xc0\x00\x42\xff\x19\x60\x0c\x00\x43\xce\x07\xf9\x58\xed\x66\xa0"
    "\x00\x00\x00\x00IEND\xae\x42\x60\x82",
    74);

// Gives each test its own engine and local server. The routes are the cases a request can meet:
// good answers, HTTP errors, silence, cut or oversized bodies, redirects, and pictures that are
// real, mislabelled or torn.
class WebRequestTest : public testing_support::EngineTest {
protected:
    // The base sets up the engine first, then the routes are added, and the server starts last so
    // that no request can find a route missing.
    void SetUp() override {
        EngineTest::SetUp();
        auto& s = http.server();
        s.Get("/hello",
              [](const httplib::Request&, httplib::Response& r) { r.set_content("hello world", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("<html>not here</html>", "text/html");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& r) {
            r.status = 500;
            r.set_content("oops", "text/plain");
        });
        s.Get("/silent", http.NeverAnswer());
        s.Get("/truncated", [](const httplib::Request&, httplib::Response& r) {
            // Announces 1000 bytes, sends 100, then drops the connection.
            r.set_content_provider(1000, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write(std::string(100, 'x').data(), 100);
                // Returning false tells httplib to give up on the body, so the client is left
                // waiting for 900 of the announced bytes.
                return false;
            });
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            // 5000 bytes serve two tests: too large under a limit of 1000, and just allowed under
            // a limit of 5000.
            r.set_content(std::string(5000, 'b'), "text/plain");
        });
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& r) {
            // No length announced: the limit must hold while the body streams in.
            r.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                // The offset is the number of bytes sent so far, so the body ends after 50 pieces
                // of 1000 bytes. That is far beyond the 1000-byte limit used against it, yet the
                // stream still ends if the client reads on.
                if (offset >= 50'000) {
                    sink.done();
                    return true;
                }
                sink.write(std::string(1000, 'c').data(), 1000);
                return true;
            });
        });
        // The number is how many redirects are left: /hop/2 goes to /hop/1, then /hop/0, which
        // answers. Two redirects are followed in all.
        s.Get(R"(/hop/(\d+))", [](const httplib::Request& q, httplib::Response& r) {
            const int left = std::stoi(q.matches[1]);
            if (left == 0)
                r.set_content("arrived", "text/plain");
            else
                r.set_redirect("/hop/" + std::to_string(left - 1));
        });
        // A request may start at a file address, as FileAddressesAreReadLikeWebOnes shows, but a
        // web server must not be able to send it to one.
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/passwd"); });
        s.Get("/picture.png", [](const httplib::Request&, httplib::Response& r) { r.set_content(kPng, "image/png"); });
        s.Get("/picture-404.png", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content(kPng, "image/png"); // an error answer, whatever its bytes look like
        });
        s.Get("/page.png", [](const httplib::Request&, httplib::Response& r) {
            // Labelled as a PNG although it is HTML, so the picture check has to look at the bytes
            // and not at the content type.
            r.set_content("<html><body>sign in</body></html>", "image/png");
        });
        s.Get("/torn.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(kPng.substr(0, 40), "image/png"); // the signature, then garbage
        });
        http.Start();
    }

    // Runs frames until the request is done or `wallSeconds` of real time pass.
    void Await(const std::shared_ptr<WebRequest>& request, double wallSeconds = 10.0) {
        // Real time bounds the wait because the server answers in real time, while the engine is
        // told that 1/60 s passed at each step however long the step took.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!request->isDone() && std::chrono::steady_clock::now() < until) {
            engine->Step(1.f / 60.f);
            // The short sleep leaves the processor to the server's threads instead of spinning
            // through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT in a helper returns from the helper alone, so the calling test carries
        // on with its own checks.
        ASSERT_TRUE(request->isDone()) << request->url() << " did not finish within " << wallSeconds << " s";
    }

    LocalHttpServer http;
};

TEST_F(WebRequestTest, ServedBodyArrivesInALaterFrame) {
    auto request = WebRequest::Get(http.Url("/hello"));
    // Holds even for a fast local answer, because the request moves forward in engine frames and
    // none has run yet.
    EXPECT_FALSE(request->isDone()) << "a request never finishes inside Get";
    Await(request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "hello world");
    EXPECT_EQ(request->bytes().size(), 11u);
    EXPECT_EQ(request->responseCode(), 200);
}

TEST_F(WebRequestTest, FailuresCarryAnErrorAndNoBody) {
    struct Case {
        std::string url;
        WebRequestLimits limits;
        // Some pieces leave out the first letter, such as "onnect", so they match with or without
        // a capital.
        std::string errorPart; // a piece of the error text
    };
    WebRequestLimits small;
    small.maxBodyBytes = 1000;
    WebRequestLimits twoHops;
    // /hop/3 needs three redirects, one more than this allows.
    twoHops.maxRedirects = 2;
    const Case cases[] = {
        {LocalHttpServer::RefusedUrl("/x"), {}, "onnect"},
        {http.Url("/missing"), {}, "HTTP 404"},
        {http.Url("/broken"), {}, "HTTP 500"},
        {http.Url("/truncated"), {}, "remaining"},
        {http.Url("/big"), small, "larger than the limit of 1000 bytes"},
        {http.Url("/big-chunked"), small, "larger than the limit of 1000 bytes"},
        {http.Url("/hop/3"), twoHops, "redirects"},
        {http.Url("/to-file"), {}, "file"},
        {"ftp://127.0.0.1/readme.txt", {}, "ftp"},
        {"gopher://127.0.0.1/", {}, "gopher"},
    };
    for (const Case& c : cases) {
        auto request = WebRequest::Get(c.url, c.limits);
        Await(request);
        EXPECT_NE(request->error(), "") << c.url << " should fail";
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos)
            << c.url << ": expected the error to mention '" << c.errorPart << "', found '" << request->error() << "'";
        // The truncated and chunked cases deliver some bytes before they fail, so what has already
        // arrived must be dropped as well.
        EXPECT_TRUE(request->bytes().empty()) << c.url << " kept " << request->bytes().size() << " bytes of body";
        EXPECT_EQ(request->texture(), nullptr) << c.url;
    }
}

TEST_F(WebRequestTest, RedirectsWithinTheLimitAreFollowed) {
    WebRequestLimits twoHops;
    // /hop/2 uses up both redirects, which makes this the largest chain that may pass.
    twoHops.maxRedirects = 2;
    auto request = WebRequest::Get(http.Url("/hop/2"), twoHops);
    Await(request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "arrived");
}

TEST_F(WebRequestTest, BodyExactlyAtTheLimitIsKept) {
    WebRequestLimits exact;
    // The limit is inclusive: a body of 5000 bytes passes a limit of 5000.
    exact.maxBodyBytes = 5000;
    auto request = WebRequest::Get(http.Url("/big"), exact);
    Await(request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->bytes().size(), 5000u);
}

TEST_F(WebRequestTest, SilentServerIsEndedByTheTimeLimitWhileFramesKeepTheirPace) {
    WebRequestLimits limits;
    // Much shorter than the 10 s bound of the loop below, so a request that ends in time was ended
    // by this limit and not by the test giving up.
    limits.totalTimeoutMs = 800;
    auto request = WebRequest::Get(http.Url("/silent"), limits);
    int frames = 0;
    double longestStep = 0.0;
    const auto started = std::chrono::steady_clock::now();
    while (!request->isDone() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
        const auto before = std::chrono::steady_clock::now();
        engine->Step(1.f / 60.f);
        // Keeps the slowest frame, since an average over many quick frames would hide a single one
        // that blocked.
        longestStep =
            std::max(longestStep, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(request->isDone()) << "the total time limit did not end the request";
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Allows 0.1 s below the 0.8 s limit for timer inaccuracy. An earlier end would mean that
    // something other than the time limit stopped the request.
    EXPECT_GE(took, 0.7) << "ended before its time limit: " << request->error();
    EXPECT_NE(request->error().find("imed out"), std::string::npos) << request->error();
    // The frames went on while the server stayed silent: no frame waited for the network (a frame
    // that did would last the whole time limit). How many ran depends on the machine's load.
    EXPECT_GT(frames, 5) << "only " << frames << " frames ran in " << took << " s";
    // Half of the time limit: a frame that waited for the network would take about 0.8 s, while a
    // merely slow one stays below this.
    EXPECT_LT(longestStep, 0.4) << "one frame waited " << longestStep << " s";
}

TEST_F(WebRequestTest, FileAddressesAreReadLikeWebOnes) {
    // The folder name has a space on purpose, so FileUrl must encode it and the request must
    // decode it again to find the file.
    const auto path = dataDir.path() / "bundled host" / "config.xml";
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // request reads it.
    std::ofstream(path) << "<Root/>";
    const std::string url = WebRequest::FileUrl(path);
    EXPECT_EQ(url.find(' '), std::string::npos) << url;
    auto served = WebRequest::Get(url);
    Await(served);
    EXPECT_EQ(served->error(), "");
    EXPECT_EQ(served->text(), "<Root/>");

    auto missing = WebRequest::Get(WebRequest::FileUrl(dataDir.path() / "absent.xml"));
    Await(missing);
    EXPECT_NE(missing->error(), "");
}

TEST_F(WebRequestTest, NetworkOffFailsEveryRequestUntilSwitchedOn) {
    const auto path = dataDir.path() / "local.txt";
    std::ofstream(path) << "local";
    // The silent route keeps this request unfinished for certain when the network is switched off.
    auto running = WebRequest::Get(http.Url("/silent"));
    Network::SetEnabled(false);
    EXPECT_FALSE(Network::IsEnabled());
    // Checked without running a frame: switching off has to finish running requests itself.
    EXPECT_TRUE(running->isDone()) << "a request in flight fails when the network goes";
    // File addresses are refused too, although reading them needs no network.
    for (const std::string& url : {http.Url("/hello"), WebRequest::FileUrl(path)}) {
        auto request = WebRequest::Get(url);
        Await(request);
        EXPECT_NE(request->error(), "") << url << " succeeded with the network off";
        EXPECT_TRUE(request->text().empty());
    }
    // New requests must work again at once in the same engine, so switching off may not leave
    // anything permanently shut down.
    Network::SetEnabled(true);
    for (const std::string& url : {http.Url("/hello"), WebRequest::FileUrl(path)}) {
        auto request = WebRequest::Get(url);
        Await(request);
        EXPECT_EQ(request->error(), "") << url;
    }
}

TEST_F(WebRequestTest, OnlyRealPicturesBecomeTextures) {
    auto picture = WebRequest::Get(http.Url("/picture.png"));
    Await(picture);
    TexturePtr texture = picture->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    // Compares the pointers: a second call must return the same texture, not an equal one decoded
    // anew.
    EXPECT_EQ(picture->texture(), texture) << "decoded once";

    WebRequestLimits tight;
    // The 74 bytes are well within the body limit, so the request succeeds and only the picture is
    // refused.
    tight.maxPictureBytes = 50; // the picture is 74 bytes
    struct Case {
        std::string path;
        WebRequestLimits limits;
    };
    // Four different reasons for no texture: an error status with valid picture bytes, HTML under
    // a picture type, a PNG cut to 40 bytes, and a good picture above its size limit.
    for (const Case& c :
         {Case{"/picture-404.png", {}}, Case{"/page.png", {}}, Case{"/torn.png", {}}, Case{"/picture.png", tight}}) {
        auto request = WebRequest::Get(http.Url(c.path), c.limits);
        Await(request);
        EXPECT_EQ(request->texture(), nullptr) << c.path << " became a picture";
    }
}

TEST_F(WebRequestTest, RoutineWaitsForTheRequestAndReadsIt) {
    struct Fetcher : Component {
        std::string url;
        // The starting text marks a routine that has not finished, and the loop below waits for it
        // to change. Errors are stored as text as well, so a failed request also ends the wait.
        std::string got = "(nothing)";
        void Start() override { StartCoroutine(Fetch()); }
        Routine Fetch() {
            auto request = WebRequest::Get(url);
            // Suspends the routine until the request is done, so the lines after it can read the
            // result without checking isDone.
            co_await request;
            got = request->error().empty() ? std::string(request->text()) : "error: " + request->error();
        }
    };
    auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    // The address is set after AddComponent, so the test relies on Start running in a later frame
    // and not inside AddComponent.
    fetcher->url = http.Url("/hello");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fetcher->got == "(nothing)" && std::chrono::steady_clock::now() < until) {
        engine->Step(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(fetcher->got, "hello world");
}

TEST_F(WebRequestTest, RequestOutlivingTheEngineIsFailedNotLeaked) {
    auto request = WebRequest::Get(http.Url("/silent"));
    // Destroys the engine while the test still holds the request. The object must stay readable
    // and end with an error, as no further frame will come to finish it.
    engine.reset();
    EXPECT_TRUE(request->isDone());
    EXPECT_NE(request->error(), "");
}

} // namespace

namespace {

// A TLS server whose certificate no authority signed: the request must refuse it.
TEST(WebRequestTls, ASelfSignedServerIsRefused) {
    testing_support::TempDir dir;
    const auto cert = dir.path() / "cert.pem";
    const auto key = dir.path() / "key.pem";
    const auto made =
        testing_support::RunCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                    "-keyout \"" +
                                    key.string() + "\" -out \"" + cert.string() + "\"");
    if (made.status != 0) GTEST_SKIP() << "openssl could not make a certificate: " << made.output;
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/secret", [](const httplib::Request&, httplib::Response& r) { r.set_content("secret", "text/plain"); });
    // Binding before the thread starts makes the port known here, and letting the system choose it
    // avoids clashes with other programs.
    const int port = server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until the server is stopped, so it needs a thread of its own.
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    engine::SetLogQuiet(true);
    engine::EngineOptions options;
    options.inMemoryStore = true;
    options.dataDir = dir.path();
    engine::Engine eng(options);
    auto request = engine::WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/secret");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->isDone() && std::chrono::steady_clock::now() < until) {
        eng.Step(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stop first, because join would otherwise wait forever for the listening thread. Both come
    // before the ASSERT, which may return early, and destroying a thread that was not joined ends
    // the whole process.
    server.stop();
    thread.join();
    ASSERT_TRUE(request->isDone());
    // Asking for this word tells a refused certificate from a server that could not be reached.
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    EXPECT_TRUE(request->text().empty());
}

} // namespace
