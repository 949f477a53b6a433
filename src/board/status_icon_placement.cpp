#include "board/status_icon_placement.h"

#include <array>
#include <exception>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/card_logic.h"
#include "battle/minion.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/status_icon.h"
#include "board/status_icon_links.h"
#include "board/world_keeper.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/world/animator.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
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

// Calls fn on each icon AppendIcons would list, in its order, without listing them: for callers
// whose fn moves no object (a status pops or relabels its icons on every tick).
template <class Fn>
void ForEachIcon(const engine::GameObject* go, Fn& fn) {
  bool icon = false;
  go->ForEachComponent<StatusIcon>([&](StatusIcon* found) {
    fn(found);
    icon = true;
  });
  if (icon) return;
  for (engine::Transform* child : go->transform()->children()) ForEachIcon(child->gameObject(), fn);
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

// ---- icons kept for reuse ----

// The parts of an icon that its life changes: the pictures (which are switched on and off,
// given other sprites and fills), the glows and the special-icon frame (shown and hidden), the
// number (its text, font and size).
constexpr std::array<engine::Image * StatusIcon::*, 16> kPictures = {
    &StatusIcon::radialSlider, &StatusIcon::iconImage,      &StatusIcon::iconImageMask, &StatusIcon::enchantRing,
    &StatusIcon::stanceRing,   &StatusIcon::chiRing,        &StatusIcon::_mutationRing, &StatusIcon::overloadRing,
    &StatusIcon::devotionRing, &StatusIcon::hemorrhageRing, &StatusIcon::faithRing,     &StatusIcon::rageRing,
    &StatusIcon::injuryRing,   &StatusIcon::ammoRing,       &StatusIcon::blightRing,    &StatusIcon::specialIconImage};
constexpr std::array<engine::GameObject * StatusIcon::*, 13> kObjects = {
    &StatusIcon::_enchantGlow,     &StatusIcon::_stanceGlow,   &StatusIcon::_chiGlow,   &StatusIcon::_mutationGlow,
    &StatusIcon::_overloadGlow,    &StatusIcon::_devotionGlow, &StatusIcon::_faithGlow, &StatusIcon::_hemorrhageGlow,
    &StatusIcon::_rageGlow,        &StatusIcon::_injuryGlow,   &StatusIcon::_ammoGlow,  &StatusIcon::_blightGlow,
    &StatusIcon::specialIconsGroup};

struct PictureLook {
  bool present = false, enabled = false, shown = false;
  std::string sprite;
  float fill = 1;
  engine::Color color;
};
struct LabelLook {
  bool present = false, enabled = false;
  std::string text, font;
  float size = 0;
  engine::Color color;
};
// How a template's icon looks as made, before a status touched it.
struct FreshLook {
  std::array<PictureLook, kPictures.size()> pictures;
  std::array<int, kObjects.size()> shown{};  // -1: the template has no such part
  LabelLook label;
};

FreshLook LookOf(const StatusIcon& icon) {
  FreshLook look;
  for (size_t i = 0; i < kPictures.size(); ++i) {
    const engine::Image* img = icon.*kPictures[i];
    if (!img) continue;
    look.pictures[i] = {true,          img->enabled(),    img->gameObject()->activeSelf(),
                        img->sprite(), img->fillAmount(), img->color()};
  }
  for (size_t i = 0; i < kObjects.size(); ++i) {
    const engine::GameObject* go = icon.*kObjects[i];
    look.shown[i] = go ? (go->activeSelf() ? 1 : 0) : -1;
  }
  if (const engine::Text* t = icon.percentageText)
    look.label = {true, t->enabled(), t->text(), t->font(), t->fontSize(), t->color()};
  return look;
}

void Restore(StatusIcon& icon, const FreshLook& look) {
  for (size_t i = 0; i < kPictures.size(); ++i) {
    engine::Image* img = icon.*kPictures[i];
    const PictureLook& was = look.pictures[i];
    if (!img || !was.present) continue;
    img->SetEnabled(was.enabled);
    img->gameObject()->SetActive(was.shown);
    img->SetSprite(was.sprite);
    img->SetFillAmount(was.fill);
    img->SetColor(was.color);
  }
  for (size_t i = 0; i < kObjects.size(); ++i)
    if (engine::GameObject* go = icon.*kObjects[i]; go && look.shown[i] >= 0) go->SetActive(look.shown[i] == 1);
  if (engine::Text* t = icon.percentageText; t && look.label.present) {
    t->SetEnabled(look.label.enabled);
    t->SetText(look.label.text);
    t->SetFont(look.label.font);
    t->SetFontSize(look.label.size);
    t->SetColor(look.label.color);
  }
  if (icon.Anim) icon.Anim->Rebind();
}

// A kept icon gets a new StatusIcon in place of its old one, so that it starts afresh (its
// fields as made, its set-up run again on its first frame back) with the parts it had.
StatusIcon* Renew(engine::GameObject* go, StatusIcon* old) {
  auto* icon = go->AddComponent<StatusIcon>();
  for (auto part : kPictures) icon->*part = old->*part;
  for (auto part : kObjects) icon->*part = old->*part;
  icon->Anim = old->Anim;
  icon->percentageText = old->percentageText;
  icon->_debuffFont = old->_debuffFont;
  icon->forTargetingArrow = old->forTargetingArrow;
  icon->channeled = old->channeled;
  icon->madeFrom = old->madeFrom;
  engine::Destroy(old);
  return icon;
}

// The hidden object that holds the kept icons of a world, with their templates' fresh looks.
class StatusIconPool : public engine::Component {
 public:
  struct Idle {
    engine::Ref<engine::GameObject> object;
    std::string madeFrom;
  };
  std::vector<Idle> idle;
  std::map<std::string, FreshLook, std::less<>> looks;
  // Every icon Create gave an effect id in this world, by that id, in the order they were marked
  // (dead handles are dropped as they are met, and on each new mark).
  std::unordered_map<int, std::vector<engine::Ref<StatusIcon>>> marked;
};

// The world's pool, made (when asked to) on its first use.
StatusIconPool* Pool(bool make) { return WorldKeeper<StatusIconPool>("StatusIconPool", make); }

// A kept icon of that template, back under the holder as its template made it; null when none.
StatusIcon* TakeIdle(const std::string& templ, engine::GameObject* holder) {
  StatusIconPool* pool = Pool(false);
  if (!pool) return nullptr;
  auto look = pool->looks.find(templ);
  if (look == pool->looks.end()) return nullptr;
  for (size_t i = pool->idle.size(); i-- > 0;) {
    if (pool->idle[i].madeFrom != templ) continue;
    engine::GameObject* go = pool->idle[i].object.get();
    pool->idle.erase(pool->idle.begin() + static_cast<std::ptrdiff_t>(i));
    StatusIcon* icon = go ? go->GetComponent<StatusIcon>() : nullptr;
    if (!icon) continue;
    Restore(*icon, look->second);
    go->transform()->SetParent(holder->transform(), false);
    return icon;
  }
  return nullptr;
}

// Notes how a fresh icon of the template looks, the first time one is made in this world; true
// when it did.
bool NoteFreshLook(const std::string& templ, StatusIcon& icon) {
  StatusIconPool* pool = Pool(true);
  if (!pool || pool->looks.count(templ)) return false;
  pool->looks.emplace(templ, LookOf(icon));
  return true;
}

// A fresh icon of the template, made hidden under the pool and kept there; null (logged) when the
// template makes no icon.
StatusIcon* MakeIdle(StatusIconPool& pool, const std::string& templ) {
  engine::GameObject* go = engine::Instantiate(templ, pool.transform());
  StatusIcon* icon = go ? go->GetComponent<StatusIcon>() : nullptr;
  if (!icon) {
    GameLog::Error("The status icon template carries no StatusIcon: " + templ);
    if (go) engine::Destroy(go);
    return nullptr;
  }
  icon->madeFrom = templ;
  pool.idle.push_back({go, templ});
  return icon;
}

// Fills the pool with fresh icons of the template up to `count` kept ones of that template. Made
// at once with the first icon of a world (or before a battle's first frame), they spare the
// statuses after it the making of their icons (some thirty objects each), which would otherwise
// fall in the frame a card or a hit puts a new status on; they come out as the kept icons do.
void Warm(const std::string& templ, size_t count) {
  StatusIconPool* pool = Pool(false);
  if (!pool) return;
  size_t kept = 0;
  for (const StatusIconPool::Idle& held : pool->idle) kept += held.madeFrom == templ ? 1 : 0;
  for (; kept < count; ++kept)
    if (!MakeIdle(*pool, templ)) return;
}

// Notes an icon Create has just given its status's effect id.
void NoteMarked(StatusIcon* icon) {
  StatusIconPool* pool = Pool(true);
  if (!pool) return;
  // The ids of ended statuses are not asked for again; their dead handles go here, where an icon
  // is being made anyway, rather than on every lookup.
  for (auto entry = pool->marked.begin(); entry != pool->marked.end();) {
    std::erase_if(entry->second, [](const engine::Ref<StatusIcon>& held) { return !held; });
    entry = entry->second.empty() ? pool->marked.erase(entry) : std::next(entry);
  }
  pool->marked[icon->effectID].emplace_back(icon);
}

// Whether the walk of AppendIcons from `under` reaches the icon: the icon's object is `under` or
// below it, and no object on the way down from `under` to the icon's parent holds an icon (the
// walk does not go down into an icon).
bool ReachedFrom(const engine::GameObject* under, const StatusIcon* icon) {
  const engine::Transform* top = under->transform();
  const engine::Transform* t = icon->transform();
  if (t == top) return true;
  for (const engine::Transform* up = t->parent(); up; up = up->parent()) {
    if (up->gameObject()->GetComponent<StatusIcon>()) return false;
    if (up == top) return true;
  }
  return false;
}

// The icons the walk from `under` finds with that effect id, in the walk's order. Only Create
// gives an icon a non-zero effect id, so these are looked for among the icons it marked, not in
// the whole tree under `under` (a hero's tree holds its views, its hand and every part of every
// icon, some hundreds of objects, and a status ends or changes many times a battle). An id of 0,
// which every unmarked icon carries, or more than one match (whose order the walk decides), is
// left to the walk. fn is called on each once all are found, so it may move them; the usual
// answer, a single icon, is not put in a list.
template <class Fn>
void ForEachIconOfEffect(engine::GameObject* under, int effectID, Fn&& fn) {
  if (!under) return;
  StatusIconPool* pool = effectID != 0 ? Pool(false) : nullptr;
  if (pool) {
    auto marked = pool->marked.find(effectID);
    if (marked == pool->marked.end()) return;
    std::erase_if(marked->second, [](const engine::Ref<StatusIcon>& held) { return !held; });
    StatusIcon* only = nullptr;
    bool several = false;
    for (const engine::Ref<StatusIcon>& held : marked->second) {
      StatusIcon* icon = held.get();
      if (icon->destroying() || icon->effectID != effectID || !ReachedFrom(under, icon)) continue;
      if (only) {
        several = true;
        break;
      }
      only = icon;
    }
    if (!several) {
      if (only) fn(only);
      return;
    }
  }
  std::vector<StatusIcon*> out;
  AppendIcons(under, out);
  std::erase_if(out, [effectID](const StatusIcon* icon) { return icon->effectID != effectID; });
  for (StatusIcon* icon : out) fn(icon);
}

// Keeps the icon for reuse, or destroys it when it is not one to keep.
void Release(StatusIcon* icon) {
  engine::GameObject* go = icon->gameObject();
  StatusIconPool* pool = icon->madeFrom.empty() ? nullptr : Pool(false);
  if (!pool || go->destroying() || pool->idle.size() >= POOL_LIMIT || !pool->looks.count(icon->madeFrom)) {
    icon->RemoveEffect();
    return;
  }
  engine::tween::Kill(go->transform());
  engine::tween::Kill(go);
  go->transform()->SetParent(pool->transform(), false);
  StatusIcon* renewed = Renew(go, icon);
  pool->idle.push_back({go, renewed->madeFrom});
}

}  // namespace

