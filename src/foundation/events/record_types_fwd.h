#pragma once
// The objects records carry. Records are plain data raised synchronously: they hold raw
// pointers to live objects owned elsewhere and never own them.

namespace engine {
class GameObject;
}

// battle and board objects
class ICharacter;
class HeroVisual;
class HeroStatus;
class Minion;
class Player;
class BoardSlot;
class CardLogic;
class CastDelay;
class OneCardManager;
class DragOnTarget;
class AbilityEffects;
class BaseStatusEffect;
class SpellEffectBase;
class Squad;

// campaign and screens
class UIGauntletProvince;
class UIGauntletNode;
class BasePopup;
class GauntletItem;
class GauntletStage;
class QuestAsset;
// The history rows are declared at namespace level so records can name them; the histories
// expose them under their own names (BattleHistory's BattleEntry, RunHistory's RunEntry).
class BattleEntry;
class RunEntry;

// authored assets
class CardAsset;
class CardSkinAsset;
class HeroAsset;
class HeroSkinAsset;
class HeroPathAsset;
class ArtifactAsset;
class BattleChallengeAsset;
