#pragma once
// Artifacts that answer the cards their owner drags, plays and draws: something for each card (or
// for cards of a school, for ultimates, for ranged cards), a first ranged or melee card of the
// turn made critical, cards made cheaper as they enter the hand.

#include "artifacts/listening_artifact_script.h"
#include "battle/hero_effects.h"

class ArtifactScriptRegistry;
class CardLogic;
class EventCardEndDrag;
class EventCardPlayStart;
class EventCardStartDrag;
class EventTurnStarted;

// Marks the owner's first card of each turn that the rule accepts (ranged for the bow, melee for
// the broad sword) so that its hits, and the preview while it is dragged, are critical. A drag
// marks the card at once; a drop on no valid target takes the mark off again; the card that
// starts playing spends the artifact until the owner's next turn start.
class FirstCardCritical : public ListeningArtifactScript {
 public:
  enum class Kind { Ranged, Melee };
  FirstCardCritical(HeroVisual* owner, ArtifactAsset* artifact, Kind kind, HeroEffects flag);
  bool UsedThisTurn = false;

 private:
  bool Accepts(const CardLogic* card) const;
  void Mark(CardLogic* card, bool on) const;
  void OnStartDrag(void*, EventCardStartDrag& e);
  void OnEndDrag(void*, EventCardEndDrag& e);
  void OnPlayStart(void*, EventCardPlayStart& e);
  void OnTurnStarted(void*, EventTurnStarted& e);
  Kind _kind;
  HeroEffects _flag;
};

class Artifact_VaviruianBow : public FirstCardCritical {
 public:
  Artifact_VaviruianBow(HeroVisual* owner, ArtifactAsset* artifact);
};

class Artifact_BroadSword : public FirstCardCritical {
 public:
  Artifact_BroadSword(HeroVisual* owner, ArtifactAsset* artifact);
};

void RegisterArtifactCardScripts(ArtifactScriptRegistry& registry);
