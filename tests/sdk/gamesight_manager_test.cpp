// The attribution start-up event is switched off: the component the start-up puts on the bridge
// clears its enable flag before it asks for the send, so no client is made and the event stays
// pending. Behind the switch, one send makes one POST of the fixed request and clears the pending
// flag.

#include "sdk/gamesight_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "foundation/assets/foundation_assets.h"
#include "sdk/ludavox_bridge.h"
#include "sdk/ludavox_codec.h"
#include "support/app_fixture.h"

namespace gamesight_manager_test {
namespace {

using namespace Ludavox;

// Runs the attribution component with an HTTP client that records requests instead of sending
// them. The Exchange joins the sides: the manager counts the clients it makes, the client stores
// each request under the lock and fulfils the promise, and the test waits on that promise before
// it reads the posts. SetUp must put a new Exchange in the manager's static pointer before a
// client is made. One test leaves the component switched off, one switches it on by hand, and the
// last checks the hash by itself.
struct Exchange {
  std::mutex lock;
  std::vector<AttributionRequest> posts;
  std::promise<void> posted;
  int clients = 0;
};

struct RecordingClient : AttributionHttpClient {
  explicit RecordingClient(std::shared_ptr<Exchange> e) : exchange(std::move(e)) {}
  long Post(const AttributionRequest& request, std::string* body) override {
    std::lock_guard<std::mutex> lock(exchange->lock);
    exchange->posts.push_back(request);
    *body = "{}";
    // Fulfilled after the request is stored, so a test that wakes up finds it in the list. A
    // promise takes one value, so a second post on the same Exchange would throw here.
    exchange->posted.set_value();
    return 200;
  }
  std::shared_ptr<Exchange> exchange;
};

struct RecordingManager : GamesightManager {
  // Static because AddComponent makes the manager without arguments, which leaves no other place
  // to hand the Exchange in.
  static inline std::shared_ptr<Exchange> exchange;

 protected:
  std::shared_ptr<AttributionHttpClient> NewHttpClient() override {
    // Counted apart from the posts, so a client that is made but never used still shows.
    ++exchange->clients;
    return std::make_shared<RecordingClient>(exchange);
  }
};

class GamesightTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("gamesight");
    RegisterFoundationAssetTypes();
    // The registration can already be there from an earlier test in the same process.
    if (!engine::SceneManager::IsRegistered("Start")) engine::SceneManager::Register("Start", [](engine::Scene&) {});
    RecordingManager::exchange = std::make_shared<Exchange>();
  }
  void TearDown() override {
    // The app closes while the Exchange is still in place, since NewHttpClient uses the pointer
    // without a null check.
    CloseApp();
    RecordingManager::exchange.reset();
  }
  void Frame() { app->Step(1.0f / 60); }
};

TEST_F(GamesightTest, TheBridgesComponentStartsSwitchedOffAndSendsNothing) {
  // Set before the components are made, so the resolution text checked below has known numbers.
  engine::Screen::SetResolution(1920, 1080);
  engine::GameObject* kept = engine::GameObject::Create("attribution");
  engine::DontDestroyOnLoad(kept);  // the bridge's account handler returns to the start scene
  // Made before the bridge, so that this manager is the first instance when the bridge adds its
  // own.
  auto* first = kept->AddComponent<RecordingManager>();
  CreateLudavoxBridge();
  auto* onBridge = engine::GameObject::Find(LUDAVOX_BRIDGE_OBJECT)->GetComponent<GamesightManager>();
  ASSERT_TRUE(onBridge) << "the bridge carries the component";
  EXPECT_EQ(GamesightManager::Instance(), first) << "a second component does not replace the first";
  Frame();
  EXPECT_FALSE(first->IsEnabled);
  EXPECT_EQ(first->Resolution, "1920x1080");
  EXPECT_FALSE(first->OS.empty());
  EXPECT_EQ(RecordingManager::exchange->clients, 0) << "nothing is sent";
  EXPECT_TRUE(GamesightManager::SendStartupPending());
  EXPECT_EQ(Logged(engine::LogType::Error, "Attribution"), 0);
}

TEST_F(GamesightTest, BehindTheSwitchOneSendMakesOnePostAndClearsThePendingEvent) {
  auto* manager = engine::GameObject::Create("attribution")->AddComponent<RecordingManager>();
  // Start-up has to run before the flag is set, because it clears the flag; in the other order the
  // send below would find the component switched off.
  Frame();
  manager->IsEnabled = true;
  manager->UserID = "player-1";
  manager->Send_Startup();
  // Checked before the wait for the post, so the pending flag must be cleared by the call itself
  // and not by the answer.
  EXPECT_FALSE(GamesightManager::SendStartupPending());
  // The limit turns a post that never comes into a failed test instead of a hang. Being fatal, it
  // also keeps the code below from reading an empty list.
  ASSERT_EQ(RecordingManager::exchange->posted.get_future().wait_for(std::chrono::seconds(10)),
            std::future_status::ready);
  {
    std::lock_guard<std::mutex> lock(RecordingManager::exchange->lock);
    ASSERT_EQ(RecordingManager::exchange->posts.size(), 1u);
    const AttributionRequest& post = RecordingManager::exchange->posts[0];
    EXPECT_EQ(post.url, "https://" + GamesightManager::Host() + "/events");
    EXPECT_EQ(post.headers,
              (std::vector<std::pair<std::string, std::string>>{{"Accept", "application/json"},
                                                                {"X-Api-Version", "1.1.0"},
                                                                {"Authorization", GamesightManager::ApiKey()}}));
    // The text is compared exactly, including the order of the keys. The values that depend on the
    // machine are taken from the manager itself.
    EXPECT_EQ(post.body, R"({"type":"game_launch","user_id":"player-1","identifiers":{"os":")" + manager->OS +
                             R"(","resolution":")" + manager->Resolution + R"("}})");
  }
  EXPECT_EQ(RecordingManager::exchange->clients, 1);
}

TEST(GamesightHash, TheHashIsTheDigestOfTheTextAndTheFixedBytesFollowedByThem) {
  const std::string hash = GamesightManager::ComputeHash("player-1");
  // 48 Base64 characters are 12 groups of three bytes, so 36 bytes: a digest of 32 and the four
  // fixed bytes.
  ASSERT_EQ(hash.size(), 48u);
  std::optional<std::vector<std::uint8_t>> raw = Codec::Base64Decode(hash);
  ASSERT_TRUE(raw && raw->size() == 36u);
  // The fixed bytes are read from the end of the result, so the test rebuilds the hash without
  // repeating them here.
  const std::vector<std::uint8_t> fixed(raw->end() - 4, raw->end());
  std::vector<std::uint8_t> salted{'p', 'l', 'a', 'y', 'e', 'r', '-', '1'};
  salted.insert(salted.end(), fixed.begin(), fixed.end());
  const auto digest = Codec::Sha256(salted);
  EXPECT_TRUE(std::equal(digest.begin(), digest.end(), raw->begin()));
  EXPECT_NE(GamesightManager::ComputeHash("player-2"), hash);
}

}  // namespace
}  // namespace gamesight_manager_test
