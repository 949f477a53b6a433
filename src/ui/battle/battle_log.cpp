/*
 * Turns battle events into rich-text lines in a scrolling window and hands the finished text to
 * the battle history. Subscribe binds a handler to each record type, and a handler builds its
 * string from the shared building blocks (names, side colours, health and lane) before passing it
 * to AddEntry, which creates one Text per line under _listRoot. Compose wraps the building, so a
 * missing character or slot is signalled by throwing and costs just that line. The phase handlers
 * first ask TurnStarted, which also ensures that the gauntlet manager they read the round number
 * from exists. Create must have set _listRoot before lines can be stored; until then AddEntry and
 * ClearLog do nothing.
 */
#include "ui/battle/battle_log.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/label_text_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/battle_history.h"
#include "status/base_status_effect.h"
#include "status/effect_names.h"

using namespace engine;

namespace {

std::string T(const std::string& key) { return Localizer::Get(key); }

const HeroVisual* HeroOf(const ICharacter* c) { return CharacterAs<HeroVisual>(c); }
const Minion* MinionOf(const ICharacter* c) { return CharacterAs<Minion>(c); }

// Gives an empty name when the hero or minion has no asset, or when the character is of neither
// kind. Nothing is thrown, so the line is still written, just without a name.
std::string NameOf(const ICharacter* c) {
  if (const HeroVisual* hero = HeroOf(c)) return hero->heroAsset ? hero->heroAsset->Localized_Name() : std::string();
  if (const Minion* minion = MinionOf(c)) return minion->Card() ? minion->Card()->Localized_Name() : std::string();
  return {};
}

// The board slot a hero or minion stands on; a line about one that stands on none is dropped.
int LaneOf(const ICharacter* c) {
  BoardSlot* slot = nullptr;
  if (const HeroVisual* hero = HeroOf(c)) slot = hero->boardSlot();
  else if (const Minion* minion = MinionOf(c)) slot = minion->MyBoardSlot();
  // Reached by a character that is neither hero nor minion as well, because slot then stays null.
  // The throw is meant for an enclosing Compose, so call this from inside one.
  if (!slot) throw std::runtime_error("the character stands on no board slot");
  return slot->Lane;
}

bool HeroOrMinion(const ICharacter* c) { return HeroOf(c) || MinionOf(c); }

// The records of shield hits, healing, shielding and deaths carry an id instead of a character, so
// their handlers come through here. A null result is a case they handle: ActorFull turns it into a
// curse, and the death handlers have their own answer.
ICharacter* Registered(int id) { return IDHolder::GetICharacter(id); }

// Decides the shape of a line in OnDamage and OnDamageResisted: for these sources the line ends
// with the name of the effect, for others with the character who dealt the hit. OnDamageShield
// uses a narrower test of its own that leaves out plain DOT.
bool DotFamily(DamageSource s) {
  return s == DamageSource::DOT || s == DamageSource::Poison || s == DamageSource::Bleed || s == DamageSource::Burn ||
         s == DamageSource::Hex;
}

std::string Num(int v) { return std::to_string(v); }

// A school's word followed by a space, or nothing for a hit of no school: "6 Elemental damage",
// "6 damage".
std::string School(ComboType c) {
  if (c == ComboType::None) return std::string();
  return EnumExtensions::Localize(c) + " ";
}

// Runs one line's composition; a failure drops what was being composed and, with a note, says so.
template <class F>
void Compose(const char* note, F&& f) {
  // A handler builds its whole string before it calls AddEntry, so a throw leaves no half-written
  // line. Entries already added by the same callable stay in the log. With a null note the failure
  // is dropped without a word.
  try {
    f();
  } catch (const std::exception& e) {
    if (note) GameLog::Normal(std::string(note) + ": " + e.what());
  }
}

// Create derives its layout from this size: the panel's centre lies at x = 20 + 560 / 2 = 300,
// which leaves a margin of 20 at the left; the title sits at 520 / 2 - 24 = 236 above the centre,
// and the scroll view measures 536 by 448.
constexpr Vector2 WINDOW_SIZE{560, 520};

}  // namespace

// ---------------------------------------------------------------- the line

