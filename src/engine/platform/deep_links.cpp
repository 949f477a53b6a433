/*
 * Keeps the latest link and the subscribers behind one mutex; a link passed to Activate is stored
 * and then handed to a copy of the subscriber table in order of id.
 */
#include "engine/platform/deep_links.h"

#include <map>
#include <mutex>

#include "engine/core/application.h"

namespace engine {

namespace {
struct LinkState {
  std::mutex lock;
  std::string url;
  // A reset does not restart the count, so an id from before it cannot remove a later subscriber.
  int nextId = 1;
  std::map<int, std::function<void(const std::string&)>> handlers;
};

LinkState& State() {
  static LinkState state;
  static const bool hooked = (Application::AddResetHook([] {
                                std::lock_guard<std::mutex> lock(state.lock);
                                state.url.clear();
                                state.handlers.clear();
                              }),
                              true);
  (void)hooked;
  return state;
}
}  // namespace

std::string DeepLinks::absoluteURL() {
  std::lock_guard<std::mutex> lock(State().lock);
  return State().url;
}

void DeepLinks::SetLaunchURL(const std::string& url) {
  std::lock_guard<std::mutex> lock(State().lock);
  State().url = url;
}

int DeepLinks::Subscribe(std::function<void(const std::string&)> handler) {
  std::lock_guard<std::mutex> lock(State().lock);
  int id = State().nextId++;
  State().handlers[id] = std::move(handler);
  return id;
}

void DeepLinks::Unsubscribe(int id) {
  std::lock_guard<std::mutex> lock(State().lock);
  State().handlers.erase(id);
}

void DeepLinks::Activate(const std::string& url) {
  std::map<int, std::function<void(const std::string&)>> handlers;
  {
    std::lock_guard<std::mutex> lock(State().lock);
    State().url = url;
    // The copy fixes who is told: a handler unsubscribed during the calls still gets this link,
    // and one added then waits for the next.
    handlers = State().handlers;
  }
  // Called outside the lock: a handler may subscribe or unsubscribe.
  for (auto& [id, handler] : handlers) handler(url);
}

}  // namespace engine
