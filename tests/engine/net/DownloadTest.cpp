// Downloads against a real HTTP server on 127.0.0.1: what the game sees for a good
// download, a missing page, a server that never answers, a body over the cap, an address
// that is not a web address, and a picture.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stb/stb_image_write.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetSystem.h"
#include "engine/net/Transport.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A server on an ephemeral port with a handful of pages. "/slow" holds its answer until
// the server is stopped, so a client time-out is the only way out.
class LocalServer {
 public:
  // The pages are registered before the server listens, so no request can find one missing.
  // Binding happens on this thread and yields the port, which makes Url() valid as soon as the
  // constructor returns; only the blocking accept loop runs on thread_.
  LocalServer() {
    srv_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<GameData><AdType RotationType=\"1,2\"/></GameData>", "text/xml");
    });
    // set_content sends the length along with the body, so this page announces its 300000 bytes
    // before they arrive.
    srv_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(300000, 'x'), "text/plain");
    });
    srv_.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
      // No length up front: the cap must still hold while the bytes arrive.
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        // 100 chunks of 4096 bytes make 409600 in all. With a cap of 100000, 24 chunks (98304)
        // still fit and the 25th (102400) goes over.
        std::string chunk(4096, 'y');
        // A write fails once the client has hung up, which is expected when the cap cuts the
        // download short; returning false ends the response.
        for (int i = 0; i < 100; ++i)
          if (!sink.write(chunk.data(), chunk.size())) return false;
        sink.done();
        return true;
      });
    });
    srv_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(m_);
      // The predicate guards against spurious wake-ups and returns at once if the release came
      // first. The ten-second bound lets the handler end even if nobody releases it, and is well
      // above the time-out the test sets.
      cv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    srv_.Get("/pic.png", [](const httplib::Request&, httplib::Response& res) {
      // 2x2: red, green on the top row; blue, half-transparent white below.
      const unsigned char px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
      std::string png;
      // The encoder hands its output to the callback, which appends it to the string passed as
      // context. The last argument is the row stride: 2 pixels of 4 bytes make 8.
      stbi_write_png_to_func([](void* ctx, void* data,
                                int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                             &png, 2, 2, 4, px, 8);
      res.set_content(png, "image/png");
    });
    srv_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", "");
    });
    srv_.Get("/notpic.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("certainly not a png", "image/png");
    });
    port_ = srv_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { srv_.listen_after_bind(); });
    // stop() is lost on a server that has not started listening yet.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!srv_.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  }
  // The order matters: the held "/slow" handlers are released first, because the server waits for
  // its running handlers while shutting down. stop() then makes the listen call return, and
  // without that join() would block forever.
  ~LocalServer() {
    {
      // Setting the flag under the mutex keeps a handler from missing the wake-up between testing
      // the flag and going to sleep.
      std::lock_guard<std::mutex> lock(m_);
      released_ = true;
    }
    cv_.notify_all();
    srv_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }

 private:
  httplib::Server srv_;
  int port_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  bool released_ = false;
};

// Each test gets a fresh fixture and with it a server and port of its own, so a handler still held
// by one test cannot disturb the next.
class DownloadTest : public testing_support::EngineFixture {
 protected:
  // Runs frames until the request is done, for at most a few seconds of real time.
  bool FinishWithin(const WebRequest& r, double seconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!r.isDone() && std::chrono::steady_clock::now() < end) {
      Frames(1);
      // Gives the server and download threads a chance to run between frames, which otherwise
      // follow each other without a pause.
      std::this_thread::yield();
    }
    return r.isDone();
  }
  LocalServer server_;
};

TEST_F(DownloadTest, TextArrivesInAFrameAndErrorsAreReadable) {
  WebRequest ok = WebRequest::GetText(server_.Url("/hello"));
  WebRequest missing = WebRequest::GetText(server_.Url("/nothing-here"));
  // Holds however fast the server answers, because no frame has run since the request was made.
  EXPECT_FALSE(ok.isDone());
  ASSERT_TRUE(FinishWithin(ok));
  ASSERT_TRUE(FinishWithin(missing));
  EXPECT_EQ(ok.error(), "");
  EXPECT_EQ(ok.responseCode(), 200);
  EXPECT_EQ(ok.text(), "<GameData><AdType RotationType=\"1,2\"/></GameData>");
  EXPECT_EQ(missing.error(), "HTTP 404");
  EXPECT_EQ(missing.responseCode(), 404);
  EXPECT_EQ(missing.text(), "");
}