void UIBattleLogEntry::SetText(const std::string& msg) {
  // Works on a copy because the mirroring rewrites characters in place. Both directions are
  // decided in one pass over the text, so "(12)" becomes ")12(" and no parenthesis is swapped
  // back.
  std::string text = msg;
  if (Localizer::CurrentLanguage() == Localizer::Languages::Arabic)
    for (char& ch : text) ch = ch == '(' ? ')' : ch == ')' ? '(' : ch;
  if (_lbl) LabelTextExtensions::SetText_Localized(*_lbl, text, true, true);
}

// Reads back what the label holds, not the message that was passed to SetText. ToString, and with
// it the battle history, is built from this.
std::string UIBattleLogEntry::GetText() const { return _lbl ? _lbl->text() : std::string(); }

// ---------------------------------------------------------------- the window

UIBattleLog* UIBattleLog::Create(Transform* parent) {
  GameObject* root = GameObject::Create("BattleLog", parent);
  screen::MakeScreenCanvas(root, 300, false);
  UIBattleLog* log = root->AddComponent<UIBattleLog>();
  // The window stands at the left, clear of the menu bar above and the hands below.
  Image* panel = screen::Box(root->transform(), "Panel", {0, 0.5f}, {20 + WINDOW_SIZE.x / 2, 20}, WINDOW_SIZE,
                             Color(0.93f, 0.90f, 0.84f, 0.97f));
  // The panel is a child of the object that carries this component. Hiding the window switches off
  // just the panel, so the log goes on receiving events and adding lines while it is closed.
  log->_panel = panel->gameObject();
  Text* title = screen::Label(panel->transform(), "Title", 22, {-40, WINDOW_SIZE.y / 2 - 24}, {440, 32});
  title->SetText(T("BattleLog_Title"));
  title->SetColor(Color(0.17f, 0.17f, 0.17f, 1));
  // The button's callback holds a Ref and tests it on each click, so a click does nothing once the
  // log is gone.
  Ref<UIBattleLog> self = log;
  screen::TextButton(panel->transform(), "CloseButton", {1, 1}, {-44, -24}, {72, 34}, T("BattleLog_Close"), 16)
      ->onClick.AddListener([self] {
        if (self) self->OnClose_Clicked();
      });

  // The scroll view: a clipped viewport with the line list, newest at the bottom.
  log->_scroll = screen::ScrollView(panel->transform(), "Scroll", {0.5f, 0.5f}, {0, -22},
                                    {WINDOW_SIZE.x - 24, WINDOW_SIZE.y - 72}, Color(1, 1, 1, 0.01f), "List");
  GameObject* list = log->_scroll->content->gameObject();
  screen::StackFromTop(list, 2);
  // From here on AddEntry has a parent for its lines.
  log->_listRoot = list->transform();
  log->_panel->SetActive(false);
  return log;
}

void UIBattleLog::Awake() {
  // Puts this log into its ScreenSlot; OnDestroy takes it out again.
  Register(this, this);
  // Create assigns _panel after it has added the component, so the pointer may still be null here.
  // Create therefore hides the panel itself as its last step.
  if (_panel) _panel->SetActive(false);
}

// Listening starts here and ends in OnDestroy. It does not depend on whether the window is open.
void UIBattleLog::Start() { Subscribe(true); }

void UIBattleLog::OnDestroy() {
  Unregister(this);
  Subscribe(false);
}

void UIBattleLog::Update() {
  if (Shown() && Input::GetKeyDown(KeyCode::Escape)) Toggle();
}

uint64_t UIBattleLog::QuietFrames(const engine::FrameSpan& coming) const {
  // Mirrors the condition in Update: zero when Update has a key press to answer, otherwise the
  // whole coming span. If Update gains other work, this must change with it, or that work may be
  // passed over.
  return Shown() && Input::GetKeyDown(KeyCode::Escape) ? 0 : coming.frames;
}

bool UIBattleLog::Shown() const { return _panel && _panel->activeSelf(); }

void UIBattleLog::Toggle() {
  // Read once before anything changes, since both the board flag and the panel's new state derive
  // from it. Opening gives wasShown = false, so board input goes off and the panel on; closing
  // gives true, so input comes back and the panel goes off.
  const bool wasShown = Shown();
  // Closing gives the board its input back whatever it was before the log opened.
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = wasShown;
  if (_panel) _panel->SetActive(!wasShown);
  StartCoroutine(ScrollToEnd());
}

Routine UIBattleLog::ScrollToEnd() {
  // Waits for the end of the frame so that lines added during it can be laid out before the
  // position is set. Scrolling at once would aim at the end of the old, shorter list.
  co_await EndOfFrame{};
  // Position 0 is the bottom of the list, where the newest line stands.
  if (_scroll) _scroll->SetVerticalNormalizedPosition(0);
}

