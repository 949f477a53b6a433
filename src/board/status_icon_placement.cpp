#include "board/status_icon_placement.h"

#include <exception>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/minion.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/status_icon.h"
#include "board/status_icon_links.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

namespace status_icons {
namespace {

// The first object of that name below the root (inactive ones too), depth first.
engine::GameObject* Descendant(engine::GameObject* root, const std::string& name) {
  for (engine::Transform* child : root->transform()->children()) {
    engine::GameObject* go = child->gameObject();
    if (go->destroying()) continue;
    if (go->name == name) return go;
    if (engine::GameObject* found = Descendant(go, name)) return found;
  }
  return nullptr;
}

engine::GameObject* HeroHolder(HeroVisual* hero, bool combo) {
  if (!hero) return nullptr;
  if (engine::GameObject* own = combo ? hero->view.StatusIconHolder_Combo : hero->view.StatusIconHolder) return own;
  return Descendant(hero->gameObject(), combo ? HERO_COMBO_HOLDER_NAME : HERO_HOLDER_NAME);
}

// Every icon below the object (inactive ones too), depth first. An icon holds no icons, so the
// walk does not go down into one: an icon's own parts are some thirty objects, and a hero with a
// few effects would otherwise have every part of every icon read each time one of them changes.
void AppendIcons(const engine::GameObject* go, std::vector<StatusIcon*>& out) {
  bool icon = false;
  go->ForEachComponent<StatusIcon>([&](StatusIcon* found) {
    out.push_back(found);
    icon = true;
  });
  if (icon) return;
  for (engine::Transform* child : go->transform()->children()) AppendIcons(child->gameObject(), out);
}

std::vector<StatusIcon*> IconsUnder(engine::GameObject* holder) {
  std::vector<StatusIcon*> out;
  if (holder) AppendIcons(holder, out);
  return out;
}

bool ShowsAmount(EffectTypeID t) {
  switch (t) {
    case EffectTypeID::Buff:
    case EffectTypeID::BuffDefense:
    case EffectTypeID::Debuff:
    case EffectTypeID::DoT:
    case EffectTypeID::Regen:
    case EffectTypeID::Chi:
    case EffectTypeID::Overload:
    case EffectTypeID::Devotion:
    case EffectTypeID::Hemorrhage:
    case EffectTypeID::Faith:
    case EffectTypeID::Rage:
    case EffectTypeID::Blight:
    case EffectTypeID::Ammo: return true;
    default: return false;
  }
}

bool HidesNumber(EffectTypeID t) {
  switch (t) {
    case EffectTypeID::CC:
    case EffectTypeID::Mark:
    case EffectTypeID::Injury:
    case EffectTypeID::Stance:
    case EffectTypeID::Mutation: return true;
    default: return false;
  }
}

}  // namespace

engine::GameObject* HolderOf(ICharacter* bearer) {
  if (!bearer) return nullptr;
  if (auto* hero = dynamic_cast<HeroVisual*>(bearer)) return HeroHolder(hero, false);
  if (auto* minion = dynamic_cast<Minion*>(bearer)) {
    OneSummonManager* view = minion->GetComponent<OneSummonManager>();
    return view ? view->StatusIconHolder : nullptr;
  }
  return nullptr;
}

StatusIcon* Create(BaseStatusEffect& status, StatusType kind, bool hideNumber) {
  ICharacter* target = status.Target();
  engine::GameObject* holder = HolderOf(target);
  if (!holder) {
    GameLog::Warning("Effect type: " + EnumName(kind, StatusTypeInfo()) + " has no icon holder");
    return nullptr;
  }
  status.SetIcon(kind);
  const std::string templateName = StatusIcon::TemplateName();
  engine::GameObject* go = engine::Instantiate(templateName, holder->transform());
  StatusIcon* icon = go ? go->GetComponent<StatusIcon>() : nullptr;
  if (!icon) {
    GameLog::Error("The status icon template carries no StatusIcon: " + templateName);
    if (go) engine::Destroy(go);
    return nullptr;
  }
  go->transform()->SetPosition(holder->transform()->position());
  go->transform()->SetRotation(holder->transform()->rotation());
  go->transform()->localScale = {ICON_SCALE, ICON_SCALE, ICON_SCALE};

  if (kind == StatusType::CardImage) {
    std::shared_ptr<CardLogic> card =
        CardLogic::CardCreated(status.CardLogicID) ? CardLogic::Get(status.CardLogicID) : nullptr;
    std::shared_ptr<CardSkinAsset> skin = card && card->CardAsset ? card->CardAsset->Skin() : nullptr;
    if (card) {
      if (icon->iconImage && skin) icon->iconImage->sprite = skin->Image;
      if (icon->iconImageMask)
        icon->iconImageMask->sprite = board_views::Sprite("StatusIcon_EnchantMask");
      icon->CardLogic = card;
    }
  } else if (icon->iconImage) {
    icon->iconImage->sprite = board_views::Icon(kind);
  }

  icon->amount = static_cast<float>(status.Amount());
  icon->duration = static_cast<float>(status.Duration());
  icon->statusType = kind;
  icon->effectID = status.ID;
  icon->effectType = status.EffectType();
  icon->SetCharacter(target);
  icon->DoesntExpire = status.DoesntExpire;

  const EffectTypeID type = status.EffectType();
  if (ShowsAmount(type))
    icon->UpdateText();
  else if (HidesNumber(type))
    icon->HideDuration();
  else if (type == EffectTypeID::Enchant)
    icon->UpdateDuration();
  if (hideNumber) icon->HideDuration();
  if (type == EffectTypeID::Debuff || type == EffectTypeID::DoT) icon->SetDebuffFont();
  return icon;
}

void Update(BaseStatusEffect& status, int newAmount) {
  try {
    ICharacter* target = status.Target();
    if (!target) return;
    for (StatusIcon* icon : IconsUnder(HolderOf(target))) {
      if (icon->effectID != status.ID || icon->statusType != status.Icon()) continue;
      switch (status.EffectType()) {
        case EffectTypeID::Buff:
        case EffectTypeID::Debuff:
        case EffectTypeID::Regen:
        case EffectTypeID::DoT:
        case EffectTypeID::BuffDefense:
          icon->amount = static_cast<float>(newAmount);
          icon->UpdateText();
          break;
        case EffectTypeID::Stance:
        case EffectTypeID::CC:
        case EffectTypeID::Mark:
        case EffectTypeID::Mutation:
        case EffectTypeID::Injury:
          icon->duration = static_cast<float>(status.Duration());
          icon->HideDuration();
          break;
        case EffectTypeID::Enchant:
          icon->duration = static_cast<float>(newAmount);
          icon->UpdateDuration();
          icon->ShowDuration();
          break;
        default:
          icon->amount = static_cast<float>(newAmount);
          icon->UpdateText();
          break;
      }
    }
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

void HideNumbers(ICharacter* bearer, StatusType kind) {
  for (StatusIcon* icon : IconsUnder(HeroHolder(dynamic_cast<HeroVisual*>(bearer), true)))
    if (icon->statusType == kind) icon->HideDuration();
}

void Pop(ICharacter* bearer, StatusType kind) {
  for (StatusIcon* icon : IconsUnder(HolderOf(bearer)))
    if (icon->statusType == kind) icon->PopIcon();
}

void RemoveAll(engine::GameObject* under, int effectID) {
  for (StatusIcon* icon : IconsUnder(under))
    if (icon->effectID == effectID) icon->RemoveEffect();
}

}  // namespace status_icons
