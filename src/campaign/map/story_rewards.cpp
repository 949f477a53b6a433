#include "campaign/map/story_rewards.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/mutation_manager.h"
#include "campaign/core/team_effects.h"
#include "campaign/items/inventory.h"
#include "campaign/map/corruption_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/shard_battle_rewards.h"
#include "campaign/map/world_events.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/guarded_call.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_popups.h"
#include "campaign/run/run_screens_rewards.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "status/random_enemy_mutations.h"

namespace StoryRewards {

namespace {

constexpr const char* HERO_QUEST_STORIES = "Gauntlet/Stories/Hero Quest Stories";

using R = GauntletStory::RewardType;

// The amount as a count: truncated toward zero.
int Count(const GauntletStory::RewardEntry& e) { return static_cast<int>(e.Amount()); }
// The amount rounded to the nearest whole number, halves to even.
int Rounded(float amount) { return static_cast<int>(std::nearbyint(amount)); }
int Rounded(const GauntletStory::RewardEntry& e) { return Rounded(e.Amount()); }

GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

std::vector<HeroVisual*> SquadHeroes() {
  std::vector<HeroVisual*> out;
  if (GameManager_Gauntlet* run = Run())
    for (HeroVisual* h : run->AllyHeroes())
      if (h) out.push_back(h);
  return out;
}

UIGauntletNode* CurrentNode() {
  GameManager_Gauntlet* run = Run();
  return run ? run->CurrentMapNode() : nullptr;
}

void Queue(GauntletNodeType kind) {
  if (RunPopupQueue* popups = RunPopupQueue::Instance()) popups->Open(kind, nullptr, nullptr);
  else GameLog::Error("Story reward: no popup queue to show the " + EnumName(kind, GauntletNodeTypeInfo()) + " popup");
}

void GrantGold(const GauntletStory::RewardEntry& e) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return;
  const int amount = Count(e);
  run->SetTotalGold(run->TotalGold() + amount);
  if (amount < 0) {
    EventGoldSpent spent(-amount, GoldSpentLocation::Event);
    EventGoldSpent::Trigger(run, &spent);
  }
}

// The story encounter on show, or null (with the log saying which reward needed it).
RunStoryEncounter* Encounter(const char* what) {
  auto* encounter = ShownPopup<RunStoryEncounter>(RunPopupQueue::Instance());
  if (!encounter)
    GameLog::Error(std::string("Story reward ") + what + ": the popup on show is not the story encounter");
  return encounter;
}

// The entry's place in the story, so a callback that runs later finds it in the story it keeps.
struct EntryAt {
  std::shared_ptr<GauntletStory> story;
  int choice = -1;
  bool success = true;
  size_t index = 0;
  GauntletStory::RewardEntry* get() const {
    if (!story || choice < 0 || choice >= static_cast<int>(story->Choices.size())) return nullptr;
    GauntletStory::Choice& c = story->Choices[static_cast<size_t>(choice)];
    std::vector<GauntletStory::RewardEntry>& list = (success ? c._success : c._failure).Rewards;
    return index < list.size() ? &list[index] : nullptr;
  }
};

EntryAt Locate(GauntletStory& story, const GauntletStory::RewardEntry& e, RunStoryEncounter* encounter) {
  EntryAt at;
  if (!encounter || encounter->StoryTold().get() != &story) return at;
  at.story = encounter->StoryTold();
  for (size_t c = 0; c < story.Choices.size(); ++c)
    for (bool success : {true, false}) {
      const auto& list = (success ? story.Choices[c]._success : story.Choices[c]._failure).Rewards;
      for (size_t i = 0; i < list.size(); ++i)
        if (&list[i] == &e) {
          at.choice = static_cast<int>(c);
          at.success = success;
          at.index = i;
          return at;
        }
    }
  return at;
}

// The encounter's own pick panel and card list, or null.
RunPickPanel* PickPanelOf(RunStoryEncounter* encounter) {
  engine::Component* popup = ScreenRef<RunStoryEncounter>::Of(encounter).component();
  return popup ? RunPickPanel::Under(popup->gameObject()) : nullptr;
}
RunCardPicker* CardListOf(RunStoryEncounter* encounter) {
  engine::Component* popup = ScreenRef<RunStoryEncounter>::Of(encounter).component();
  return popup ? RunCardPicker::Under(popup->gameObject()) : nullptr;
}

// Shows the offer alone in the pick panel (titled, unless the key is empty); the chosen card is
// recorded on the entry and listed as its reward. The panel's OK puts it in the backpack and flies
// it there, once: the pick flies nothing of its own.
void ShowRecordedPick(RunPickPanel& pick, const std::string& titleKey,
                      const std::vector<std::shared_ptr<ArtifactAsset>>& offer,
                      const std::vector<std::shared_ptr<ArtifactAsset>>& upgraded, const EntryAt& at,
                      RunStoryEncounter* encounter) {
  ScreenRef<RunStoryEncounter> popup = ScreenRef<RunStoryEncounter>::Of(encounter);
  pick.Offer(titleKey, offer, upgraded, [at, popup](const std::shared_ptr<ArtifactAsset>& chosen) {
    GauntletStory::RewardEntry* target = at.get();
    if (!chosen || !target) return;
    target->AwardedArtifacts.push_back(chosen);
    if (popup) popup->AddReward(*target);
  });
}

// Three cards to choose from in the encounter's pick panel (abilities or artifacts for the squad
// and the province, at the run's rarity; no gold alternative). The chosen card goes to the
// backpack (the panel's own OK does that), is recorded on the entry and gets its reward line.
void OfferPick3(GauntletStory& story, GauntletStory::RewardEntry& e, bool abilities) {
  RunStoryEncounter* encounter = Encounter(abilities ? "Pick3_Ability" : "Pick3_Artifact");
  RunPickPanel* pick = PickPanelOf(encounter);
  if (!pick) {
    RunPopupQueue* popups = RunPopupQueue::Instance();
    engine::Component* current = popups ? popups->Shown() : nullptr;
    GameLog::Write(
        std::string("No pick3 window for ") + (current ? current->gameObject()->name : std::string("no popup")),
        Log::EntryType::Normal);
    return;
  }
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  if (!run || !squad) {
    GameLog::Error("Story reward pick of three: no run or squad to draw the offer for");
    return;
  }
  std::vector<std::shared_ptr<ArtifactAsset>> upgraded;
  const auto offer = ArtifactCollection::Instance().Pick3(upgraded, *squad, run->CurrentNodeProvince(),
                                                          RollTable::Rarity(), abilities, 0, nullptr, nullptr);
  ShowRecordedPick(*pick, abilities ? "Pick3_Title_Ability" : "Pick3_Title_Artifact", offer, upgraded,
                   Locate(story, e, encounter), encounter);
}

// The artifact the choice's first success entry names, given as a new copy of its own.
void GrantSpecific(GauntletStory& story, GauntletStory::RewardEntry& e) {
  const GauntletStory::Choice* choice = story.SelectedChoice();
  const GauntletStory::RewardEntry* first =
      choice && !choice->Success().Rewards.empty() ? &choice->Success().Rewards.front() : nullptr;
  std::shared_ptr<ArtifactAsset> named =
      first && !first->AwardedArtifacts.empty() ? first->AwardedArtifacts.front() : nullptr;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!named || !run) {
    GameLog::Error("Story reward " + EnumName(e.Reward(), RewardTypeInfo()) +
                   ": the choice names no artifact; nothing given");
    return;
  }
  std::shared_ptr<ArtifactAsset> given = ArtifactCollection::Instantiate(*named);
  run->AddArtifactToBackpack(given, false, {}, true);
  e.AwardedArtifacts.push_back(given);
}