void UIBattleLog::AddEntry(const std::string& msg) {
  if (!_listRoot) return;
  GameObject* line = GameObject::Create("Entry", _listRoot);
  RectTransform::Of(line);  // laid out by the list
  auto* entry = line->AddComponent<UIBattleLogEntry>();
  entry->_lbl = line->AddComponent<Text>();
  entry->_lbl->SetFontSize(15);
  entry->_lbl->SetColor(Color(0.17f, 0.17f, 0.17f, 1));
  // The lines take no part in pointer hits, so they don't get in the way of the scroll view behind
  // them.
  entry->_lbl->raycastTarget = false;
  entry->SetText(msg);
  StartCoroutine(ScrollToEnd());
}

void UIBattleLog::ClearLog() {
  if (!_listRoot) return;
  // The lines are gathered before the list is emptied, because afterwards they can no longer be
  // found through _listRoot.
  std::vector<GameObject*> lines;
  for (Transform* child : _listRoot->children())
    if (child->gameObject()->GetComponent<UIBattleLogEntry>()) lines.push_back(child->gameObject());
  // Walks a copy of the children, since SetParent(nullptr) removes the child from the very list
  // being read. Detaching before Destroy also means that LineCount and ToString see an empty log
  // as soon as this returns, whenever the objects are really freed.
  for (Transform* child : std::vector<Transform*>(_listRoot->children())) child->SetParent(nullptr);
  for (GameObject* line : lines) Destroy(line);
}

std::string UIBattleLog::ToString() const {
  std::string out;
  if (_listRoot)
    for (Transform* child : _listRoot->children())
      if (auto* entry = child->gameObject()->GetComponent<UIBattleLogEntry>()) out += entry->GetText() + "\n";
  return out;
}

int UIBattleLog::LineCount() const {
  int n = 0;
  if (_listRoot)
    for (Transform* child : _listRoot->children())
      if (child->gameObject()->GetComponent<UIBattleLogEntry>()) ++n;
  return n;
}

std::string UIBattleLog::GetLane(int lane) {
  switch (lane) {
    case 0: return T("BattleLog_Left");
    case 1: return T("BattleLog_Mid");
    case 2: return T("BattleLog_Right");
    default: return {};
  }
}

std::string UIBattleLog::GetDamageTypeColor(ComboType combo) const {
  GlobalSettings* gs = GlobalSettings::Instance();
  // Without the settings object each school falls back to the default colour, as a hit of no
  // school does anyway.
  if (!gs) return _colorDefault;
  switch (combo) {
    case ComboType::Elemental: return gs->TextColor_Dmg_Elemental();
    case ComboType::Arcana: return gs->TextColor_Dmg_Arcana();
    case ComboType::Nature: return gs->TextColor_Dmg_Nature();
    case ComboType::Void: return gs->TextColor_Dmg_Void();
    case ComboType::Light: return gs->TextColor_Dmg_Light();
    default: return _colorDefault;
  }
}

// ---------------------------------------------------------------- building blocks

bool UIBattleLog::IsLocal(const void* player) const {
  return player && GameManager::Instance && GameManager::Instance->LocalPlayer() == player;
}

// Returns an opening tag only; the caller has to add "</color>" after the text it colours. A null
// or ownerless character gets the enemy colour.
std::string UIBattleLog::SideTag(const ICharacter* c) const {
  return "<color=" + (c && IsLocal(c->Owner()) ? _colorHero : _colorEnemy) + ">";
}

std::string UIBattleLog::Short(const ICharacter* c) const {
  if (!c) throw std::runtime_error("a character the line names is missing");
  return SideTag(c) + NameOf(c) + "</color>";
}

std::string UIBattleLog::Status(const ICharacter* c) const {
  if (!c) throw std::runtime_error("a character the line names is missing");
  // For 12 health and 3 shield in lane 0 the result has the form " (12 Health / 3 Shield Left)",
  // with the words in the current language. A shield of 0 is left out. The values are read while
  // the line is being built, so they show the character as it stands when the handler runs.
  std::string s = " (" + Num(c->Health()) + " " + T("Health");
  if (c->Shield() > 0) s += " / " + Num(c->Shield()) + " " + T("BattleLog_Shield");
  if (HeroOrMinion(c)) s += " " + GetLane(LaneOf(c)) + ")";
  return s;
}

