#pragma once
// The bridge object that lives for the whole application run: the account handler, the publisher
// library's bridge (on the desktop, its stand-in), its deep links and the attribution start-up
// event. The start-up makes it once the logos are shown; a test makes it to sign in the local
// account without the game's scenes.

class LudavoxHandler;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The bridge object's name.
inline constexpr const char* LUDAVOX_BRIDGE_OBJECT = "LudavoxSdkBridge";

// Makes the bridge object and answers its account handler. profileError, when given, builds under
// the bridge the panel the handler shows when the account's profile cannot be loaded; it is built
// before the library's bridge, whose first drain of notices may already need it.
LudavoxHandler* CreateLudavoxBridge(engine::GameObject* (*profileError)(engine::Transform* parent) = nullptr);