// count random offers for the squad and the province (at the rarity, None for the run's), each
// added to the backpack and recorded on the entry.
void GrantRolled(GauntletStory::RewardEntry& e, int count, Artifact::Rarity rarity, bool abilities) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  if (!run || !squad || count <= 0) return;
  if (rarity == Artifact::Rarity::None) rarity = RollTable::Rarity();
  std::vector<std::shared_ptr<ArtifactAsset>> upgraded;
  for (const auto& artifact : ArtifactCollection::Instance().Roll_NoRepeats(
           upgraded, *squad, run->CurrentNodeProvince(), rarity, count, abilities, nullptr, nullptr)) {
    if (!artifact) continue;
    run->AddArtifactToBackpack(artifact, false, {}, true);
    e.AwardedArtifacts.push_back(artifact);
  }
}

// ---- the run's values ----

void GrantRations(const GauntletStory::RewardEntry& e) {
  GameManager* gm = GameManager::Instance;
  if (Player* local = gm ? gm->LocalPlayer() : nullptr) local->SetRations(local->Rations() + Count(e));
}

void ChangeHandicaps(float by) {
  for (HeroVisual* hero : SquadHeroes())
    if (HeroStatus* status = hero->Effects()) status->SetHealthHandicapPercent(status->HealthHandicapPercent() + by);
  MenuBarRefresh("UpdateHeroMiniPortraits", &RunMenuBar::UpdateHeroMiniPortraits, false);
}

// Each hero's health changed by the amount; a loss leaves a hero at 1 at least (a story takes
// health, it does not knock a hero out on the map, where nothing would see it fall).
void ChangeHealth(int amount) {
  RunMenuBar* bar = RunMenuBar::Instance();
  for (HeroVisual* hero : SquadHeroes()) {
    if (hero->IsDead()) continue;
    if (amount >= 0) hero->Heal(HealType::Camp, amount, hero->ID(), false);
    else hero->SetHealth(std::max(1, hero->Health() + amount));
    if (bar && hero->heroAsset && amount > 0) bar->PFX_Heal(hero->heroAsset.get());
  }
  MenuBarRefresh("UpdateHeroMiniPortraits", &RunMenuBar::UpdateHeroMiniPortraits, false);
}

// A share of the final act's boss health, by the hero named "Aranax" in the hero collection.
int BossHealthShare(const GauntletStory::RewardEntry& e) {
  std::shared_ptr<HeroAsset> boss = HeroCollection::Instance().FromName("Aranax");
  if (!boss) {
    GameLog::Error("Story reward: the boss Aranax is not in the hero collection; the boss health stays");
    return 0;
  }
  return Rounded(e.Amount() * 0.01f * static_cast<float>(boss->MaxHealth));
}

void GrantCurse(GauntletStory::RewardEntry& e, CurseID curse, int count) {
  GameManager_Gauntlet* run = Run();
  if (!run || !run->TeamEffects) return;
  run->TeamEffects->Add(curse, count);
  e.AwardedCurse = curse;
}

void GrantBlessing(GauntletStory::RewardEntry& e, BlessingID blessing, int count) {
  GameManager_Gauntlet* run = Run();
  if (!run || !run->TeamEffects) return;
  run->TeamEffects->Add(blessing, count);
  e.AwardedBlessing = blessing;
}

// ---- the map ----

void Discover(GauntletNodeType kind) {
  UIGauntletNode* node = CurrentNode();
  if (node && node->Province) node->Province->DiscoverAllNodesOfType(kind);
}

void UnlockShrine(ComboType color) {
  if (UIGauntletNode* node = CurrentNode()) node->ComboColor = color;
  Queue(GauntletNodeType::Shrine);
}

void StageNodeBattle(NodeBattleID type, GauntletNodeType kind) {
  if (UIGauntletNode* node = CurrentNode()) node->BattleType = type;
  Queue(kind);
}

void DropHazard(NodeMutations hazard) {
  if (MutationManager* hazards = MutationManager::Instance()) hazards->HazardDrop(hazard, true);
  else GameLog::Error("Story reward: the run has no hazards to drop");
}

void DropShards(const GauntletStory::RewardEntry& e) {
  CorruptionManager* corruption = CorruptionManager::Instance();
  if (!corruption) return;
  corruption->GetRandomNodesToCorrupt();
  for (int i = 0; i < Rounded(e); ++i) corruption->CorruptRandomNode(false, false, false);
}

// Used nodes of the current province that are no town, shop, boss or shard node and are not
// active now, corrupted (turned into a new node) without a popup: the amount's count, rounded up.
void CorruptBattles(const GauntletStory::RewardEntry& e) {
  UIGauntletNode* here = CurrentNode();
  if (!here || !here->Province || e.Amount() <= 0) return;
  using T = GauntletNodeType;
  std::vector<UIGauntletNode*> candidates;
  for (UIGauntletNode* n : here->Province->Nodes()) {
    if (!n || !n->Used() || n->NodeState() == GauntletNodeState::Activated) continue;
    switch (n->NodeType()) {
      case T::WorldEvent_MonsterBoss:
      case T::Village:
      case T::Capital:
      case T::ShardEvent:
      case T::Mentor:
      case T::Trader:
      case T::Town:
      case T::Outpost:
      case T::Trainer: continue;
      default: candidates.push_back(n);
    }
  }
  // A province with fewer candidates than asked corrupts each once.
  if (candidates.empty()) return;
  RandomNoRepeat source(0, static_cast<int>(candidates.size()));
  const int count = std::min(static_cast<int>(std::ceil(e.Amount())), static_cast<int>(candidates.size()));
  for (int i = 0; i < count; ++i) candidates[static_cast<size_t>(source.Next())]->Corrupt(false, true);
}