std::string UIBattleLog::Full(const ICharacter* c) const { return Short(c) + Status(c); }

namespace {
std::string Curse() { return "<i>" + T("BattleLog_ACurse") + "</i> "; }
}  // namespace

// For the one who acts. A missing or ownerless character is a normal case here and is named as a
// curse, whereas Full, used for targets, throws on null.
std::string UIBattleLog::ActorFull(const ICharacter* c) const {
  if (!c || !c->Owner()) return Curse();
  return HeroOrMinion(c) ? Full(c) : SideTag(c);
}

// The same rule without health and lane, for the status, dispel and cleanse lines. Curse ends in a
// space of its own, so the handlers' separator adds a second one.
std::string UIBattleLog::ActorShort(const ICharacter* c) const {
  if (!c || !c->Owner()) return Curse();
  return Short(c);
}

bool UIBattleLog::TurnStarted() {
  return GameManager_Gauntlet::Instance && GameManager_Gauntlet::Instance->BattleTurnCount >= 1;
}

// ---------------------------------------------------------------- subscriptions

void UIBattleLog::Subscribe(bool on) {
// Method names both the handler and, with an underscore in front, the subscription member: OnGold
// is kept in _OnGold. A new channel therefore needs a handler and a member with matching names,
// plus a line in the list below.
#define SHARDLANE_LOG_CHANNEL(Record, Method)         \
  if (on) _##Method.Keep(this, &UIBattleLog::Method); \
  else _##Method.Drop();
  SHARDLANE_LOG_CHANNEL(EventPlayerGoldChanged, OnGold)
  SHARDLANE_LOG_CHANNEL(EventMatchStarted, OnMatchStarted)
  SHARDLANE_LOG_CHANNEL(EventTurnResolutionStart, OnTurnResolutionStart)
  SHARDLANE_LOG_CHANNEL(EventTurnHOTTrigger, OnHOT)
  SHARDLANE_LOG_CHANNEL(EventTurnStarted, OnTurnStarted)
  SHARDLANE_LOG_CHANNEL(EventTurnEnded, OnTurnEnd)
  SHARDLANE_LOG_CHANNEL(EventTurnMinionAttack, OnTurnMinionAttack)
  SHARDLANE_LOG_CHANNEL(EventTurnDOTTrigger, OnDOT)
  SHARDLANE_LOG_CHANNEL(EventGauntletBattleCompleted, OnBattleComplete)
  SHARDLANE_LOG_CHANNEL(EventCardPlayed, OnCardPlayed)
  SHARDLANE_LOG_CHANNEL(EventDamage, OnDamage)
  SHARDLANE_LOG_CHANNEL(EventDamageResisted, OnDamageResisted)
  SHARDLANE_LOG_CHANNEL(EventDamageShield, OnDamageShield)
  SHARDLANE_LOG_CHANNEL(EventHealed, OnHealing)
  SHARDLANE_LOG_CHANNEL(EventShielded, OnShielding)
  SHARDLANE_LOG_CHANNEL(EventStatusEffectAdded, OnStatusEffectAdded)
  SHARDLANE_LOG_CHANNEL(EventStatusEffectUpdated, OnStatusEffectUpdated)
  SHARDLANE_LOG_CHANNEL(EventStatusEffectDecayed, OnStatusEffectDecayed)
  SHARDLANE_LOG_CHANNEL(EventDispelled, OnDispelled)
  SHARDLANE_LOG_CHANNEL(EventCleansed, OnCleansed)
  SHARDLANE_LOG_CHANNEL(EventHeroDied, OnHeroDied)
  SHARDLANE_LOG_CHANNEL(EventSummonDied, OnMinionDied)
  SHARDLANE_LOG_CHANNEL(EventHeroMoved, OnHeroMoved)
  SHARDLANE_LOG_CHANNEL(EventMinionSpawned, OnMinionSpawned)
  SHARDLANE_LOG_CHANNEL(EventCardRecycled, OnRecycled)
#undef SHARDLANE_LOG_CHANNEL
}

// ---------------------------------------------------------------- the battle and its turns

