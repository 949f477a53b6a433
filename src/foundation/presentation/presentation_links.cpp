/*
 * Stores a callback that fetches the global settings anew on each call, so installing it before
 * they exist is fine.
 */
#include "foundation/presentation/presentation_links.h"

#include <memory>
#include <string>

#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"
#include "foundation/presentation/global_settings.h"

void InstallPresentationLinks() {
  HeroVisualServices::Get().bossPassiveCard = []() -> std::shared_ptr<CardAsset> {
    const GlobalSettings* gs = GlobalSettings::Instance();
    return gs ? gs->BossPassiveCard.get() : nullptr;
  };
}