engine::GameObject* HolderOf(ICharacter* bearer) {
  if (!bearer) return nullptr;
  // The casts as dynamic_cast answers them, asked once per class of character: a status asks for
  // its bearer's holder on every tick and icon change.
  if (auto* hero = CharacterAs<HeroVisual>(bearer)) return HeroHolder(hero, false);
  if (auto* minion = CharacterAs<Minion>(bearer)) {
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
  StatusIcon* icon = TakeIdle(templateName, holder);
  engine::GameObject* go = icon ? icon->gameObject() : nullptr;
  if (!icon) {
    go = engine::Instantiate(templateName, holder->transform());
    icon = go ? go->GetComponent<StatusIcon>() : nullptr;
    if (!icon) {
      GameLog::Error("The status icon template carries no StatusIcon: " + templateName);
      if (go) engine::Destroy(go);
      return nullptr;
    }
    const bool first = NoteFreshLook(templateName, *icon);
    icon->madeFrom = templateName;
    if (first) Warm(templateName, WARM_COUNT);
  }
  go->transform()->SetPosition(holder->transform()->position());
  go->transform()->SetRotation(holder->transform()->rotation());
  go->transform()->SetLocalScale({ICON_SCALE, ICON_SCALE, ICON_SCALE});

  if (kind == StatusType::CardImage) {
    std::shared_ptr<CardLogic> card =
        CardLogic::CardCreated(status.CardLogicID) ? CardLogic::Get(status.CardLogicID) : nullptr;
    if (card) {
      // The card's picture as the board draws the card itself (the art map's, else its skin's).
      if (icon->iconImage && card->CardAsset) icon->iconImage->SetSprite(Art::CardPictureOf(*card->CardAsset));
      if (icon->iconImageMask) icon->iconImageMask->SetSprite(board_views::Sprite("StatusIcon_EnchantMask"));
      icon->CardLogic = card;
    }
  } else if (icon->iconImage) {
    icon->iconImage->SetSprite(board_views::Icon(kind));
  }

  icon->amount = static_cast<float>(status.Amount());
  icon->duration = static_cast<float>(status.Duration());
  icon->statusType = kind;
  icon->effectID = status.ID;
  NoteMarked(icon);
  icon->effectType = status.EffectType();
  icon->SetCharacter(target);
  icon->DoesntExpire = status.DoesntExpire;

  const EffectTypeID type = status.EffectType();
  if (ShowsAmount(type)) icon->UpdateText();
  else if (HidesNumber(type)) icon->HideDuration();
  else if (type == EffectTypeID::Enchant) icon->UpdateDuration();
  if (hideNumber) icon->HideDuration();
  if (type == EffectTypeID::Debuff || type == EffectTypeID::DoT) icon->SetDebuffFont();
  return icon;
}

void Update(BaseStatusEffect& status, int newAmount) {
  try {
    ICharacter* target = status.Target();
    if (!target) return;
    ForEachIconOfEffect(HolderOf(target), status.ID, [&](StatusIcon* icon) {
      if (icon->statusType != status.Icon()) return;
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
    });
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

void HideNumbers(ICharacter* bearer, StatusType kind) {
  engine::GameObject* holder = HeroHolder(CharacterAs<HeroVisual>(bearer), true);
  if (!holder) return;
  auto hide = [kind](StatusIcon* icon) {
    if (icon->statusType == kind) icon->HideDuration();
  };
  ForEachIcon(holder, hide);
}

void Pop(ICharacter* bearer, StatusType kind) {
  engine::GameObject* holder = HolderOf(bearer);
  if (!holder) return;
  auto pop = [kind](StatusIcon* icon) {
    if (icon->statusType == kind) icon->PopIcon();
  };
  ForEachIcon(holder, pop);
}

void RemoveAll(engine::GameObject* under, int effectID) { ForEachIconOfEffect(under, effectID, Release); }

void Prepare() {
  const std::string templateName = StatusIcon::TemplateName();
  StatusIconPool* pool = Pool(true);
  if (!pool) return;
  if (!pool->looks.count(templateName)) {
    StatusIcon* first = MakeIdle(*pool, templateName);
    if (!first) return;
    NoteFreshLook(templateName, *first);
  }
  Warm(templateName, PREPARED_COUNT);
}

}  // namespace status_icons
