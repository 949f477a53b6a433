/*
 * Keeps the first component as the shared instance and carries its start-up event from gathered
 * system details to an HTTP POST on a detached thread. Awake claims the instance and arms the
 * pending flag; Start fills in the details and calls Send_Startup, which builds the request and
 * hands it to the thread with a new client. The instance and the flag are process-wide, and an
 * application reset puts both back. Because Start clears IsEnabled, its own call ends at the first
 * test in Send_Startup. ComputeHash stands apart from this path and works on its argument and the
 * build's fixed bytes alone.
 */
#include "sdk/gamesight_manager.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/strings.h"
#include "engine/platform/system_info.h"
#include "engine/render/render_system.h"
#include "sdk/ludavox_codec.h"

#ifndef SHARDLANE_ATTRIBUTION_HOST
#error "SHARDLANE_ATTRIBUTION_HOST is a build setting (see CMakeLists.txt)"
#endif
#ifndef SHARDLANE_ATTRIBUTION_KEY
#error "SHARDLANE_ATTRIBUTION_KEY is a build setting (see CMakeLists.txt)"
#endif
#ifndef SHARDLANE_ATTRIBUTION_HASH_VALUE
#error "SHARDLANE_ATTRIBUTION_HASH_VALUE is a build setting (see CMakeLists.txt)"
#endif