void UIBattleLog::OnMatchStarted(void*, EventMatchStarted&) {
  Compose("Match Started Battle Log Failed", [&] {
    // Clearing comes first, so lines written since the last battle, such as gold changes, go as
    // well, and the new battle starts on an empty list.
    ClearLog();
    AddEntry(BATTLE_RULE);
    // An entry is a Text of its own, so a tag left open here styles this line and does not run on
    // into the next.
    AddEntry("<i><size=125%>" + T("BattleLog_BattleStarted!"));
    AddEntry("<i>" + T("BattleLog_VS"));
    Player* enemy = GameManager::Instance ? GameManager::Instance->RemotePlayer() : nullptr;
    // By now the frame and heading are already in the log and remain there; just the list of
    // enemies is missing.
    if (!enemy || !enemy->heroes) throw std::runtime_error("the battle has no enemy side");
    // An empty slot of the enemy's line-up has no line.
    for (HeroVisual* hero : {enemy->heroes->hero1, enemy->heroes->hero2, enemy->heroes->hero3})
      if (hero) AddEntry("<color=" + _colorEnemy + ">" + NameOf(hero) + "</color> (" + Num(hero->Health()) + " HP)");
  });
}

void UIBattleLog::OnTurnResolutionStart(void*, EventTurnResolutionStart& e) {
  // Beyond skipping events before the first turn, this check guarantees the Instance that is
  // dereferenced for the round number below.
  if (!TurnStarted()) return;
  Compose("Turn Resolution Battle Log Failed", [&] {
    AddEntry("");
    AddEntry(TURN_RULE);
    AddEntry("<i><size=125%>" +
             T(IsLocal(e.Player) ? "BattleLog_YourTurnStarted-Round" : "BattleLog_EnemyTurnStarted-Round") + " " +
             Num(GameManager_Gauntlet::Instance->BattleTurnCount));
  });
}

void UIBattleLog::OnHOT(void*, EventTurnHOTTrigger& e) {
  if (!TurnStarted()) return;
  Compose("HOT Battle Log Failed", [&] {
    AddEntry("");
    AddEntry("<i>" + T(IsLocal(e.Player) ? "BattleLog_YourInitiationPhase" : "BattleLog_EnemyInitiationPhase"));
  });
}

void UIBattleLog::OnTurnStarted(void*, EventTurnStarted& e) {
  if (!TurnStarted()) return;
  Compose("Turn Start Battle Log Failed", [&] {
    AddEntry("");
    // The enemy's turn start adds just the blank line above.
    if (IsLocal(e.Player))
      AddEntry("<i>" + T("BattleLog_YourTurnReady-Round") + " " + Num(GameManager_Gauntlet::Instance->BattleTurnCount));
  });
}

void UIBattleLog::OnTurnEnd(void*, EventTurnEnded& e) {
  if (!TurnStarted()) return;
  Compose("Turn End Battle Log Failed", [&] {
    AddEntry("");
    AddEntry("<i>" + T(IsLocal(e.Player) ? "BattleLog_YourTurnEnded-Round" : "BattleLog_EnemyTurnEnded-Round") + " " +
             Num(GameManager_Gauntlet::Instance->BattleTurnCount));
  });
}

void UIBattleLog::OnTurnMinionAttack(void*, EventTurnMinionAttack& e) {
  if (!TurnStarted()) return;
  Compose("Turn Minion Battle Log Failed", [&] {
    AddEntry("");
    AddEntry("<i>" + T(IsLocal(e.Player) ? "BattleLog_YourMinionAttackPhase" : "BattleLog_EnemyMinionAttackPhase") +
             "</i>");
  });
}

void UIBattleLog::OnDOT(void*, EventTurnDOTTrigger& e) {
  if (!TurnStarted()) return;
  Compose("DOT Battle Log Failed", [&] {
    AddEntry("");
    AddEntry("<i>" + T(IsLocal(e.Player) ? "BattleLog_YourResolutionPhase" : "BattleLog_EnemyResolutionPhase"));
  });
}