// The entry's quest begins: a run copy of the quest it names (by its resource path), else a
// random normal quest.
void GrantQuest(const GauntletStory::RewardEntry& e) {
  QuestCollection& quests = QuestCollection::Instance();
  std::shared_ptr<QuestAsset> quest;
  if (!e._quest.empty()) {
    std::shared_ptr<QuestAsset> named = engine::Resources::Load<QuestAsset>(e._quest);
    if (!named) GameLog::Error("Story reward Quest: no quest at " + e._quest + "; a random quest instead");
    else quest = quests.Instantiate(quests.FromID(named->ID) ? quests.FromID(named->ID) : named);
  }
  if (!quest) quest = quests.Random_Normal();
  if (!quest) {
    GameLog::Error("Story reward Quest: the quest collection has no quest left to give");
    return;
  }
  quest->Begin();
}

// The enemy side's second hero carries the mutation into the coming battle.
void GrantMutation(EffectID mutation) {
  GameManager_Gauntlet* run = Run();
  std::vector<HeroVisual*> enemies = run ? run->EnemyHeroes() : std::vector<HeroVisual*>{};
  HeroVisual* hero = enemies.size() > 1 ? enemies[1] : nullptr;
  if (!hero) {
    GameLog::Error("Story reward mutation: the enemy side has no second hero to mutate");
    return;
  }
  auto* mutations = hero->GetComponent<RandomEnemyMutations>();
  if (!mutations) mutations = hero->gameObject()->AddComponent<RandomEnemyMutations>();
  mutations->SetMutation(mutation);
}

// ---- battles a story stages ----

std::shared_ptr<GauntletWave> WaveOf(const GauntletStory& story, size_t index, const char* what) {
  std::shared_ptr<ExtraDataAsset> extra = story.ExtraData();
  std::shared_ptr<GauntletWave> wave = extra && extra->Objects.size() > index
                                           ? std::dynamic_pointer_cast<GauntletWave>(extra->Objects[index].get())
                                           : nullptr;
  if (!wave)
    GameLog::Error(std::string("Story reward ") + what + ": the story's extra data has no battle at " +
                   std::to_string(index) + "; no battle");
  return wave;
}

// The wave is the run's next battle, loaded now; kind None queues the wave's own node type. The
// wave is made the stage's battle too, so the battle popup shows the battle the story loaded.
void LoadStoryBattle(const std::shared_ptr<GauntletWave>& wave) {
  GameManager_Gauntlet* run = Run();
  if (!run || !wave) return;
  run->SetSpecificBattle(wave, false);
  run->LoadWave(wave);
}

void StageBattle(GauntletStory& story, const std::string& text, size_t waveIndex, GauntletNodeType kind,
                 const char* what) {
  RunStoryEncounter* encounter = Encounter(what);
  if (!encounter) return;
  encounter->ShowContinueBtn();
  encounter->SetStoryText(text);
  std::shared_ptr<GauntletWave> wave = WaveOf(story, waveIndex, what);
  if (!wave) return;
  LoadStoryBattle(wave);
  Queue(kind == GauntletNodeType::None ? wave->NodeType : kind);
}

std::string ChoiceText(const GauntletStory& story, size_t choice, bool success) {
  if (choice >= story.Choices.size()) return std::string();
  const GauntletStory::Choice& c = story.Choices[choice];
  return (success ? c.Success() : c.Failure()).Localized_Text();
}

// The outcome rolled leads to the battle in the story's extra data.
void GrantBattle(GauntletStory& story, bool success) {
  const GauntletStory::Choice* choice = story.SelectedChoice();
  StageBattle(story, choice ? (success ? choice->Success() : choice->Failure()).Localized_Text() : std::string(), 0,
              GauntletNodeType::None, "Battle");
}

// ---- reward scripts: rewards the kinds cannot say, named by an entry ----

void StoryBattleGenericReward(GauntletStory& story) {
  StageBattle(story, ChoiceText(story, 0, true), 0, GauntletNodeType::None, "StoryBattleGenericReward");
}
void SpriteLootReward(GauntletStory& story) {
  StageBattle(story, ChoiceText(story, 0, false), 0, GauntletNodeType::CustomMonster, "SpriteLootReward");
}
void TheChaseRewardA(GauntletStory& story) {
  StageBattle(story, ChoiceText(story, 0, false), 0, GauntletNodeType::CustomEliteMonster, "TheChaseRewardA");
}
void TheChaseRewardB(GauntletStory& story) {
  StageBattle(story, ChoiceText(story, 1, false), 1, GauntletNodeType::CustomEliteMonster, "TheChaseRewardB");
}

// A choice's outcome text as the story wrote it, not its localized key: the custom battles and
// the wishing well show what the story's author put in the encounter.
std::string AuthoredChoiceText(const GauntletStory& story, size_t choice, bool success) {
  if (choice >= story.Choices.size()) return std::string();
  const GauntletStory::Choice& c = story.Choices[choice];
  return (success ? c.Success() : c.Failure()).Text;
}

// The encounter turns into a custom battle: it shows choice k's failure (as authored) with
// Continue, the battle of the story's extra object k is loaded (the run's own battle for the node
// when that object is not a battle) and the custom battle's popup follows the encounter. Without
// the encounter on show the battle is still staged.
void CustomStoryBattle(GauntletStory& story, size_t k, const char* what) {
  if (auto* encounter = ShownPopup<RunStoryEncounter>(RunPopupQueue::Instance())) {
    encounter->ShowContinueBtn();
    encounter->SetStoryText(AuthoredChoiceText(story, k - 1, false));
  } else {
    GameLog::Error(std::string("Story reward ") + what +
                   ": the popup on show is not the story encounter; the battle follows");
  }
  std::shared_ptr<GauntletWave> wave = WaveOf(story, k - 1, what);
  if (wave) LoadStoryBattle(wave);
  else if (GameManager_Gauntlet* run = Run()) run->LoadWave(nullptr);
  Queue(GauntletNodeType::CustomMonster);
}