// A transport that finishes every job the moment it is submitted, as a build without
// threads might: even then the result waits for the download stage.
class InstantTransport : public net::Transport {
 public:
  // The job's id is copied into the result, as it is the only link from a result back to the
  // request that asked for it.
  void Submit(net::Job job) override {
    net::Result r;
    r.id = job.id;
    r.status = 200;
    r.body = "at once: " + job.url;
    done_.push_back(std::move(r));
  }
  // There is nothing to stop: each job is already finished when Submit returns.
  void Cancel(uint64_t) override {}
  // Results are appended to whatever the caller's list already holds. Moving them out leaves empty
  // shells in done_, so it is cleared; otherwise the next call would deliver them again.
  void Collect(std::vector<net::Result>& out) override {
    for (auto& r : done_) out.push_back(std::move(r));
    done_.clear();
  }

 private:
  std::vector<net::Result> done_;
};

TEST_F(DownloadTest, ResultsAppearOnlyInTheDownloadStage) {
  eng().net().SetTransport(std::make_unique<InstantTransport>());
  WebRequest r = WebRequest::GetText("http://example.invalid/x");
  EXPECT_FALSE(r.isDone());
  // Polling directly, without a whole frame, shows that this stage alone turns the finished job
  // into a finished request.
  eng().net().Poll();
  EXPECT_TRUE(r.isDone());
  EXPECT_EQ(r.text(), "at once: http://example.invalid/x");
}

// The limit of 300 ms runs out long before the page's ten-second hold and the five seconds
// FinishWithin allows, so neither of those can end the wait first.
TEST_F(DownloadTest, ServerThatNeverAnswersTimesOut) {
  NetLimits l = eng().net().limits();
  l.totalTimeoutMs = 300;
  eng().net().setLimits(l);
  WebRequest r = WebRequest::GetText(server_.Url("/slow"));
  ASSERT_TRUE(FinishWithin(r));
  EXPECT_EQ(r.error(), "timed out");
}

// Covers both ways to go over the cap: a length announced up front and a body whose size shows
// only as it arrives. Both give the same message, and the part already received is not exposed as
// text.
TEST_F(DownloadTest, BodiesOverTheCapAreErrors) {
  NetLimits l = eng().net().limits();
  l.maxTextBytes = 100000;
  eng().net().setLimits(l);
  WebRequest announced = WebRequest::GetText(server_.Url("/big"));
  WebRequest streamed = WebRequest::GetText(server_.Url("/stream"));
  ASSERT_TRUE(FinishWithin(announced));
  ASSERT_TRUE(FinishWithin(streamed));
  EXPECT_EQ(announced.error(), "too large: over 100000 bytes");
  EXPECT_EQ(streamed.error(), "too large: over 100000 bytes");
  EXPECT_EQ(streamed.text(), "");
}

TEST_F(DownloadTest, OnlyWebAddressesAreFetched) {
  const std::string refused[] = {
      "file:///etc/passwd",
      "ftp://127.0.0.1/x",
      "gopher://127.0.0.1:" + std::to_string(server_.port()) + "/",
      "javascript:alert(1)",
      "127.0.0.1/hello",
      "http:///nohost",
      "",
      "http://127.0.0.1/a b",
  };
  // The handles have to be kept, since a request whose handle is dropped is abandoned and could
  // not be checked afterwards.
  std::vector<WebRequest> reqs;
  for (const auto& u : refused) reqs.push_back(WebRequest::GetText(u));
  for (auto& r : reqs) EXPECT_FALSE(r.isDone()) << "even a refusal is handed over in the download stage";
  // One frame is enough, because a refused address never waits for the network.
  Frames(1);
  for (size_t i = 0; i < reqs.size(); ++i) {
    EXPECT_TRUE(reqs[i].isDone()) << refused[i];
    EXPECT_NE(reqs[i].error().find("refused"), std::string::npos) << refused[i] << ": " << reqs[i].error();
  }
  // Capital letters in the scheme are still a web address.
  WebRequest upper = WebRequest::GetText("HTTP://127.0.0.1:" + std::to_string(server_.port()) + "/hello");
  ASSERT_TRUE(FinishWithin(upper));
  EXPECT_EQ(upper.error(), "");
}