void UIBattleLog::OnBattleComplete(void*, EventGauntletBattleCompleted& e) {
  Compose("Complete Battle Log Failed", [&] {
    AddEntry("");
    // Stays null for a reason not listed below. The log then gets an empty line in place of the
    // heading, and the closing rule still follows.
    const char* key = nullptr;
    switch (e.Reason) {
      case BattleCompleteReason::Victory: key = "BattleLog_BattleComplete!"; break;
      case BattleCompleteReason::Defeat: key = "BattleLog_BattleLost!"; break;
      case BattleCompleteReason::RunAway: key = "BattleLog_RanAway!"; break;
      case BattleCompleteReason::Quitting: key = "BattleLog_Quit!"; break;
      case BattleCompleteReason::KnockedOut: key = "BattleLog_KnockedOut!"; break;
      default: break;
    }
    AddEntry(key ? "<i><size=125%>" + T(key) : std::string());
    AddEntry(BATTLE_RULE);
    AddEntry("");
  });
  // The battle's record keeps the whole log as it stands now, its closing lines in.
  try {
    // Kept apart from the Compose above, so a failure there does not stop the text from being
    // recorded. It must come after the closing lines, as ToString copies what is in the list at
    // this moment. Without an existing history nothing is recorded.
    if (BattleHistory* history = BattleHistory::Existing()) history->RecordLog(ToString());
  } catch (const std::exception& ex) {
    GameLog::Error(std::string("Battle log: its text cannot be handed to the battle history: ") + ex.what());
  }
}

// ---------------------------------------------------------------- cards, damage and defences

void UIBattleLog::OnCardPlayed(void*, EventCardPlayed& e) {
  // The blank line is added outside Compose, so it stays even when the card's line is dropped.
  AddEntry("");
  Compose("Card Played Battle Log Failed", [&] {
    // Checked first because the asset is dereferenced for the card's name further down.
    if (!e.Card || !e.Card->CardAsset) throw std::runtime_error("the played card is missing");
    std::string target = SideTag(e.Target);
    if (HeroOrMinion(e.Target)) target += NameOf(e.Target) + "</color>" + Status(e.Target);
    else if (CharacterAs<EmptySlot>(e.Target)) target += "</color>" + T("BattleLog_anemptyspace");
    AddEntry(Full(e.Caster) + " " + T("BattleLog_played") + " <b><color=" + _colorTeal + ">" +
             e.Card->CardAsset->Localized_Name() + "</color></b> " + T("BattleLog_on") + " " + target + "</color>");
  });
}

void UIBattleLog::OnDamage(void*, EventDamage& e) {
  // A hit of 0 is still logged; just negative amounts are passed over.
  if (e.Amount() < 0) return;
  Compose("Damage Battle Log Failed", [&] {
    const std::string hit = "<color=" + GetDamageTypeColor(e.Combo) + ">" + Num(e.Amount()) + " " + School(e.Combo) +
                            T("BattleLog_Damage") + "</color> ";
    if (DotFamily(e.Type))
      AddEntry(Full(e.Target) + " " + T("BattleLog_took") + " " + hit + T("BattleLog_from") + " " +
               EnumExtensions::Localize(e.Type));
    else
      AddEntry(ActorFull(e.Source) + " " + T("BattleLog_dealt") + " " + hit + T("BattleLog_to") + " " + Full(e.Target));
  });
}

void UIBattleLog::OnDamageResisted(void*, EventDamageResisted& e) {
  Compose("Damage Battle Log Failed", [&] {
    std::string line = Full(e.Target) + " " + T("BattleLog_resisted") +
                       " <color=" + GetDamageTypeColor(e.ResistanceType) + ">" + Num(e.Amount) + " " +
                       School(e.ResistanceType);
    // Same choice as in OnDamage: a damage-over-time source is named by its effect, other hits by
    // the character in e.Source.
    if (DotFamily(e.DamageSource))
      line += T("Damage") + "</color> " + T("BattleLog_from") + " " + EnumExtensions::Localize(e.DamageSource);
    else line += T("BattleLog_Damage") + "</color> " + T("BattleLog_from") + " " + ActorFull(e.Source);
    AddEntry(line);
  });
}

void UIBattleLog::OnDamageShield(void*, EventDamageShield& e) {
  // No note is given, so a line that fails here vanishes silently.
  Compose(nullptr, [&] {
    const std::string hit =
        "<color=" + _colorSilver + ">" + Num(e.Amount) + " " + School(e.Combo) + T("BattleLog_Damage") + "</color>";
    // A hit by a status that ticks names its victim; a plain DOT hit names its dealer.
    const bool tick = e.Type == DamageSource::Poison || e.Type == DamageSource::Bleed || e.Type == DamageSource::Burn ||
                      e.Type == DamageSource::Hex;
    if (tick) AddEntry(Full(e.Target) + " " + T("BattleLog_took") + " " + hit + " " + T("BattleLog_totheirShield"));
    else
      AddEntry(ActorFull(Registered(e.SourceID)) + " " + T("BattleLog_dealt") + " " + hit + " " +
               T("BattleLog_totheShieldof") + " " + Full(e.Target));
  });
}