void AlmostTooQuietEncounter(GauntletStory& story) { CustomStoryBattle(story, 1, "AlmostTooQuietEncounter"); }
void DeepCaveRewardA(GauntletStory& story) { CustomStoryBattle(story, 1, "DeepCaveRewardA"); }
void DeepCaveRewardB(GauntletStory& story) { CustomStoryBattle(story, 2, "DeepCaveRewardB"); }

// The same story opens again (with the chances the failed pull raised).
void SwordandStoneReroll(GauntletStory& story) {
  RunPopupQueue* popups = RunPopupQueue::Instance();
  RunStoryEncounter* current = ShownPopup<RunStoryEncounter>(popups);
  auto* again =
      popups ? dynamic_cast<RunStoryEncounter*>(popups->Open(GauntletNodeType::Event, nullptr, nullptr)) : nullptr;
  if (!again) {
    GameLog::Error("Story reward SwordandStoneReroll: no encounter to tell the story again");
    return;
  }
  again->Tell(current && current->StoryTold().get() == &story ? current->StoryTold() : story.Clone());
}

// The well's battle: the encounter shows the second choice's success without a way out, and a
// second later the battle in the story's extra data starts at once. The encounter closes as the
// battle starts, so the map comes back without it.
engine::Routine WishingWellBattle(ScreenRef<RunStoryEncounter> encounter, std::shared_ptr<GauntletStory> story) {
  if (encounter) {
    encounter->HideLeaveBtn();
    encounter->SetStoryText(AuthoredChoiceText(*story, 1, true));
  }
  co_await engine::Seconds{1.0f};
  std::shared_ptr<GauntletWave> wave = WaveOf(*story, 0, "WishingWellReward");
  GameManager_Gauntlet* run = Run();
  if (encounter) encounter->Leave();
  if (!run || !wave) co_return;
  LoadStoryBattle(wave);
  run->PrepareBattle();
}

void WishingWellReward(GauntletStory& story) {
  RunStoryEncounter* encounter = Encounter("WishingWellReward");
  GameManager_Gauntlet* run = Run();
  if (!encounter || !run) return;
  std::shared_ptr<GauntletStory> kept = encounter->StoryTold().get() == &story ? encounter->StoryTold() : story.Clone();
  run->StartCoroutine(WishingWellBattle(ScreenRef<RunStoryEncounter>::Of(encounter), kept));
}

// A consumable of the squad's traded for a pick of three artifacts of its rarity: the chosen one is
// recorded on choice 0's first success entry, listed as its reward, and put in the backpack and
// flown there by the pick window's OK.
void SquirrelScavenger(GauntletStory& story) {
  if (story.Choices.empty() || story.Choices[0]._success.Rewards.empty()) return;
  GauntletStory::RewardEntry& first = story.Choices[0]._success.Rewards.front();
  first.AwardedArtifacts.clear();
  RunStoryEncounter* encounter = Encounter("SquirrelScavenger");
  RunCardPicker* picker = CardListOf(encounter);
  if (!picker) return;
  const EntryAt at = Locate(story, first, encounter);
  ScreenRef<RunStoryEncounter> popup = ScreenRef<RunStoryEncounter>::Of(encounter);
  picker->ChooseConsumable([at, popup](std::shared_ptr<GauntletItem> item) {
    GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    std::shared_ptr<Squad> squad = Settings::CurrentTeam();
    UIGauntletInventory* consumables = UIGauntletInventory::Of(run);
    RunPickPanel* pick = PickPanelOf(popup.get());
    if (!item || !run || !squad || !consumables || !pick) return;
    consumables->Remove(item.get());
    std::vector<std::shared_ptr<ArtifactAsset>> upgraded;
    const auto offer = ArtifactCollection::Instance().Pick3(upgraded, *squad, run->CurrentNodeProvince(), item->Rarity,
                                                            false, 0, nullptr, nullptr);
    ShowRecordedPick(*pick, {}, offer, upgraded, at, popup.get());
  });
}

// Random consumables gained (a positive amount, truncated) or equipped ones lost (a negative
// one); the last one gained is recorded on the entry and flies to the backpack.
void GrantConsumables(GauntletStory::RewardEntry& e) {
  UIGauntletInventory* consumables = UIGauntletInventory::Current();
  if (!consumables) return;
  const int count = Count(e);
  if (count > 0) {
    e.AwardedGauntletItem = consumables->AddRandom(count);
    if (GameManager_Gauntlet* run = Run(); run && e.AwardedGauntletItem)
      run->CreateAndFlyPotionCardToBackpack({}, static_cast<int>(e.AwardedGauntletItem->ConsumableType),
                                            e.AwardedGauntletItem, false);
  } else if (count < 0) {
    consumables->RemoveRandom(-count);
  }
}

// A copy of one of the squad's abilities (not an ultimate, nor legendary, shard or boon), chosen in
// the encounter's card list, as a new artifact in the backpack.
void MiracleMackReward(GauntletStory&) {
  RunStoryEncounter* encounter = Encounter("MiracleMackReward");
  RunCardPicker* picker = CardListOf(encounter);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!picker || !run) return;
  std::vector<std::shared_ptr<CardAsset>> cards;
  for (const auto& a : run->BackpackArtifacts) {
    std::shared_ptr<CardAsset> active = a ? a->ActiveCard.get() : nullptr;
    if (!active || active->Ultimate()) continue;
    if (a->Rarity == Artifact::Rarity::Legendary || a->Rarity == Artifact::Rarity::Shard ||
        a->Rarity == Artifact::Rarity::Boon)
      continue;
    cards.push_back(active);
  }
  picker->ChooseAbility(cards, [](std::shared_ptr<CardAsset> card) {
    GameManager_Gauntlet* r = GameManager_Gauntlet::Instance;
    std::shared_ptr<ArtifactAsset> copy = card ? card->ToArtifact() : nullptr;
    if (r && copy) r->AddArtifactToBackpack(copy, false, {}, true);
  });
}

