#include "sdk/ludavox_bridge.h"

#include "engine/core/object.h"
#include "sdk/gamesight_manager.h"
#include "sdk/ludavox_handler.h"
#include "sdk/ludavox_messaging.h"
#include "sdk/ludavox_sdk.h"

LudavoxHandler* CreateLudavoxBridge(engine::GameObject* (*profileError)(engine::Transform* parent)) {
  engine::GameObject* bridge = engine::GameObject::Create(LUDAVOX_BRIDGE_OBJECT);
  // The handler first: it registers as the notices' receiver before the bridge's first drain.
  LudavoxHandler* handler = bridge->AddComponent<LudavoxHandler>();
  if (profileError) handler->_profileError = profileError(bridge->transform());
  bridge->AddComponent<Ludavox::SdkProvider>();
  bridge->AddComponent<Ludavox::LudavoxDeepLinkHandler>();
  // The attribution start-up event: switched off in this build, it starts and sends nothing.
  bridge->AddComponent<Ludavox::GamesightManager>();
  return handler;
}