void UIBattleLog::OnHealing(void*, EventHealed& e) {
  // Refresh healing and amounts below 1 leave no line, so a heal for 0 is not shown, unlike a hit
  // for 0.
  if (e.Type == HealType::Refresh || e.Amount < 1) return;
  Compose("Healing Battle Log Failed", [&] {
    AddEntry(ActorFull(Registered(e.SourceID)) + " " + T("BattleLog_dealt") + " <color=" + _colorGreen + ">" +
             Num(e.Amount) + " " + EnumExtensions::Localize(e.Type) + " " + T("BattleLog_Healing") + "</color> " +
             T("BattleLog_to") + " " + Full(e.Target));
  });
}

void UIBattleLog::OnShielding(void*, EventShielded& e) {
  if (e.Type == ShieldType::Refresh || e.Amount < 1) return;
  Compose("Shielding Battle Log Failed", [&] {
    std::string line = ActorFull(Registered(e.SourceID)) + " " + T("BattleLog_applied") + " <color=" + _colorGreen +
                       ">" + Num(e.Amount);
    // Just these two types are named in the line; other shields read simply as the amount and the
    // word for shield.
    if (e.Type == ShieldType::Artifact || e.Type == ShieldType::Break) line += " " + EnumExtensions::Localize(e.Type);
    AddEntry(line + " " + T("BattleLog_Shield") + "</color> " + T("BattleLog_to") + " " + Full(e.Target));
  });
}

// ---------------------------------------------------------------- statuses

namespace {
std::string EffectName(BaseStatusEffect* effect) {
  // The status handlers rely on this throw as their null check for the record's effect.
  if (!effect) throw std::runtime_error("the record names no status effect");
  return T(EffectIDName(effect->Effect()));
}
}  // namespace

void UIBattleLog::OnStatusEffectAdded(void*, EventStatusEffectAdded& e) {
  Compose("Status Effect Added Battle Log Failed", [&] {
    // Must run before the line is built: it throws on a null effect, which the expression below
    // would otherwise dereference.
    const std::string name = EffectName(e.Effect);
    AddEntry(ActorShort(e.Caster) + " " + T("BattleLog_applied") + " <color=" + _colorPurple + ">" +
             Num(e.Effect->Amount()) + " " + name + "</color> " + T("BattleLog_to") + " " + Short(e.Target));
  });
}

void UIBattleLog::OnStatusEffectUpdated(void*, EventStatusEffectUpdated& e) {
  Compose("Status Effect Updated Battle Log Failed", [&] {
    // Resolved first for the same null check. The old amount comes from the record and the new one
    // from the effect itself, so the line shows the effect's amount at the time of the call.
    const std::string name = EffectName(e.Effect);
    AddEntry(ActorShort(e.Caster) + " " + T("BattleLog_updated") + " <color=" + _colorPurple + ">" + name +
             "</color> " + T("BattleLog_from") + " " + Num(e.PrevAmount) + " " + T("BattleLog_to") + " <color=" +
             _colorPurple + ">" + Num(e.Effect->Amount()) + "</color> " + T("BattleLog_on") + " " + Short(e.Target));
  });
}

void UIBattleLog::OnStatusEffectDecayed(void*, EventStatusEffectDecayed& e) {
  Compose("Status Effect Decayed Battle Log Failed", [&] {
    // Both amounts come from the record here, for example from 3 to 2; the effect is used just for
    // its name.
    AddEntry("<color=" + _colorPurple + ">" + EffectName(e.Effect) + "</color> " + T("BattleLog_on") + " " +
             Short(e.Target) + " " + T("BattleLog_decayedfrom") + " " + Num(e.PrevAmount) + " " + T("BattleLog_to") +
             " <color=" + _colorPurple + ">" + Num(e.CurrentAmount) + "</color>");
  });
}

void UIBattleLog::OnDispelled(void*, EventDispelled& e) {
  Compose(nullptr, [&] {
    // An amount equal to ALL_STACKS is shown as the word for all; any other, such as 2, is shown
    // as a number.
    AddEntry(ActorShort(e.Caster) + " " + T("BattleLog_Dispelled") + " <color=" + _colorPurple + ">" +
             (e.Amount == ALL_STACKS ? T("BattleLog_All") : Num(e.Amount)) + "</color> " +
             T("BattleLog_stacksofallbuffsfrom") + " " + Short(e.Target));
  });
}

