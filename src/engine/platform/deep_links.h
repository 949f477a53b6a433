#pragma once
// Links that open the application: the one it was launched with, and those the platform hands it
// while it runs. The platform layer reports them here; game code subscribes. The desktop is
// launched without a link and receives none unless something calls Activate.

#include <functional>
#include <string>

namespace engine {

class DeepLinks {
 public:
  DeepLinks() = delete;
  // The link the application was launched with; "" when none.
  static std::string absoluteURL();
  static void SetLaunchURL(const std::string& url);
  // Calls handler(url) for every link that arrives from now on; answers an id for Unsubscribe.
  static int Subscribe(std::function<void(const std::string&)> handler);
  static void Unsubscribe(int id);
  // A link arrived: it becomes absoluteURL and every subscriber is told, in subscription order.
  static void Activate(const std::string& url);
};

}  // namespace engine