// A copy of one of the backpack's passive artifacts, chosen in the encounter's card list.
void MiracleMackArtifactReward(GauntletStory&) {
  RunStoryEncounter* encounter = Encounter("MiracleMackArtifactReward");
  RunCardPicker* picker = CardListOf(encounter);
  if (!picker) return;
  picker->ChooseArtifact([](std::shared_ptr<ArtifactAsset> artifact) {
    GameManager_Gauntlet* r = GameManager_Gauntlet::Instance;
    if (r && artifact) r->AddArtifactToBackpack(ArtifactCollection::Instantiate(*artifact), false, {}, true);
  });
}

// The rarity one step up of a traded artifact; a legendary stays legendary.
Artifact::Rarity TradedUp(Artifact::Rarity r) {
  return r == Artifact::Rarity::Legendary ? r : static_cast<Artifact::Rarity>(static_cast<int>(r) + 1);
}

// An artifact of the squad's given away for a pick of three one rarity higher: the artifact
// clicked in the encounter's card list leaves the backpack, its hero and every deck before the
// offer shows; the one picked is recorded on choice 0's first success entry (cleared first) and
// that outcome is listed as the encounter's rewards. The pick panel's OK puts it in the backpack.
void ShellCompanyStory(GauntletStory& story) {
  if (story.Choices.empty() || story.Choices[0]._success.Rewards.empty()) {
    GameLog::Error(
        "Story reward ShellCompanyStory: the story's first choice has no success reward to record the trade on");
    return;
  }
  story.Choices[0]._success.Rewards.front().AwardedArtifacts.clear();
  RunStoryEncounter* encounter = Encounter("ShellCompanyStory");
  RunCardPicker* picker = CardListOf(encounter);
  if (!picker) return;
  const EntryAt at = Locate(story, story.Choices[0]._success.Rewards.front(), encounter);
  ScreenRef<RunStoryEncounter> popup = ScreenRef<RunStoryEncounter>::Of(encounter);
  picker->ChooseArtifact([at, popup](std::shared_ptr<ArtifactAsset> given) {
    GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    std::shared_ptr<Squad> squad = Settings::CurrentTeam();
    RunPickPanel* pick = PickPanelOf(popup.get());
    if (!given || !run || !squad || !pick) return;
    run->RemoveArtifactFromBackpack(given);
    for (HeroVisual* hero : run->AllyHeroes())
      if (HeroArtifacts* carried = hero ? hero->GetComponent<HeroArtifacts>() : nullptr) carried->Deactivate(given);
    if (GameManager* gm = GameManager::Instance; gm && gm->LocalPlayer() && gm->LocalPlayer()->decks)
      for (HeroDeck* deck : gm->LocalPlayer()->decks->List())
        if (deck) deck->RemoveArtifact(given);
    if (RunBackpackScreen* backpack = RunBackpackScreen::Current()) backpack->TakeOut(given);
    std::vector<std::shared_ptr<ArtifactAsset>> upgraded;
    const auto offer =
        ArtifactCollection::Instance().Pick3(upgraded, *squad, run->CurrentNodeProvince(), TradedUp(given->Rarity),
                                             given->ActiveCard.get() != nullptr, 0, nullptr, nullptr);
    pick->Offer({}, offer, upgraded, [at, popup](const std::shared_ptr<ArtifactAsset>& chosen) {
      GauntletStory::RewardEntry* record = at.get();
      if (!chosen || !record) return;
      record->AwardedArtifacts.push_back(chosen);
      if (popup && at.story && !at.story->Choices.empty()) popup->AddRewards(at.story->Choices[0].Success());
    });
  });
}

using RewardScript = void (*)(GauntletStory&);

RewardScript ScriptNamed(const std::string& name) {
  static const std::pair<const char*, RewardScript> scripts[] = {
      {"MiracleMackReward", MiracleMackReward},     {"MiracleMackArtifactReward", MiracleMackArtifactReward},
      {"SwordandStoneReroll", SwordandStoneReroll}, {"StoryBattleGenericReward", StoryBattleGenericReward},
      {"SpriteLootReward", SpriteLootReward},       {"TheChaseRewardA", TheChaseRewardA},
      {"TheChaseRewardB", TheChaseRewardB},         {"WishingWellReward", WishingWellReward},
      {"SquirrelScavenger", SquirrelScavenger},     {"AlmostTooQuietEncounter", AlmostTooQuietEncounter},
      {"DeepCaveRewardA", DeepCaveRewardA},         {"DeepCaveRewardB", DeepCaveRewardB},
      {"ShellCompanyStory", ShellCompanyStory},
  };
  for (const auto& [n, script] : scripts)
    if (name == n) return script;
  return nullptr;
}

void GrantUpgrades(const GauntletStory::RewardEntry& e) {
  if (RunStoryEncounter* encounter = Encounter("UpgradeRandom"))
    encounter->UpgradeRandomAbilities(static_cast<int>(std::lrint(e.Amount())));
}

// The world-event quest of a shard story: a copy of the quest its extra data names after the wave
// (the collection's template of that id when it has one), else of the collection's super-elite
// quest, so a story without one still fights its super elite.
std::shared_ptr<QuestAsset> ShardQuestOf(const GauntletStory& story) {
  std::shared_ptr<ExtraDataAsset> extra = story.ExtraData();
  std::shared_ptr<QuestAsset> named =
      extra && extra->Objects.size() > 1 ? std::dynamic_pointer_cast<QuestAsset>(extra->Objects[1].get()) : nullptr;
  QuestCollection& quests = QuestCollection::Instance();
  if (!named) return quests.WorldEventOfType(QuestType::WorldEvent_SuperElite);
  std::shared_ptr<QuestAsset> templ = quests.FromID(named->ID);
  return quests.Instantiate(templ ? templ : named);
}

