#pragma once
// Signs in the desktop's local account the way the game's start-up does, without its scenes and
// the handler's error panel: the bridge object (account handler and library bridge) is made, and
// the stand-in's account reaches the handler, which binds the account's folder, moves old data
// into slot One and loads the remembered slot. A start scene that nothing registered is an empty
// one, so the handler's return to it changes nothing.

#include "engine/core/scene.h"
#include "sdk/ludavox_bridge.h"
#include "sdk/ludavox_handler.h"
#include "sdk/ludavox_sdk_dummy.h"

namespace test_support {

inline LudavoxHandler* SignInLocalAccount() {
  if (!engine::SceneManager::IsRegistered("Start")) engine::SceneManager::Register("Start", [](engine::Scene&) {});
  LudavoxHandler* handler = CreateLudavoxBridge();
  Ludavox::LudavoxSdk::LudavoxSdkState state;
  state.currentProfile =
      Ludavox::LudavoxSdk::LudavoxProfile{Ludavox::LudavoxSdkDummyImpl::LocalAccountID(), "", "", {}};
  handler->ProcessUserStateChange(state);
  return handler;
}

}  // namespace test_support