namespace Ludavox {

namespace {

std::atomic<bool>& SendStartup() {
  static std::atomic<bool> pending{true};
  return pending;
}

// The second static exists for its initializer: the comma expression registers the reset hook
// once, on the first call, then yields true. The hook drops the instance and arms the flag again,
// so the next application in the same process starts fresh.
engine::Ref<GamesightManager>& InstanceRef() {
  static engine::Ref<GamesightManager> instance;
  static const bool hooked = (engine::Application::AddResetHook([] {
                                instance = {};
                                SendStartup() = true;
                              }),
                              true);
  (void)hooked;
  return instance;
}

// libcurl may call this several times for one response, so each piece is appended. Returning
// anything but the full byte count would make libcurl abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

class CurlHttpClient : public AttributionHttpClient {
 public:
  long Post(const AttributionRequest& request, std::string* responseBody) override {
    if (GamesightManager::Host().empty())
      throw std::runtime_error("no attribution host is set (SHARDLANE_ATTRIBUTION_HOST)");
    CURL* curl = curl_easy_init();
    if (!curl) throw std::runtime_error("the HTTP client cannot be made");
    curl_slist* headers = nullptr;
    // curl_slist_append copies the text, so the temporary strings may die at once. It returns the
    // list's head, which must be kept for the next append and for the final free.
    for (const auto& [name, value] : request.headers)
      headers = curl_slist_append(headers, (name + ": " + value).c_str());
    headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps only this pointer, so the request must stay alive and unchanged until the
    // transfer ends. The explicit size below spares it from looking for a terminating zero.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, responseBody);
    // The limit covers the whole transfer, connecting included. Running past 30 seconds gives an
    // error code and so an exception, not a status.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The header list has to outlive the transfer, and the status has to be read before the handle
    // goes. Both are released before the throw below, so a failed transfer leaks neither.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) throw std::runtime_error(std::string("the request failed: ") + curl_easy_strerror(code));
    return status;
  }
};

// The fixed 4 bytes of ComputeHash, a build setting of 8 hexadecimal digits.
std::array<std::uint8_t, 4> HashValue() {
  const std::string hex = SHARDLANE_ATTRIBUTION_HASH_VALUE;
  std::array<std::uint8_t, 4> out{};
  // Each byte takes two digits: for i = 1 the pair starts at character 2, so "1f" there becomes
  // 31.
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
  return out;
}

}  // namespace

std::string GamesightManager::EventTypeName(EventTypes type) {
  switch (type) {
    case EventTypes::game_launch: return "game_launch";
  }
  // A value without a name above is sent as its decimal number, so 7 would give "7".
  return std::to_string(static_cast<int>(type));
}

GamesightManager* GamesightManager::Instance() { return InstanceRef().get(); }
bool GamesightManager::SendStartupPending() { return SendStartup(); }
std::string GamesightManager::Host() { return SHARDLANE_ATTRIBUTION_HOST; }
std::string GamesightManager::ApiKey() { return SHARDLANE_ATTRIBUTION_KEY; }

void GamesightManager::Awake() {
  // A second component neither replaces the first nor destroys itself.
  if (Instance()) return;
  InstanceRef() = engine::Ref<GamesightManager>(this);
  SendStartup() = true;
}

void GamesightManager::Start() {
  // Switched off in this build: the flag is cleared before the send is asked for.
  IsEnabled = false;
  // StartupRequest reads these two fields, so they must be filled before the send is asked for. A
  // 1920 by 1080 screen gives "1920x1080".
  OS = engine::OperatingSystemDescription();
  Resolution = engine::Format("{0}x{1}", engine::Screen::width(), engine::Screen::height());
  if (SendStartup()) Send_Startup();
}

AttributionRequest GamesightManager::StartupRequest() const {
  // ordered_json keeps the members in the order they are assigned here. dump throws when a string
  // is not valid UTF-8; Send_Startup catches that and logs it.
  nlohmann::ordered_json body;
  body["type"] = EventTypeName(EventTypes::game_launch);
  body["user_id"] = UserID;
  body["identifiers"]["os"] = OS;
  body["identifiers"]["resolution"] = Resolution;
  AttributionRequest request;
  request.url = "https://" + Host() + EVENTS_PATH;
  request.headers = {{"Accept", "application/json"}, {"X-Api-Version", API_VERSION}, {"Authorization", ApiKey()}};
  request.contentType = "application/json; charset=utf-8";
  request.body = body.dump();
  return request;
}

std::shared_ptr<AttributionHttpClient> GamesightManager::NewHttpClient() { return std::make_shared<CurlHttpClient>(); }

void GamesightManager::Send_Startup() {
  if (!IsEnabled) return;
  // Cleared before the request is built, so a failure to build or to deliver is not tried again
  // until something arms the flag anew.
  SendStartup() = false;
  AttributionRequest request;
  std::shared_ptr<AttributionHttpClient> client;
  try {
    request = StartupRequest();
    client = NewHttpClient();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Attribution: the start-up event cannot be sent: ") + e.what());
    return;
  }
  // The exchange runs off the main thread and touches only its own request.
  std::thread([request = std::move(request), client = std::move(client)] {
    // An exception that left the thread's function would end the process, so failures stop here as
    // a log line.
    try {
      std::string response;
      const long status = client->Post(request, &response);
      // Only 2xx counts as delivered: 204 passes, while 301 or 500 is logged as a failure.
      if (status < 200 || status >= 300)
        throw std::runtime_error("the service answered HTTP " + std::to_string(status));
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("Attribution: the start-up event was not sent: ") + e.what());
    }
  }).detach();
}

// The fixed bytes are used twice: hashed after the text, then appended in the clear after the
// digest. For "abc", 7 bytes are hashed, and the 32 + 4 = 36 output bytes become 48 Base64
// characters without padding.
std::string GamesightManager::ComputeHash(const std::string& plainText) {
  const std::array<std::uint8_t, 4> fixed = HashValue();
  std::vector<std::uint8_t> bytes(plainText.begin(), plainText.end());
  bytes.insert(bytes.end(), fixed.begin(), fixed.end());
  const std::array<std::uint8_t, 32> digest = Codec::Sha256(bytes);
  std::vector<std::uint8_t> out(digest.size() + fixed.size());
  std::copy(digest.begin(), digest.end(), out.begin());
  std::copy(fixed.begin(), fixed.end(), out.begin() + digest.size());
  return Codec::Base64Encode(out);
}

}  // namespace Ludavox