// The shard story leads to its battle: the encounter shows Continue, the story's world-event
// quest begins (kept by the world events as the record of its kind, for the battle's objective)
// and the squad's node becomes the shard battle carrying it, activated where it stands (free,
// without the arrival pause), so the battle popup is queued behind the encounter.
void GrantShardEvent(GauntletStory& story, bool success) {
  RunStoryEncounter* encounter = Encounter("ShardEvent");
  if (!encounter) return;
  encounter->ShowContinueBtn();
  const GauntletStory::Choice* choice = story.SelectedChoice();
  if (choice) encounter->SetStoryText((success ? choice->Success() : choice->Failure()).Localized_Text());
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletNode* node = run ? run->CurrentMapNode() : nullptr;
  if (!node) {
    GameLog::Error("Story reward ShardEvent: the squad stands on no node; no shard battle");
    return;
  }
  std::shared_ptr<QuestAsset> quest = ShardQuestOf(story);
  if (quest) {
    std::shared_ptr<HeroAsset> superElite = WorldEvents::SuperEliteOf(story);
    quest->SetProvince(node->Province ? node->Province->Map() : Province::None);
    if (std::shared_ptr<ExtraDataAsset> extra = story.ExtraData(); extra && !extra->Objects.empty())
      quest->SetBattle(std::dynamic_pointer_cast<GauntletWave>(extra->Objects[0].get()));
    quest->SetKillTarget(superElite);
    quest->SetSuperElite(superElite);
    if (WorldEvents* events = WorldEvents::Instance()) events->Add(quest);
    quest->Begin();
  }
  node->SetNodeType(GauntletNodeType::WorldEvent_SuperElite, quest);
  node->SetNodeState(GauntletNodeState::Preview);
  node->ActivateNode(true, false);
}

// ---- roll scripts: success rules the chance cannot say, named by a choice ----

bool PlainRoll(float chance) { return engine::Random::value() < std::clamp(chance, 0.0f, 1.0f); }

int RunGold() { return Run() ? Run()->TotalGold() : 0; }

bool SquadHas(const std::function<bool(const HeroAsset&)>& test) {
  for (HeroVisual* hero : SquadHeroes())
    if (hero->heroAsset && test(*hero->heroAsset)) return true;
  return false;
}

// The run's gold is at least the amount; nothing is paid.
template <int Amount>
bool GoldRoll(GauntletStory&, const GauntletStory::Choice&, float) {
  return RunGold() >= Amount;
}

bool StorySpriteLootRoll(GauntletStory&, const GauntletStory::Choice&, float chance) {
  return Run() && Run()->BattleGold >= 100 && engine::Random::value() < chance;
}

// With 200 gold or more, a success pays 200 gold more.
bool SpriteLootRoll(GauntletStory&, const GauntletStory::Choice&, float chance) {
  GameManager_Gauntlet* run = Run();
  if (!run || run->TotalGold() < 200) return false;
  if (chance > engine::Random::value()) {
    run->SetTotalGold(run->TotalGold() + 200);
    return true;
  }
  return false;
}

// The hunt costs 120 gold and always succeeds when it can be paid.
bool TreasureHuntRoll(GauntletStory&, const GauntletStory::Choice&, float) {
  GameManager_Gauntlet* run = Run();
  if (!run || run->TotalGold() < 120) return false;
  run->SetTotalGold(run->TotalGold() - 120);
  return true;
}

constexpr const char* EAGLE_EYE_HERO_ID = "c6345711-2b82-4d27-b83a-7af302ff735b";

// Costs 100 of the battle's gold; the eagle-eyed hero always succeeds.
bool WatchfulEagleEyeRoll(GauntletStory&, const GauntletStory::Choice&, float chance) {
  GameManager_Gauntlet* run = Run();
  if (!run || run->BattleGold < 100) return false;
  run->BattleGold -= 100;
  if (SquadHas([](const HeroAsset& h) { return h.ID == EAGLE_EYE_HERO_ID; })) return true;
  return engine::Random::value() < chance;
}

bool RollWith(GauntletStory& story, const GauntletStory::Choice& choice, int depth);

// A marksman gives the chase a fifth more chance; a failed chase falls back on the first choice's
// own roll. The first choice rolling the chase itself falls back on the plain roll (a chase
// cannot fall back on itself without end).
bool TheChaseRoll(GauntletStory& story, const GauntletStory::Choice& choice, float chance) {
  const bool marksman = SquadHas(
      [](const HeroAsset& h) { return (static_cast<int>(h.Class) & static_cast<int>(HeroClass::Marksman)) != 0; });
  if (engine::Random::value() < (marksman ? chance + 0.2f : chance)) return true;
  if (story.Choices.empty()) return false;
  const GauntletStory::Choice& first = story.Choices.front();
  if (&first == &choice) return PlainRoll(first.SuccessPercent);
  return RollWith(story, first, 1);
}

// A second chance: a failed draw falls back on the first choice's own roll (its script, else its
// chance). The first choice rolling this itself falls back on its plain chance, so the second
// chance is taken once.
bool AlmostTooQuietRoll(GauntletStory& story, const GauntletStory::Choice& choice, float chance) {
  if (engine::Random::value() < chance) return true;
  if (story.Choices.empty()) return false;
  const GauntletStory::Choice& first = story.Choices.front();
  if (&first == &choice) return PlainRoll(first.SuccessPercent);
  return RollWith(story, first, 1);
}

// Pulling the sword: a failure makes the next pull of either choice a fifth likelier.
bool SwordandStoneReward(GauntletStory& story, const GauntletStory::Choice&, float chance) {
  if (engine::Random::value() < chance) return true;
  for (size_t i = 0; i < 2 && i < story.Choices.size(); ++i) story.Choices[i].SuccessPercent += 0.2f;
  return false;
}

using RollScript = bool (*)(GauntletStory&, const GauntletStory::Choice&, float);

RollScript RollNamed(const std::string& name) {
  static const std::pair<const char*, RollScript> rolls[] = {
      {"StoryGold80Roll", GoldRoll<80>},
      {"StoryGold100Roll", GoldRoll<100>},
      {"StoryGold150Roll", GoldRoll<150>},
      {"StoryGold200Roll", GoldRoll<200>},
      {"StoryGold300Roll", GoldRoll<300>},
      {"StorySpriteLootRoll", StorySpriteLootRoll},
      {"SpriteLootRoll", SpriteLootRoll},
      {"TreasureHuntRoll", TreasureHuntRoll},
      {"WatchfulEagleEyeRoll", WatchfulEagleEyeRoll},
      {"TheChaseRoll", TheChaseRoll},
      {"AlmostTooQuietRoll", AlmostTooQuietRoll},
      {"SwordandStoneReward", SwordandStoneReward},
  };
  for (const auto& [n, roll] : rolls)
    if (name == n) return roll;
  return nullptr;
}

