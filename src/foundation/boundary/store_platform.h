#pragma once
// The desktop store platform's connection. This build ships without the platform's client, so
// the connection never comes up: everything that would ask the store (achievements, overlays)
// takes the offline path.

class SteamManager {
 public:
  static constexpr bool Initialized = false;
};
