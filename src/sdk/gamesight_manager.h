#pragma once
// The start-up event for the marketing-attribution service: one HTTPS POST per run naming the
// event, the user id, the operating system and the screen resolution. This build switches it off:
// the component clears its enable flag when it starts, before it asks for the send, so nothing is
// sent and the event stays pending. It would be the only network request the game itself makes.
//
// The service's host, its API key and the hash's fixed value are build settings
// (SHARDLANE_ATTRIBUTION_HOST, SHARDLANE_ATTRIBUTION_KEY, SHARDLANE_ATTRIBUTION_HASH_VALUE); the key
// is never written to the log.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace Ludavox {

struct AttributionRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string contentType;
  std::string body;
};

// One HTTP exchange: answers the response's status and fills its body; throws when no response
// came (no network, a refused connection).
class AttributionHttpClient {
 public:
  virtual ~AttributionHttpClient() = default;
  virtual long Post(const AttributionRequest& request, std::string* responseBody) = 0;
};

class GamesightManager : public engine::Component {
 public:
  enum class EventTypes { game_launch = 0 };
  static std::string EventTypeName(EventTypes type);
  static constexpr const char* API_VERSION = "1.1.0";
  static constexpr const char* EVENTS_PATH = "/events";

  bool IsEnabled = true;
  std::string UserID;
  std::string OS;
  std::string Resolution;

  // The first component made, or null.
  static GamesightManager* Instance();
  // Whether the start-up event is still to be sent in this run.
  static bool SendStartupPending();

  // Starts the send and returns at once; with IsEnabled false it does nothing.
  void Send_Startup();
  // The request the send would make now.
  AttributionRequest StartupRequest() const;

  // The Base64 text of SHA-256(UTF-8 text + the fixed 4 bytes) followed by the same 4 bytes.
  static std::string ComputeHash(const std::string& plainText);

  static std::string Host();
  static std::string ApiKey();

 protected:
  void Awake() override;
  void Start() override;
  // A new client for each send.
  virtual std::shared_ptr<AttributionHttpClient> NewHttpClient();
};

}  // namespace Ludavox