bool RollWith(GauntletStory& story, const GauntletStory::Choice& choice, int depth) {
  if (choice._customRollScript.empty()) return PlainRoll(choice.SuccessPercent);
  RollScript roll = depth < 2 ? RollNamed(choice._customRollScript) : nullptr;
  if (!roll) {
    GameLog::Write("Script not found! - " + choice._customRollScript, Log::EntryType::Normal);
    GameLog::Error("The story roll script " + choice._customRollScript + " does not exist; the roll fails");
    return false;
  }
  try {
    return roll(story, choice, choice.SuccessPercent);
  } catch (const std::exception& e) {
    GameLog::Error("The story roll script " + choice._customRollScript + " failed: " + e.what() + "; the roll fails");
    return false;
  }
}

}  // namespace

bool RollSuccess(GauntletStory& story, const GauntletStory::Choice& choice) { return RollWith(story, choice, 0); }

std::shared_ptr<GauntletStory> HeroQuestStory(::Province province) {
  GameLog::Write("Hero Battle", Log::EntryType::Normal);
  std::shared_ptr<QuestAsset> quest = QuestCollection::Instance().GetHeroQuest(province);
  if (!quest) return nullptr;
  std::shared_ptr<ExtraDataAsset> list = engine::Resources::Load<ExtraDataAsset>(HERO_QUEST_STORIES);
  if (!list) {
    GameLog::Error(std::string("Hero quest: no hero-quest stories at ") + HERO_QUEST_STORIES);
    return nullptr;
  }
  auto begins = [&](const GauntletStory::RewardEntry& e) {
    if (e._quest.empty()) return false;
    std::shared_ptr<QuestAsset> named = engine::Resources::Load<QuestAsset>(e._quest);
    return named && named->ID == quest->ID;
  };
  for (const auto& ref : list->Objects) {
    auto story = std::dynamic_pointer_cast<GauntletStory>(ref.get());
    if (!story || story->Province() != province) continue;
    for (const GauntletStory::Choice& c : story->Choices)
      for (const GauntletStory::RewardEntry& e : c.Success().Rewards)
        if (begins(e)) return story->Clone();
  }
  return nullptr;
}

void ActivateOutcome(GauntletStory& story, int choiceIndex, bool success) {
  if (choiceIndex < 0 || choiceIndex >= static_cast<int>(story.Choices.size())) return;
  GauntletStory::Reward& outcome = success ? story.Choices[choiceIndex]._success : story.Choices[choiceIndex]._failure;
  for (GauntletStory::RewardEntry& e : outcome.Rewards) {
    if (e.AfterBattleReward) continue;
    if (e.Reward() == R::XP) {
      // The one refused kind: it stops the outcome, as the entries after it would follow it.
      GameLog::Error("RewardType.XP");
      return;
    }
    ActivateEntry(story, e, success);
  }
}