void UIBattleLog::OnCleansed(void*, EventCleansed& e) {
  Compose(nullptr, [&] {
    AddEntry(ActorShort(e.Caster) + " " + T("BattleLog_Cleansed") + " <color=" + _colorPurple + ">" +
             (e.Amount == ALL_STACKS ? T("All") : Num(e.Amount)) + "</color> " + T("BattleLog_stacksofalldebuffsfrom") +
             " " + Short(e.Target));
  });
}

// ---------------------------------------------------------------- deaths, moves, summons, gold

void UIBattleLog::OnHeroDied(void*, EventHeroDied& e) {
  Compose("Hero Died Battle Log Failed", [&] {
    // A hero's death is reported even if the killer or the victim is unknown; the word for
    // "something" then takes the place of the name.
    ICharacter* killer = Registered(e.KilledByID);
    const std::string killerPart = killer ? SideTag(killer) + NameOf(killer) + "</color>" : T("BattleLog_Something");
    const std::string victimPart = e.HeroKilled ? Short(e.HeroKilled) : T("BattleLog_Something");
    AddEntry(killerPart + " " + T("BattleLog_killed") + " " + victimPart);
  });
}

void UIBattleLog::OnMinionDied(void*, EventSummonDied& e) {
  Compose("Minion Died Battle Log Failed", [&] {
    ICharacter* killer = Registered(e.KilledByID);
    // Unlike a hero's death, a minion's death without an owned killer gets no line. Returning
    // instead of throwing keeps this ordinary case out of the game log.
    if (!killer || !killer->Owner()) return;
    AddEntry(Short(killer) + " " + T("BattleLog_killed") + " " + Short(e.SummonKilled));
  });
}

void UIBattleLog::OnHeroMoved(void*, EventHeroMoved& e) {
  if (!e.Mover) return;
  // A swap is set apart by a blank line, a dash is not.
  if (e.IsSwap) AddEntry("");
  Compose("Hero Moved Battle Log Failed", [&] {
    // Both heroes pass through Full, so a null hero or one without a board slot drops the line.
    AddEntry(Full(e.MovingHero) + " " + T(e.IsSwap ? "BattleLog_Swappedwith" : "BattleLog_Dashedwith") + " " +
             Full(e.SwappedHero));
  });
}

void UIBattleLog::OnMinionSpawned(void*, EventMinionSpawned& e) {
  Compose("Minion Spawned Battle Log Failed", [&] {
    if (!e.Minion) throw std::runtime_error("the record names no minion");
    std::string caster;
    if (e.Caster) {
      Player* side = e.Caster->Owner();
      Player* enemy = GameManager::Instance ? GameManager::Instance->RemotePlayer() : nullptr;
      // The summoner is coloured by comparing its owner with both players, not through SideTag,
      // which would give the enemy colour to an ownerless caster too.
      if (IsLocal(side)) caster = "<color=" + _colorHero + ">";
      else if (side && side == enemy) caster = "<color=" + _colorEnemy + ">";
      caster += NameOf(e.Caster) + "</color>";
    } else {
      caster = "<i>" + T("BattleLog_TheGods") + "</i> ";
    }
    // The minion must already stand on its slot when this event is raised, since LaneOf throws
    // otherwise and the line is lost.
    AddEntry(caster + " " + T("BattleLog_summons") + " " + NameOf(e.Minion) + " " + T("BattleLog_tothe") + " " +
             GetLane(LaneOf(e.Minion)));
  });
}

void UIBattleLog::OnRecycled(void*, EventCardRecycled& e) {
  AddEntry("");
  Compose(nullptr, [&] {
    if (!e.Card || !e.Card->CardAsset) throw std::runtime_error("the recycled card is missing");
    AddEntry("<i>" + NameOf(e.Hero) + " Recycled " + e.Card->CardAsset->Localized_Name());
  });
}

void UIBattleLog::OnGold(void*, EventPlayerGoldChanged& e) {
  // Passes the signed difference to the localized pattern: going from 10 to 7 gives -3, from 7 to
  // 10 gives 3. There is no turn gate, so changes between battles are logged too, until the next
  // OnMatchStarted clears them.
  Compose(nullptr, [&] { AddEntry(Format(T("BattleLog_Gold"), e.NewValue - e.PrevValue)); });
}
