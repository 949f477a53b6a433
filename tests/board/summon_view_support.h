#pragma once
// The minion board with the board views on it: summons made from the summon template under
// their slot (as the player area makes them), the minion display links wired to their views,
// icon holders on both heroes, and the presentation registry and run manager answered by
// recorders: a status type's icon is "icon:<name>", its description "desc:<name>", a font field
// "font:<field>", and every status label and preview card call is kept in `shown`.
//
// The two sides are real Player components here (the summon view reads its side's IsRemote).

#include <memory>
#include <string>
#include <vector>

#include "battle/minion_support.h"
#include "battle/player.h"
#include "board/card_view_links.h"
#include "board/cast_delay.h"
#include "board/hover_preview.h"
#include "board/preview_damage.h"
#include "board/targeting_arrow_visual.h"
#include "board/one_summon_manager.h"
#include "board/status_icon.h"
#include "board/status_icon_links.h"
#include "board/status_icon_placement.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/presentation/global_settings.h"

namespace icons_test {

// A status class that puts up its icon when it launches, as the status classes do.
template <EffectID I, EffectTypeID T, StatusType S>
struct IconStatus : BaseStatusEffect {
  static inline bool hideNumber = false;
  EffectID Effect() const override { return I; }
  EffectTypeID EffectType() const override { return T; }
  void Launch() override {
    ApplyStatusIcon(S, hideNumber);
    BaseStatusEffect::Launch();
  }
};

class SummonViewTest : public minion_test::MinionBoardTest {
 protected:
  void SetUp() override {
    MinionBoardTest::SetUp();
    // Real sides in place of the stand-in addresses.
    local = engine::GameObject::Create("LocalSide")->AddComponent<Player>();
    enemy = engine::GameObject::Create("EnemySide")->AddComponent<Player>();
    enemy->IsRemote = true;
    knight->SetOwner(local);
    ogre->SetOwner(enemy);
    for (HeroVisual* hero : {knight, ogre}) {
      engine::GameObject::Create(status_icons::HERO_HOLDER_NAME, hero->gameObject()->transform());
      engine::GameObject::Create(status_icons::HERO_COMBO_HOLDER_NAME, hero->gameObject()->transform());
    }
    InstallSummonViewLinks();
    BoardViewLinks::Icon = [](StatusType st) { return "icon:" + EnumName(st, StatusTypeInfo()); };
    BoardViewLinks::StatusDescription = [](StatusType st) { return "desc:" + EnumName(st, StatusTypeInfo()); };
    BoardViewLinks::Font = [](const std::string& field) { return "font:" + field; };
    BoardViewLinks::ShowStatusEffectLabel = [this](const engine::Vector3&, bool on, const std::string& text) {
      shown.push_back(std::string(on ? "label " : "label off ") + text);
    };
    BoardViewLinks::SetPreviewCard = [this](const std::shared_ptr<CardAsset>& card, HeroVisual* hero, bool) {
      shown.push_back("preview " + (card ? card->name : std::string("none")) + " for " +
                      (hero ? hero->gameObject()->name : std::string("nobody")));
    };
    BoardViewLinks::TogglePreviewCard = [this](bool on, bool, bool) {
      shown.push_back(on ? "preview on" : "preview off");
    };
    BoardViewLinks::PreviewCardHold = [this](const std::shared_ptr<CardAsset>& card, bool down, bool, bool) {
      shown.push_back(std::string(down ? "hold " : "release ") + (card ? card->name : std::string("-")));
    };
  }

  void TearDown() override {
    BoardViewLinks::Reset();
    StatusIconPlacementLinks::Reset();
    OneSummonManagerLinks::Reset();
    HoverPreviewLinks::Reset();
    HoverPreview::ResetShared();
    CardObjectLinks::Reset();
    CardExtrasLinks::Reset();
    MinionStatusLinks::ShowStatusIconDetails = nullptr;
    MinionStatusLinks::SetStatusDetailsOverlayOn = nullptr;
    MinionBoardTest::TearDown();
  }

  // A summon made from the template under the side's summon slot of the lane, read from its
  // card and loaded, as the player area does it.
  OneSummonManager* SummonView(std::shared_ptr<CardAsset> card, Player* side, int lane, int id) {
    BoardSlot* slot = (side == local ? localSlots : enemySlots)[3 + lane];
    engine::GameObject* go = engine::Instantiate(OneSummonManager::TemplateName(), slot->gameObject()->transform());
    go->tag = side == enemy ? "TopSummon" : "BottomSummon";
    auto* minion = go->GetComponent<Minion>();
    auto* view = go->GetComponent<OneSummonManager>();
    minion->SetOwner(side);
    minion->SetID(id);
    view->cardAsset = card;
    view->ReadSummonFromAsset(side, nullptr);
    minion->SummonCard = card;
    minion->HeroOwner = side == local ? knight : ogre;
    slot->SetItem(go);
    auto logic = CardLogic::Create(card, side, minion->HeroOwner, id + 1);
    minion->Load(logic.get());
    return view;
  }

  // The live icons under a holder.
  static std::vector<StatusIcon*> IconsUnder(engine::GameObject* holder) {
    std::vector<StatusIcon*> out;
    if (!holder) return out;
    for (StatusIcon* icon : holder->GetComponentsInChildren<StatusIcon>(true))
      if (!icon->gameObject()->destroying()) out.push_back(icon);
    return out;
  }
  static std::vector<StatusIcon*> IconsOn(ICharacter* bearer) { return IconsUnder(status_icons::HolderOf(bearer)); }

  static bool LabelShown(const StatusIcon* icon) {
    return icon->percentageText && icon->percentageText->enabled();
  }

  // A picture of the presentation registry (its placeholder where the content has none).
  static std::string RegistrySprite(const std::string& field) { return GlobalSettings::Instance()->Sprite(field); }

  std::vector<std::string> shown;
};

}  // namespace icons_test