void ActivateEntry(GauntletStory& story, GauntletStory::RewardEntry& e, bool success) {
  if (e.AfterBattleNodeType != GauntletNodeType::None)
    if (RunPopupQueue* popups = RunPopupQueue::Instance()) popups->OpenAfterBattle(e.AfterBattleNodeType);
  switch (e.Reward()) {
    case R::None: break;
    case R::Gold: GrantGold(e); break;
    case R::ShardEvent: GrantShardEvent(story, success); break;
    case R::Pick3_Ability: OfferPick3(story, e, true); break;
    case R::Pick3_Artifact: OfferPick3(story, e, false); break;
    case R::ArtifactSpecific:
    case R::AbilitySpecific: GrantSpecific(story, e); break;
    case R::Aritfact: GrantRolled(e, Count(e), Artifact::Rarity::None, false); break;
    case R::ArtifactRandomCommon: GrantRolled(e, Count(e), Artifact::Rarity::Common, false); break;
    case R::ArtifactRandomRare: GrantRolled(e, Count(e), Artifact::Rarity::Rare, false); break;
    case R::ArtifactRandomEpic: GrantRolled(e, Count(e), Artifact::Rarity::Epic, false); break;
    case R::ArtifactRandomLegendary: GrantRolled(e, Count(e), Artifact::Rarity::Legendary, false); break;
    case R::RandomAbility: GrantRolled(e, Count(e), Artifact::Rarity::None, true); break;
    case R::UpgradeRandom: GrantUpgrades(e); break;
    // The run's values.
    case R::Ration: GrantRations(e); break;
    case R::RemovePercentHandicap: ChangeHandicaps(-e.Amount()); break;
    case R::IncreasePercentHandicap: ChangeHandicaps(e.Amount()); break;
    case R::Turns:
      if (Run()) Run()->UseTurn(Count(e), true);
      break;
    case R::AddHealth: ChangeHealth(Count(e)); break;
    case R::RemoveHealth: ChangeHealth(-Count(e)); break;
    case R::AddHearts:
      if (Run()) Run()->SetHearts(Run()->Hearts() + static_cast<float>(Count(e)));
      break;
    case R::RemoveHearts:
      if (Run()) Run()->SetHearts(Run()->Hearts() - static_cast<float>(Count(e)));
      break;
    case R::AddCorruption:
      if (Run()) Run()->UseTurn(Rounded(e), true);
      break;
    case R::RemoveCorruption:
      if (Run()) Run()->DecreaseTurns(Rounded(e), true);
      break;
    case R::UpgradeCard:
      if (RunRewardScreens* screens = RunRewardScreens::Instance())
        screens->UpgradeCards(Rounded(e), Artifact::Rarity::Legendary);
      break;
    case R::BossHealthBonus:
      if (Run()) Run()->ExtraBossHealth += BossHealthShare(e);
      break;
    case R::BossHealthReduce:
      if (Run()) Run()->ExtraBossHealth -= BossHealthShare(e);
      break;
    case R::AddEssence:
      if (Run()) Run()->SetFragments(Run()->Fragments() + Rounded(e));
      break;
    case R::RemoveEssence:
      if (Run()) Run()->SetFragments(Run()->Fragments() - Rounded(e));
      break;
    case R::TransmuteAbility:
      if (Run()) Run()->TransmuteAbility();
      break;
    case R::TransmuteArtifact:
      if (Run()) Run()->TransmuteArtifact();
      break;
    // Blessings and curses.
    case R::NoxiousCurse: GrantCurse(e, CurseID::Noxious_Curse, 3); break;
    case R::CurseOfBlood: GrantCurse(e, CurseID::Curse_Of_Blood, 3); break;
    case R::CurseOfDraining: GrantCurse(e, CurseID::Curse_Of_Draining, 3); break;
    case R::CurseOfWithering: GrantCurse(e, CurseID::Curse_Of_Withering, 3); break;
    case R::CurseOfRot: GrantCurse(e, CurseID::Curse_Of_Rot, 3); break;
    case R::PowerBonusEnemy: GrantCurse(e, CurseID::EnemyPower, Rounded(e)); break;
    case R::SmolderingCurseAll: GrantCurse(e, CurseID::Smoldering_Curse_All, Rounded(e)); break;
    case R::HealthBonusEnemy25Percent: GrantCurse(e, CurseID::EnemyHealth, Rounded(e)); break;
    case R::BlessingOfFortitude: GrantBlessing(e, BlessingID::Blessing_Of_Fortitude, 3); break;
    case R::RandomCurse:
      if (Run() && Run()->TeamEffects) e.AwardedCurse = Run()->TeamEffects->AddRandomCurse();
      break;
    case R::RandomBlessing:
      if (Run() && Run()->TeamEffects) e.AwardedBlessing = Run()->TeamEffects->AddRandomBlessing();
      break;
    case R::RemoveCurses:
      if (Run() && Run()->TeamEffects) Run()->TeamEffects->RemoveAllCurses();
      break;
    case R::RemoveBlessings:
      if (Run() && Run()->TeamEffects) Run()->TeamEffects->RemoveAllBlessings();
      break;
    // The map and its popups.
    case R::Merchant: Queue(GauntletNodeType::Village); break;
    case R::Camp: Queue(GauntletNodeType::Camp); break;
    case R::UnlockLootCache: Queue(GauntletNodeType::LootCache); break;
    case R::UnlockShrineNature: UnlockShrine(ComboType::Nature); break;
    case R::UnlockShrineArcana: UnlockShrine(ComboType::Arcana); break;
    case R::UnlockShrineLight: UnlockShrine(ComboType::Light); break;
    case R::UnlockShrineElemental: UnlockShrine(ComboType::Elemental); break;
    case R::UnlockShrineVoid: UnlockShrine(ComboType::Void); break;
    case R::BattleAssault: StageNodeBattle(NodeBattleID::Assault, GauntletNodeType::Monster); break;
    case R::BattleDefense: StageNodeBattle(NodeBattleID::Defense, GauntletNodeType::Monster); break;
    case R::BattleBreach: StageNodeBattle(NodeBattleID::Breach, GauntletNodeType::Monster); break;
    case R::BattleAssaultElite: StageNodeBattle(NodeBattleID::Assault, GauntletNodeType::MonsterElite); break;
    case R::BattleDefenseElite: StageNodeBattle(NodeBattleID::Defense, GauntletNodeType::MonsterElite); break;
    case R::BattleBreachElite: StageNodeBattle(NodeBattleID::Breach, GauntletNodeType::MonsterElite); break;
    case R::UnlockAlchemist:
      if (UIGauntletNode* node = CurrentNode()) node->SetNodeType(GauntletNodeType::Alchemist, nullptr);
      break;
    case R::DiscoverAllLootCaches: Discover(GauntletNodeType::LootCache); break;
    case R::DiscoverAllExplores: Discover(GauntletNodeType::Explore); break;
    case R::DiscoverAllBattles: Discover(GauntletNodeType::Monster); break;
    case R::DiscoverAllBosses: Discover(GauntletNodeType::WorldEvent_MonsterBoss); break;
    case R::DiscoverAllStories: Discover(GauntletNodeType::Event); break;
    case R::DiscoverAllShrines: Discover(GauntletNodeType::Shrine); break;
    case R::DiscoverAllTowns: Discover(GauntletNodeType::Town); break;
    case R::DiscoverAllElites: Discover(GauntletNodeType::MonsterElite); break;
    case R::DiscoverAllOracles: Discover(GauntletNodeType::Oracle); break;
    case R::HazardPoisonCloud: DropHazard(NodeMutations::PoisonousCloud); break;
    case R::HazardWebs: DropHazard(NodeMutations::Root); break;
    case R::HazardPurifyingFloods: DropHazard(NodeMutations::PurifyingFloods); break;
    case R::ShardDrop: DropShards(e); break;
    case R::CorruptedBattles: CorruptBattles(e); break;
    case R::Quest: GrantQuest(e); break;
    case R::Battle: GrantBattle(story, success); break;
    // Enemy mutations for the coming battle.
    case R::MutationGigantism: GrantMutation(EffectID::Gigantism); break;
    case R::MutationSoulstealer: GrantMutation(EffectID::Soulstealer); break;
    case R::MutationTentacles: GrantMutation(EffectID::Tentacles); break;
    case R::MutationThickSkull: GrantMutation(EffectID::ThickSkull); break;
    case R::MutationApexPredator: GrantMutation(EffectID::ApexPredator); break;
    case R::MutationCorruptedSkin: GrantMutation(EffectID::CorruptedSkin); break;
    case R::MutationMimic: GrantMutation(EffectID::Mimic); break;
    case R::MutationVoidWings: GrantMutation(EffectID::VoidWings); break;
    case R::MutationHightenedSenses: GrantMutation(EffectID::HightenedSenses); break;
    case R::MutationUnbearableStench: GrantMutation(EffectID::UnbearableStench); break;
    case R::MutationVolatileBlood: GrantMutation(EffectID::VolatileBlood); break;
    case R::Consumable: GrantConsumables(e); break;
    case R::PartyDamageFlat:
      if (Run()) Run()->SetPreBattlePartyDamageFlat(Run()->PreBattlePartyDamageFlat() + Count(e));
      break;
    case R::PartyDamagePercent:
      if (Run()) Run()->SetPreBattlePartyDamagePercent(Run()->PreBattlePartyDamagePercent() + Count(e));
      break;
    // The kinds that give nothing of their own: a script or the screen showing them does.
    default: break;
  }
  if (e._customScript.empty()) return;
  if (const ShardBattleRewards::Member* member = ShardBattleRewards::Find(e._customScript)) {
    try {
      ShardBattleRewards::Activate(*member, story);
    } catch (const std::exception& ex) {
      GameLog::Error(e._customScript + ": the shard battle's reward is not applied: " + ex.what());
    }
    return;
  }
  RewardScript script = ScriptNamed(e._customScript);
  if (!script) {
    GameLog::Error("Script not found! - " + e._customScript + ": no such story reward script is in the game");
    return;
  }
  try {
    script(story);
  } catch (const std::exception& ex) {
    GameLog::Error("Script not found! - " + e._customScript + ": " + ex.what());
  }
}

}  // namespace StoryRewards