TEST_F(DownloadTest, PicturesAreDecodedToRgbaFromTheTopRow) {
  WebRequest pic = WebRequest::GetPicture(server_.Url("/pic.png"));
  // The server labels this body image/png, so the error shows that the bytes decide and not the
  // content type.
  WebRequest junk = WebRequest::GetPicture(server_.Url("/notpic.png"));
  ASSERT_TRUE(FinishWithin(pic));
  ASSERT_TRUE(FinishWithin(junk));
  ASSERT_EQ(pic.error(), "");
  const Picture& p = pic.picture();
  ASSERT_EQ(p.width, 2);
  ASSERT_EQ(p.height, 2);
  EXPECT_EQ(std::vector<uint8_t>(p.rgba.begin(), p.rgba.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
  // Byte 12 starts the last pixel: row 1, column 1 gives (1 * 2 + 1) * 4. Its colour stays 255
  // beside an alpha of 128, so colours are not multiplied by alpha.
  EXPECT_EQ(std::vector<uint8_t>(p.rgba.begin() + 12, p.rgba.end()), (std::vector<uint8_t>{255, 255, 255, 128}));
  EXPECT_NE(junk.error().find("not a picture"), std::string::npos);
  EXPECT_TRUE(junk.picture().empty());

  NetLimits l = eng().net().limits();
  l.maxPictureSide = 1;
  eng().net().setLimits(l);
  WebRequest tooWide = WebRequest::GetPicture(server_.Url("/pic.png"));
  ASSERT_TRUE(FinishWithin(tooWide));
  EXPECT_EQ(tooWide.error(), "picture too large: 2x2");
}

TEST_F(DownloadTest, ARedirectWithNowhereToGoIsAnError) {
  WebRequest r = WebRequest::GetText(server_.Url("/moved"));
  ASSERT_TRUE(FinishWithin(r));
  EXPECT_EQ(r.responseCode(), 302);
  EXPECT_EQ(r.error(), "HTTP 302 without a place to go");
}

// The decoder reads what its contract names; the library's other formats are refused, a
// TGA (which has no signature) still decodes.
TEST_F(DownloadTest, OnlyTheNamedPictureFormatsDecode) {
  struct Case {
    std::string bytes;
    bool decodes;
  };
  // The length is given explicitly because the data starts with a zero byte; built from a plain C
  // string, it would be empty.
  std::string tga("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x20\x28", 18);
  tga += std::string("\x10\x20\x30\xff", 4);
  const Case cases[] = {
      {"P6\n1 1\n255\n\x10\x20\x30", false},
      {"P5\n1 1\n255\n\x10", false},
      {"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n\x10\x10\x10\x80", false},
      {tga, true},
  };
  for (const Case& c : cases) {
    Picture p;
    std::string error;
    EXPECT_EQ(net::DecodePicture(c.bytes, 64, p, error), c.decodes) << c.bytes.substr(0, 2) << ": " << error;
  }
}

// A PNG's own numbers must not decide how much memory decoding takes: a chunk longer than
// the file, or pixel data that unpacks to far more than the picture's size, is refused
// before the decoder reserves anything.
TEST_F(DownloadTest, APngThatClaimsMoreThanItHoldsIsRefused) {
  // Builds one PNG chunk: a big-endian length, the type, the data and a checksum. The length
  // counts the data alone, so 13 bytes give 0, 0, 0, 13. The checksum covers type and data, hence
  // the skip of the first 4 bytes.
  auto chunk = [](const std::string& type, const std::string& data) {
    std::string c;
    for (int shift : {24, 16, 8, 0}) c += static_cast<char>((data.size() >> shift) & 0xff);
    c += type + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(c.data() + 4), static_cast<uInt>(c.size() - 4));
    for (int shift : {24, 16, 8, 0}) c += static_cast<char>((crc >> shift) & 0xff);
    return c;
  };
  const std::string ihdr = chunk("IHDR", std::string("\0\0\0\2\0\0\0\2\x08\x06\0\0\0", 13));
  // A megabyte of zeros packs into a small chunk that is valid in itself, while a 2x2 RGBA picture
  // unpacks to only 18 bytes: two rows of 8, each with a filter byte. compressBound gives a buffer
  // large enough for the worst case.
  std::string zeros(1 << 20, '\0'), packed(compressBound(zeros.size()), '\0');
  // Goes into compress() as the buffer's capacity and comes out as the bytes written, to which the
  // string is then cut.
  uLongf packedSize = packed.size();
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(zeros.data()),
           zeros.size());
  packed.resize(packedSize);
  const std::string png = "\x89PNG\r\n\x1a\n";
  struct Case {
    std::string bytes;
    std::string error;
  };
  const Case cases[] = {
      {std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02"
                   "\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x13\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0"
                   "\x1f\x0c\x81\x34\x08\x34\x00\x00\x49\x49\x09\x78\x28\x00\x00\x00\x49\x45\x4e\x44\x49\x44\x41\x54",
                   72),
       "a PNG chunk runs past the end"},
      {png + ihdr + std::string("\x7f\xff\xff\xffIDAT", 8), "a PNG chunk runs past the end"},
      {png + ihdr + chunk("IDAT", packed) + chunk("IEND", ""), "unpacks to more than a 2x2 picture holds"},
  };
  for (const Case& c : cases) {
    Picture p;
    std::string error;
    EXPECT_FALSE(net::DecodePicture(c.bytes, 64, p, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Each picture takes 2 * 2 * 4 = 16 bytes. The second brings the total to exactly 32, which is
// still allowed; the third would make 48 and is refused.
TEST_F(DownloadTest, PicturesHeldTogetherStayWithinTheirMemoryLimit) {
  NetLimits l = eng().net().limits();
  l.maxPictureTotalBytes = 2 * 16;  // two of the 2x2 pictures
  eng().net().setLimits(l);
  std::vector<WebRequest> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(WebRequest::GetPicture(server_.Url("/pic.png")));
    // Finishing each download before starting the next fixes the order, so it is certain that the
    // third one meets the limit.
    ASSERT_TRUE(FinishWithin(held.back()));
  }
  EXPECT_EQ(held[1].error(), "");
  EXPECT_NE(held[2].error().find("too many pictures at once"), std::string::npos) << held[2].error();
  EXPECT_TRUE(held[2].picture().empty());
  // Destroying the handle gives back its 16 bytes. The refused picture holds none, so 16 remain in
  // use and the next one fits.
  held.erase(held.begin());  // let go of one: room for another
  WebRequest again = WebRequest::GetPicture(server_.Url("/pic.png"));
  ASSERT_TRUE(FinishWithin(again));
  EXPECT_EQ(again.error(), "");
}

TEST_F(DownloadTest, RefusedConnectionIsAnError) {
  // A port that was just free: bound and closed without listening.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the system to choose a free one, and getsockname then tells which it was.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  int port = ntohs(a.sin_port);
  close(fd);
  WebRequest r = WebRequest::GetText("http://127.0.0.1:" + std::to_string(port) + "/");
  ASSERT_TRUE(FinishWithin(r));
  EXPECT_FALSE(r.error().empty());
  // No HTTP answer ever came, so there is no status to report and the code stays 0.
  EXPECT_EQ(r.responseCode(), 0);
}

struct Fetcher : Component {
  WebRequest req;
  std::string got;
  bool finished = false;
  // The address is taken by value so that the coroutine owns a copy; the caller passes a temporary
  // that is gone once the call returns. finished is set last, so a test that sees it can rely on
  // got.
  Routine Fetch(std::string url) {
    req = WebRequest::GetText(url);
    co_await req.Wait();
    got = req.error().empty() ? req.text() : "error: " + req.error();
    finished = true;
  }
};

TEST_F(DownloadTest, RoutinesWaitForDownloadsAndDroppedOnesAreAbandoned) {
  auto* f = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  f->StartCoroutine(f->Fetch(server_.Url("/hello")));
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!f->finished && std::chrono::steady_clock::now() < end) Frames(1);
  ASSERT_TRUE(f->finished);
  EXPECT_EQ(f->got.substr(0, 10), "<GameData>");

  { WebRequest dropped = WebRequest::GetText(server_.Url("/slow")); }
  // Dropping the last handle does not remove the request at once: it still counts as pending until
  // the next frame clears it, without waiting for the server.
  EXPECT_EQ(eng().net().pendingCount(), 1u);
  Frames(1);
  EXPECT_EQ(eng().net().pendingCount(), 0u);
}

TEST_F(DownloadTest, OfflineRefusesDownloads) {
  eng().net().setReachabilityMode(ReachabilityMode::ForcedOff);
  EXPECT_EQ(Net::internetReachability(), NetworkReachability::NotReachable);
  // This page loads normally in the other tests, so the error can only come from the forced mode.
  WebRequest r = WebRequest::GetText(server_.Url("/hello"));
  Frames(1);
  EXPECT_TRUE(r.isDone());
  EXPECT_EQ(r.error(), "offline");
}

TEST(Reachability, OfflineFlagForcesItOffAndASettingForcesItOn) {
  EngineConfig offline;
  offline.offline = true;
  NetSystem a(offline);
  EXPECT_EQ(a.reachability(), NetworkReachability::NotReachable);
  // The mode set at run time outranks the offline flag from the configuration.
  a.setReachabilityMode(ReachabilityMode::ForcedOn);
  EXPECT_EQ(a.reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  NetSystem b{EngineConfig{}};
  EXPECT_EQ(b.reachabilityMode(), ReachabilityMode::Automatic);
  (void)b.reachability();  // whatever this machine has; must not fail
}

// An empty handle counts as done, so a loop that waits for it ends at once instead of spinning
// forever; the error tells it apart from a real download.
TEST(WebRequestHandle, EmptyHandleIsDoneWithAnError) {
  WebRequest none;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none.isDone());
  EXPECT_EQ(none.error(), "no request");
}

}  // namespace
