#include "board/one_card_manager.h"
#include "board/tooltip_visual.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>

#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/card_rarity_glow_visual.h"
#include "board/card_view_links.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/status_icon.h"
#include "commands/cost_keywords.h"
#include "commands/drag_on_target.h"
#include "engine/core/application.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/text/text_layout.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "status/effect_type_id.h"

namespace {

namespace CP = CardPresentation;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Cards whose effects scale with the AP spent have their cost chosen at play.
// An ability's type line: its reach ("Ranged Ally"); the frame's colour tells its school. The
// line is the reach's name spelt out, so each reach's line is made once.
std::string AbilityTypeLine(const CardAsset& card) {
  static std::unordered_map<int, std::string> lines;
  const int reach = static_cast<int>(card.rangeType);
  auto it = lines.find(reach);
  if (it == lines.end())
    it = lines.emplace(reach, GlobalSettings::GetNiceName(EnumName(card.rangeType, RangeTypeInfo()))).first;
  return it->second;
}

bool CostChosenAtPlay(const CardAsset& card) {
  for (const std::string* name :
       {&card.AbilityScriptName, &card.AbilityScriptName_Second, &card.AbilityScriptName_Third})
    if (Contains(*name, "PerAP") || Contains(*name, "PerOverloadAll")) return true;
  return false;
}

// What the view reads of its cast controller. The card it shows is the one its id holder names
// (the controller itself holds a card only from the start of a cast), else the controller's.
struct CastView {
  bool exists = false;
  CardLogic* card = nullptr;
  HeroVisual* hero = nullptr;
  bool locked = false;
};

// The card a view shows, as HandVisual::LogicOf finds it for the view's object, through the
// view's own id holder: the view is at hand, so the object is not asked for it.
CardLogic* ShownCard(const OneCardManager& view) {
  IDHolder* holder = view.IdHolder();
  return holder && holder->UniqueID() >= 0 ? CardLogic::Find(holder->UniqueID()) : nullptr;
}

CastView CastOf(const OneCardManager& view) {
  CastView out;
  ::CastDelay* cd = view.CastDelay();
  if (!cd) return out;
  out.exists = true;
  out.card = ShownCard(view);
  if (!out.card) out.card = cd->cl.get();
  out.hero = cd->HeroOwner();
  out.locked = cd->CardLocked;
  return out;
}

bool IsEnemySide(Player* owner) {
  return owner && GameManager::Instance && GameManager::Instance->RemotePlayer() == owner;
}

bool IgnoredEnemyIconType(StatusType t) {
  switch (t) {
    case StatusType::None:
    case StatusType::Direct_Magic:
    case StatusType::Direct_Physical:
    case StatusType::Direct_Healing:
    case StatusType::CardDraw:
    case StatusType::Combo:
    case StatusType::CardImage:
    case StatusType::CardDrawBad: return true;
    default: return false;
  }
}

// The cost refresh that follows a cost change, 0.1 s later; run on the battle manager so that it
// still lands when the card is hidden meanwhile.
engine::Routine RefreshCostCO(engine::Ref<engine::Component> viewRef, int cardID) {
  co_await engine::Seconds{0.1f};
  auto* view = static_cast<OneCardManager*>(viewRef.get());
  if (!view || !CardLogic::CardCreated(cardID)) co_return;
  std::shared_ptr<CardLogic> card = CardLogic::Get(cardID);
  if (!card) co_return;
  CastView cast = CastOf(*view);
  if (cast.exists && cast.card == card.get() && cast.hero == card->Hero.get()) view->SetAPCost(card->CurrentAPCost());
}

// The views awake on an active object, in the order they first woke. A cost change reaches
// these alone: most views are tokens hidden in the hands' pools, and a handler each would be
// called for every one of them at every change (a card's creation sets its cost too).
struct ActiveView {
  uint64_t wakeOrder = 0;
  engine::Ref<engine::Component> view;
};

// Never freed, so a view destroyed during the program's own shutdown still finds it.
std::vector<ActiveView>& ActiveViews() {
  static auto* views = new std::vector<ActiveView>();
  return *views;
}

uint64_t NextWakeOrder() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace

OneCardManager::~OneCardManager() { Unsubscribe(); }

HeroVisual* OneCardManager::HeroOwner() const { return static_cast<HeroVisual*>(_heroOwner.get()); }
void OneCardManager::SetHeroOwner(HeroVisual* hero) { _heroOwner = static_cast<engine::Component*>(hero); }

::CastDelay* OneCardManager::CastDelay() const {
  if (!_castDelay) _castDelay = gameObject()->GetComponentInChildren<::CastDelay>(true);
  return _castDelay;
}

DragOnTarget* OneCardManager::DragTip() const {
  if (DragOnTarget* tip = _dragTip.get()) return tip;
  DragOnTarget* tip = gameObject()->GetComponentInChildren<DragOnTarget>(true);
  _dragTip = tip;
  return tip;
}

IDHolder* OneCardManager::IdHolder() const {
  if (IDHolder* kept = _idHolder.get(); kept && !kept->destroying()) return kept;
  IDHolder* found = gameObject()->GetComponent<IDHolder>();
  _idHolder = found;
  return found;
}

bool OneCardManager::CanBePlayedNow() const { return canBePlayedNow && !(cardAsset && cardAsset->Unplayable); }

void OneCardManager::SetCanBePlayedNow(bool value) {
  canBePlayedNow = value;
  ToggleGlows();
  // A view without a preview copy has nothing to mirror.
  if (OneCardManager* preview = PreviewManager.get(); preview && preview != this) {
    try {
      preview->SetCanBePlayedNow(value);
    } catch (const std::exception& e) {
      GameLog::Error(std::string("The card's preview copy could not follow its playable state: ") + e.what());
    }
  }
}

bool OneCardManager::UnplayableCard() const { return (cardAsset && cardAsset->Unplayable) || unplayableCard; }

void OneCardManager::SetUnplayableCard(bool value) {
  unplayableCard = value;
  ToggleGlows();
}

// ---- lifecycle ----

void OneCardManager::Awake() {
  // The active views belong to one application run; the next one starts without them.
  static const bool hooked = (engine::Application::AddResetHook([] { ActiveViews().clear(); }), true);
  (void)hooked;
  _castDelay = gameObject()->GetComponentInChildren<::CastDelay>(true);
  if (!_subscribedEarly) {
    // One token, shared by every view, holds the shared handler on the channel once: dropped first,
    // it is kept again even after an application reset or a clear of the channel emptied the list.
    static EventSubscription<EventCardAPCostChanged> anyCostChanged;
    anyCostChanged.Drop();
    anyCostChanged.Keep(&OneCardManager::OnAnyCardAPCostChanged);
    _onAPCostReset.Keep(this, &OneCardManager::OnAPCostReset);
    _wakeOrder = NextWakeOrder();
    _subscribedEarly = true;
  }
}

void OneCardManager::Start() {
  if (!_gs) _gs = GlobalSettings::Instance();
  _onHeroMoved.Keep(this, &OneCardManager::OnHeroMoved);
  _onCardPlayed.Keep(this, &OneCardManager::OnCardPlayed);
  _onComboClosed.Keep(this, &OneCardManager::OnComboClosed);
  _onCardUpgraded.Keep(this, &OneCardManager::OnCardUpgraded);
}

void OneCardManager::OnEnable() {
  if (!_listedActive) {
    std::vector<ActiveView>& views = ActiveViews();
    auto at = std::find_if(views.begin(), views.end(), [&](const ActiveView& v) { return v.wakeOrder > _wakeOrder; });
    views.insert(at, ActiveView{_wakeOrder, engine::Ref<engine::Component>(this)});
    _listedActive = true;
  }
  SetDescription(false);
}

void OneCardManager::OnDisable() {
  LeaveActiveViews();
  Show(_secondCardGO, false);
}

void OneCardManager::OnDestroy() { Unsubscribe(); }

void OneCardManager::LeaveActiveViews() {
  if (!_listedActive) return;
  _listedActive = false;
  // Compared as handles: a view on its way out reads as gone through every handle to it.
  const engine::Ref<engine::Component> self(this);
  std::erase_if(ActiveViews(), [&](const ActiveView& v) { return v.view == self; });
}

void OneCardManager::Unsubscribe() {
  LeaveActiveViews();
  _subscribedEarly = false;
  _onAPCostReset.Drop();
  _onHeroMoved.Drop();
  _onCardPlayed.Drop();
  _onComboClosed.Drop();
  _onCardUpgraded.Drop();
}

// ---- reading ----

namespace {

// The token frame keys by school, each as the base frame, the neutral card's and the ultimate's;
// a card without school has no neutral frame of its own, the base frame being the neutral one.
// Read from the table: a token's frame is looked up at every draw.
std::string_view TokenFrame(ComboType school, bool neutral, bool ultimate) {
  static constexpr std::string_view frames[][3] = {
      {"CardSchool_Token_Neutral", "CardSchool_Token_Neutral", "CardSchool_Token_Neutral_Ult"},
      {"CardSchool_Token_Fire", "CardSchool_Token_Fire_Neutral", "CardSchool_Token_Fire_Ult"},
      {"CardSchool_Token_Frost", "CardSchool_Token_Frost_Neutral", "CardSchool_Token_Frost_Ult"},
      {"CardSchool_Token_Nature", "CardSchool_Token_Nature_Neutral", "CardSchool_Token_Nature_Ult"},
      {"CardSchool_Token_Void", "CardSchool_Token_Void_Neutral", "CardSchool_Token_Void_Ult"},
      {"CardSchool_Token_Light", "CardSchool_Token_Light_Neutral", "CardSchool_Token_Light_Ult"},
  };
  int row = 0;
  switch (school) {
    case ComboType::None: row = 0; break;
    case ComboType::Elemental: row = 1; break;
    case ComboType::Arcana: row = 2; break;
    case ComboType::Nature: row = 3; break;
    case ComboType::Void: row = 4; break;
    case ComboType::Light: row = 5; break;
    default: return {};
  }
  return frames[row][ultimate ? 2 : neutral ? 1 : 0];
}

}  // namespace

std::string OneCardManager::TokenFrameKey(ComboType school, bool neutral, bool ultimate) {
  return std::string(TokenFrame(school, neutral, ultimate));
}

std::vector<std::string> OneCardManager::KeywordBehaviours(const CardAsset& c) {
  const std::pair<bool, const char*> table[] = {
      {c.Bolster, "CardKeywordBolster"},
      {c.Resolve, "CardKeywordResolve"},
      {c.Focus, "CardKeywordFocus"},
      {c.Combo, "CardKeywordCombo"},
      {c.Catalyst, "CardKeywordCatalyst"},
      {c.Echo, "CardKeywordEcho"},
      {c.FreeIfLastCard, "CardKeywordFreeIfLastCard"},
      {c.Fixate, "CardKeywordFixate"},
      {c.ReduceCostPerChi, "CardKeywordReduceCostPerChi"},
      {c.ReduceAPPerElementalCardInHand, "CardKeywordReduceCostPerElemental"},
      {c.PlayableIfLastCard, "CardKeywordPlayableIfLastCard"},
      {c.ReduceAPPerDiscardsThisTurn, "CardKeywordReduceCostPerDiscardThisTurn"},
      {c.Cursed, "CardKeywordCursed"},
  };
  std::vector<std::string> out;
  for (const auto& [set, name] : table)
    if (set) out.emplace_back(name);
  return out;
}

void OneCardManager::ReadCardFromAsset(Player* owner, HeroVisual* hero, bool useStats, bool recheckPlayable) {
  _owner = owner;
  _useStats = useStats;
  SetHeroOwner(hero);

  if (!cardAsset && !ArtifactData) {
    GameLog::Warning("cardAsset and ArtifactData is null! Loading a random neutral");
    if (GlobalDataHolder* holder = GlobalDataHolder::Instance()) cardAsset = holder->DefaultCard;
    // Without a catalogue there is no card to show; the view stays as it was reset.
    if (!cardAsset) return;
  }

  std::shared_ptr<CardAsset> activeCard = ArtifactData ? ArtifactData->ActiveCard.get() : nullptr;
  const std::shared_ptr<CardAsset> card = activeCard ? activeCard : cardAsset;
  const bool ultimate = cardAsset && cardAsset->Ultimate();

  if (card) {
    if (_cardRarityGlow) _cardRarityGlow->ShowGlow(card->EquipmentRarity);
    if (ArtifactRarityImage) ArtifactRarityImage->SetSprite(CP::AbilityRarityIcon(card->EquipmentRarity));
  }

  if (ArtifactData) {
    if (NameText) {
      NameText->SetColor(engine::Color::white());
      NameText->SetText(ArtifactData->Localized_Name());
    }
    if (ArtifactRarityImage) ArtifactRarityImage->SetSprite(CP::ArtifactRarityIcon(ArtifactData->Rarity));
    if (_cardRarityGlow) {
      if (ArtifactData->InjuryCard) _cardRarityGlow->ShowGlowEffectType(EffectTypeID::Injury);
      else _cardRarityGlow->ShowGlow(ArtifactData->Rarity);
    }
    if (descBox1)
      SetDescriptionText(
          CP::Text(ArtifactData->GetDescription(true, false), owner, card, false, HeroOwner(), _useStats));
    if (CardGraphicImage) CardGraphicImage->SetSprite(ArtifactData->Image());
    if (!IsCardToken) {
      if (TooltipVisual* tips = TooltipVis.get(); card && tips) {
        tips->ClearAllTips();
        tips->LoadBasicTips(*card);
        tips->LoadStatusEffectTooltips(*card);
      }
      if (OneCardManager* preview = PreviewManager.get(); preview && preview != this) {
        preview->ResetCard();
        preview->ArtifactData = ArtifactData;
        preview->ReadCardFromAsset(owner, HeroOwner(), true);
      }
      // The artifact's own entries replace its card's.
      if (TooltipVisual* tips = TooltipVis.get()) {
        tips->ClearAllTips();
        tips->LoadArtifactTooltip(*ArtifactData);
      }
    }
    if (!card) return;
  }

  if (!IsCardToken) {
    std::shared_ptr<CardAsset> secondary = card->SecondaryCard.get();
    if (secondary && !_secondaryCardTemplate.empty() && engine::Templates::IsRegistered(_secondaryCardTemplate)) {
      engine::Transform* at = _secondaryCardLocation ? _secondaryCardLocation->transform() : transform();
      // A card read again without a reset (an upgrade) replaces its widget: the view owns one.
      if (_secondCardGO) engine::Destroy(_secondCardGO);
      _secondCardGO = engine::Instantiate(_secondaryCardTemplate, at);
      if (_secondCardGO) {
        // The widget loads the secondary card (UICard::Load) once that card widget exists.
        _secondCardGO->transform()->SetParent(at, false);
        _secondCardGO->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
        _secondCardGO->transform()->SetLocalScale(engine::Vector3(1.75f, 1.75f, 1.75f));
        _secondCardGO->SetActive(false);
      }
    }
    // A full card without a preview of its own explains its own and its secondary card's keywords;
    // an artifact's card keeps the artifact's entries, loaded above, rather than wipe them.
    TooltipVisual* tips = TooltipVis.get();
    if (!PreviewManager && tips && !ArtifactData) {
      tips->ClearAllTips();
      tips->LoadBasicTips(*card);
      tips->LoadStatusEffectTooltips(*card);
      if (secondary) {
        tips->LoadBasicTips(*secondary);
        tips->LoadStatusEffectTooltips(*secondary);
      }
    }
    if (CardBodyImages) {
      CardBodyImages->SetSprite(CP::HeroCardBorder(*card));
      // Without an authored frame the school's colour frames the card.
      if (CardBodyImages->sprite().empty() || CardBodyImages->sprite().rfind(engine::kPlaceholderFolder, 0) == 0) {
        CardBodyImages->SetSprite("");
        CardBodyImages->SetColor(Art::SchoolColor(card->comboType).value_or(engine::Color(0.55f, 0.55f, 0.6f, 1)));
      }
    }
  }

  if (NameText) {
    NameText->SetText(card->Localized_Name());
    engine::Color colour = engine::Color::white();
    if (Contains(card->name, "+")) colour = CP::Color("UpgradedCardNameTextColor");
    if (!card->name.empty() && card->name.back() == 'X') colour = CP::Color("SuperEliteCardNameTextColor");
    NameText->SetColor(colour);
  }

  if (APCostTextMP) {
    if (ultimate) {
      APCostTextMP->SetText(std::to_string(cardAsset->UltimateCost));
    } else {
      APCostTextMP->SetText(std::to_string(card->APCost));
      ShowCostX(card.get());
      if (recheckPlayable) RecheckPlayable();
    }
  }

  if (CardTypeText) {
    if (card->IsArtifact) CardTypeText->SetText(Localizer::Get("Artifact"));
    else if (card->IsMinion) CardTypeText->SetText(Localizer::Get("Minion"));
    else CardTypeText->SetText(AbilityTypeLine(*card));
  }

  // A token drawn face down (a hidden hand) shows its back until it is turned over, and the text
  // is the dearest part of its front to fill: it is left empty, and the turn fills it
  // (BetterCardRotation::RotateCardToggle), so a hidden card never shows the last card's text.
  const bool faceDown = IsCardToken && CardFront && !CardFront->activeSelf();
  if (descBox1 && !ArtifactData) {
    if (faceDown) descBox1->SetText({});
    else FillCardText();
  }

  // The pictures and marks of a token drawn face down wait for its turn, as its text does: a
  // hidden hand's token mostly goes back to the pool unseen. Its name, cost and type line are
  // filled all the same.
  if (faceDown) {
    _frontPending = true;
  } else {
    _frontPending = false;
    FillFrontPictures(card, owner, ultimate);
  }

  if (Contains(gameObject()->tag, "Top"))
    for (engine::GameObject* part : HideForEnemyCards) Show(part, false);

  // A token carries its card's keyword behaviours, in the order of KeywordBehaviours. The combo
  // keyword, which the glow asks after whenever the hand is re-marked, is kept by handle: it is
  // attached here alone (one at a time), so a read that attaches none leaves the one the handle
  // names, and the handle reads as gone once the keyword goes.
  if (IsCardToken) {
    AttachCardKeywords(*this, *card);
    if (card->Combo) _comboKeyword = GetComponent<CardKeywordCombo>();
  }

  _cardLoaded = true;
}

// The token's frame, picture and marks (school, casting, minion numbers, cost orb, reach, enemy
// status icons); a full card's frame is its own.
void OneCardManager::FillFrontPictures(const std::shared_ptr<CardAsset>& shared, Player* owner, bool ultimate) {
  const CardAsset& card = *shared;
  if (IsCardToken) {
    const std::string_view frame = TokenFrame(card.comboType, card.IsNeutral, ultimate);
    if (CardBodyImages && !frame.empty()) CardBodyImages->SetSprite(CP::Sprite(frame));
    if (ultimate) Show(UltFireFX, true);
  }
  if (CardGraphicImage) CardGraphicImage->SetSprite(Art::CardPictureOf(card));

  if (_comboElementalIcon) {
    Show(_comboElementalIcon, false);
    if (cardAsset && cardAsset->comboType != ComboType::None) {
      _comboElementalIcon->SetSprite(CP::ComboIcon(cardAsset->comboType));
      Show(_comboElementalIcon, true);
    }
  }

  if (CastingTypeIcon) Show(CastingTypeIcon, card.CastTurn != CastTurn::Instant && card.CastTurn != CastTurn::Channel);

  if (card.IsMinion && !card.Trap) {
    if (MinionAttackGroup && MinionAttackText) {
      Show(MinionAttackGroup, true);
      MinionAttackText->SetText(CP::MinionText("[d]", owner, shared));
      const char* font = CP::MinionAttackFontKey(card.comboType, false);
      if (font) MinionAttackText->SetFont(CP::Font(font));
    }
    if (MinionHealthGroup && MinionHealthText) {
      Show(MinionHealthGroup, true);
      MinionHealthText->SetText(CP::MinionText("[h]", owner, shared));
    }
  }

  if (APCostOrbBlue) {
    Show(APCostOrbBlue, true);
    if (APCostOrbOrange && ultimate) {
      Show(APCostOrbOrange, true);
      Show(APCostOrbBlue, false);
    }
  }

  if (AOEHolderImage) {
    const char* sprite = nullptr;
    bool shown = true;
    switch (card.affectedTargets) {
      case AffectedTargets::Single:
        sprite = "AffectedTargets_Single_Holder";
        shown = false;
        break;
      case AffectedTargets::AOE: sprite = "AffectedTargets_AOE_Holder"; break;
      case AffectedTargets::InALine: sprite = "AffectedTargets_InALine_Holder"; break;
      case AffectedTargets::AllOfType:
      case AffectedTargets::All: sprite = "AffectedTargets_AllOfType_Holder"; break;
      case AffectedTargets::InARow: sprite = "AffectedTargets_InARow_Holder"; break;
      default: shown = false; break;
    }
    if (sprite) AOEHolderImage->SetSprite(CP::Sprite(sprite));
    Show(AOEHolderImage, shown);
  }

  if (Range_Enemy_Melee) {
    for (engine::Image* badge : {Range_Enemy_Melee, Range_Enemy_Ranged, Range_Enemy_Adjacent, Range_Ally_Melee,
                                 Range_Ally_Ranged, Range_Minion})
      Show(badge, false);
    engine::Image* badge = nullptr;
    switch (card.rangeType) {
      case RangeType::Self: badge = Range_Ally_Melee; break;
      case RangeType::Melee:
      case RangeType::MeleeAOE: badge = Range_Enemy_Melee; break;
      case RangeType::Ranged:
      case RangeType::RangedAOE:
      case RangeType::AllEnemyHeroes:
      case RangeType::AllEnemies: badge = Range_Enemy_Ranged; break;
      case RangeType::RangedAlly:
      case RangeType::AllAllyHeroes:
      case RangeType::RangedAllyHeroes: badge = Range_Ally_Ranged; break;
      case RangeType::Minion:
      case RangeType::RangedAllyMinion: badge = Range_Minion; break;
      case RangeType::Adjacent: badge = Range_Enemy_Adjacent; break;
    }
    Show(badge, true);
  }

  if (AbilityInfo && SummonInfo) {
    Show(AbilityInfo, true);
    Show(SummonInfo, false);
  }

  if (IsEnemySide(owner)) {
    const std::pair<StatusType, engine::GameObject*> icons[] = {{card.statusType, StatusEffectIconA},
                                                                {card.statusType_Second, StatusEffectIconB},
                                                                {card.statusType_Third, StatusEffectIconC}};
    for (const auto& [type, icon] : icons) {
      if (IgnoredEnemyIconType(type) || !icon) continue;
      icon->SetActive(true);
      if (auto* visual = icon->GetComponent<StatusEffectIconCardVisual>()) visual->InitIcon(type, false);
    }
    if (card.cardPierceType != PierceType::None && StatusEffectIconD) {
      StatusEffectIconD->SetActive(true);
      if (auto* visual = StatusEffectIconD->GetComponent<StatusEffectIconCardVisual>()) visual->AddPiercingIcon();
    }
  }
}

void OneCardManager::FillHiddenFront() {
  if (IsCardToken && descBox1 && descBox1->text().empty()) FillCardText();
  FillPendingFront();
}

void OneCardManager::FillPendingFront() {
  if (!_frontPending) return;
  _frontPending = false;
  std::shared_ptr<CardAsset> activeCard = ArtifactData ? ArtifactData->ActiveCard.get() : nullptr;
  const std::shared_ptr<CardAsset> card = activeCard ? activeCard : cardAsset;
  if (card) FillFrontPictures(card, _owner, cardAsset && cardAsset->Ultimate());
}

void OneCardManager::ResetConnectedAssets() {
  cardAsset.reset();
  ArtifactData.reset();
}

void OneCardManager::ResetCard() {
  ResetConnectedAssets();
  _frontPending = false;
  // A pooled token starts its next card without the playable marks of the card it showed last.
  canBePlayedNow = false;
  unplayableCard = false;
  Show(CardBodyImages, true);
  Show(CardBodyMinionImages, false);
  if (CastingChannel_Infiniti) CastingChannel_Infiniti->SetEnabled(false);
  if (CardFront) CardFront->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
  for (engine::Image* badge :
       {Range_Enemy_Melee, Range_Enemy_Ranged, Range_Enemy_Adjacent, Range_Ally_Melee, Range_Ally_Ranged, Range_Minion})
    Show(badge, false);
  Show(AOEHolderImage, false);
  if (ArtifactRarityImage) ArtifactRarityImage->SetSprite(CP::ArtifactRarityIcon(Artifact::Rarity::Common));
  Show(MinionAttackGroup, false);
  Show(MinionHealthGroup, false);
  if (APCostOrbBlue && APCostOrbOrange) {
    Show(APCostOrbBlue, true);
    Show(APCostOrbOrange, false);
  }
  if (APCostTextMP) APCostTextMP->SetColor(COST_WHITE);
  if (NameText) NameText->SetColor(engine::Color::white());
  if (descBox1) {
    auto local = descBox1->transform()->localPosition();
    local.y = singleEffectLocalPos.y;
    descBox1->transform()->SetLocalPosition(local);
  }
  if (StatusEffectIconA && StatusEffectIconB && StatusEffectIconC && StatusEffectIconD)
    for (engine::GameObject* icon : {StatusEffectIconA, StatusEffectIconB, StatusEffectIconC, StatusEffectIconD})
      icon->SetActive(false);
  if (_secondCardGO) {
    _secondCardGO->SetActive(false);
    if (_secondaryCardLocation) {
      engine::Destroy(_secondCardGO);
      _secondCardGO = nullptr;
    }
  }
  if (_cardRarityGlow) _cardRarityGlow->EndGlow();
  Show(_comboElementalIcon, false);
  Show(UltFireFX, false);
  Show(TokenBorderGlow, false);
}

// ---- cost ----

void OneCardManager::RecheckPlayable() {
  if (IsCardToken && _owner) _owner->CheckPlayableCards();
}

void OneCardManager::ShowCostX(const CardAsset* card) {
  if (card && APCostTextMP && CostChosenAtPlay(*card)) {
    APCostTextMP->SetText("X");
    APCostTextMP->SetColor(COST_WHITE);
  }
}

void OneCardManager::APCostX(const CardAsset* card) {
  ShowCostX(card);
  RecheckPlayable();
}

void OneCardManager::SetAPCost(int cost) {
  if (!cardAsset) return;
  if (cost == cardAsset->APCost) {
    ResetAPCost();
    return;
  }
  if (APCostTextMP) {
    APCostTextMP->SetText(std::to_string(cost < 1 ? 0 : cost));
    APCostTextMP->SetColor(COST_GREEN);
  }
  RecheckPlayable();
}

void OneCardManager::ResetAPCost() {
  if (!cardAsset) return;
  if (APCostTextMP) APCostTextMP->SetText(std::to_string(cardAsset->APCost));
  if (APCostTextMP && CostChosenAtPlay(*cardAsset)) APCostTextMP->SetText("X");
  if (APCostTextMP) APCostTextMP->SetColor(COST_WHITE);
  RecheckPlayable();
}

void OneCardManager::DazeAPCost() {
  if (!cardAsset) return;
  if (APCostTextMP) {
    APCostTextMP->SetText(std::to_string(cardAsset->APCost + 2));
    APCostTextMP->SetColor(COST_BLACK);
  }
  RecheckPlayable();
}

void OneCardManager::OnAnyCardAPCostChanged(void* sender, EventCardAPCostChanged& e) {
  if (!e.Card) return;
  // A view only starts its delayed refresh here, so none joins or leaves the list meanwhile; the
  // walk by index stays safe should one ever do.
  std::vector<ActiveView>& views = ActiveViews();
  for (size_t i = 0; i < views.size(); ++i)
    if (auto* view = static_cast<OneCardManager*>(views[i].view.get())) view->OnCardAPCostChanged(sender, e);
}

void OneCardManager::OnCardAPCostChanged(void*, EventCardAPCostChanged& e) {
  if (!e.Card) return;
  // A view whose id holder names another card keeps showing that card (a holder's id changes
  // only while its token is back in the pool, inactive, and is drawn again):
  // its refresh would find another card and do nothing. Every active view hears every cost
  // change, so only the views that may show the card start one. The holder is asked first: it
  // turns nearly every view away, and the view's object is then not read at all.
  if (CardLogic* shown = ShownCard(*this); shown && shown != e.Card) return;
  if (!gameObject()->activeInHierarchy()) return;
  engine::Component* host = GameManager::Instance ? static_cast<engine::Component*>(GameManager::Instance)
                                                  : static_cast<engine::Component*>(this);
  host->StartCoroutine(RefreshCostCO(engine::Ref<engine::Component>(this), e.Card->ID));
}

void OneCardManager::OnAPCostReset(void*, EventAPCostReset& e) {
  try {
    CastView cast = CastOf(*this);
    if (cast.exists && cast.hero && e.Card && cast.card == e.Card && e.Card->Hero.get() == cast.hero) ResetAPCost();
  } catch (const std::exception& ex) {
    GameLog::Error(ex);
  }
}

// ---- text ----

std::string OneCardManager::RefreshCardText(bool rbDown) {
  if (!_gs) _gs = GlobalSettings::Instance();
  if (IsCardToken || !cardAsset) return {};
  return CP::Text(cardAsset->Localized_Description(), _owner, cardAsset, rbDown, HeroOwner(), _useStats);
}

void OneCardManager::FillCardText() {
  if (descBox1 && cardAsset && !ArtifactData)
    SetDescriptionText(CP::Text(cardAsset->Localized_Description(), _owner, cardAsset, false, HeroOwner(), _useStats));
}

void OneCardManager::SetDescription(bool) {
  // The description never shows the break-down form from here.
  if (!IsCardToken && descBox1) SetDescriptionText(RefreshCardText(false));
}

void OneCardManager::SetDescriptionText(std::string text) {
  if (!descBox1) return;
  if (_descMaxSize <= 0) _descMaxSize = descBox1->fontSize();
  descBox1->SetText(text);
  // The size the text is fitted to its box in is only drawn: a run that draws no picture keeps
  // the text and lays none of it out.
  if (!engine::Application::drawsFrames()) return;
  auto* rt = engine::RectTransform::Of(descBox1->gameObject());
  if (!rt) return;
  const engine::Rect box = rt->rect();
  engine::DrawText t = descBox1->MakeDrawText({}, 1, 1);
  const float smallest = _descMaxSize * 0.6f;
  float size = _descMaxSize;
  for (; size > smallest; size -= 1) {
    t.size = size;
    const engine::Vector2 need = engine::text::PreferredSize(t, box.width);
    if (need.y <= box.height + 0.5f && need.x <= box.width + 0.5f) break;
  }
  descBox1->SetFontSize(size < smallest ? smallest : size);
}

// ---- glows ----

void OneCardManager::ToggleGlows() {
  // Only a playable card asks its cast controller: the hand re-marks every card of a side at once,
  // and most of them cannot be played.
  const bool playable = CanBePlayedNow();
  const CastView cast = playable ? CastOf(*this) : CastView{};
  if (playable && cast.exists && !cast.locked) {
    if (!TokenBorderGlow) return;
    const char* colour = "CardTokenGlow_Playable";
    // A token whose combo keyword is primed glows in the combo colour, an echoed copy in its own.
    if (CardKeywordCombo* combo = _comboKeyword.get(); combo && combo->ComboActive()) colour = "CardTokenGlow_Combo";
    if (cast.card && cast.card->Echoed) colour = "CardTokenGlow_Echoed";
    TokenBorderGlow->SetColor(CP::Color(colour));
    Show(TokenBorderGlow, true);
  } else if (TokenBorderGlow && UnplayableCard()) {
    TokenBorderGlow->SetColor(CP::Color("CardTokenGlow_Unplayable"));
    Show(TokenBorderGlow, true);
  } else {
    Show(TokenBorderGlow, false);
  }
}

void OneCardManager::DisableGlows() { Show(TokenBorderGlow, false); }

void OneCardManager::ToggleRarityGlow(bool on) {
  if (_cardRarityGlow) _cardRarityGlow->gameObject()->SetActive(on);
}

void OneCardManager::OnHeroMoved(void*, EventHeroMoved& e) {
  try {
    if (e.MovingHero && e.MovingHero->Owner() == _owner) ToggleGlows();
  } catch (const std::exception& ex) {
    GameLog::Error(ex);
  }
}

void OneCardManager::OnCardPlayed(void*, EventCardPlayed& e) {
  try {
    if (e.Caster && e.Caster->Owner() == _owner) ToggleGlows();
  } catch (const std::exception& ex) {
    GameLog::Error(ex);
  }
}

void OneCardManager::OnComboClosed(void*, EventComboClosed& e) {
  try {
    // A combo closed on an enemy of this card's side.
    if (e.Character && e.Character->Owner() != _owner) ToggleGlows();
  } catch (const std::exception& ex) {
    GameLog::Error(ex);
  }
}

void OneCardManager::OnCardUpgraded(void*, EventCardUpgraded& e) {
  if (!cardAsset || !e.Upgrade || e.Orignal != cardAsset.get()) return;
  std::shared_ptr<CardAsset> upgrade = e.Upgrade->weak_from_this().lock();
  cardAsset = upgrade ? upgrade : e.Upgrade->Clone();
  ReadCardFromAsset(_owner, HeroOwner(), true);
}

// ---- hold to read ----

void OneCardManager::OnRightMouse_Down(const engine::PointerEventData& data) {
  if (data.pointerId != 0 && data.pointerId != -2) return;
  OneCardManager* preview = BattleRunHooks::Current().PreviewCardView();
  if (!preview) return;
  if (!preview->cardAsset) preview->cardAsset = cardAsset;
  Show(preview->_secondCardGO, true);
  preview->SetDescription(false);
}

void OneCardManager::OnRightMouse_Up(const engine::PointerEventData& data) {
  if (data.pointerId != 0 && data.pointerId != -2) return;
  OneCardManager* preview = BattleRunHooks::Current().PreviewCardView();
  if (!preview) return;
  if (preview->TooltipVis && preview->_secondCardGO) preview->_secondCardGO->SetActive(false);
  preview->SetDescription(false);
}
