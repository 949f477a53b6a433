#pragma once
// Artifacts on the owner's card plays (shields, power, haste, shocks, hex, the turn's first arrow
// back on top of the deck, health paid for cards of some schools) and on its hand (the whole hand
// kept over the turn end, heals for a full hand or a manual discard, cheaper enchant and echo
// cards, more cards drawn each turn).
//
// The deck's fury rule reads the elemental maul: the fury an Elemental or Nature card gives is its
// cost times FuryMultiplier (less the overload AP it used).

#include "artifacts/listening_artifact_script.h"

class ArtifactScriptRegistry;
class EventCardPlayed;
class HeroStatus;

class Artifact_ElementalMaul : public ListeningArtifactScript {
 public:
  Artifact_ElementalMaul(HeroVisual* owner, ArtifactAsset* artifact);
  int FuryMultiplier() const { return _furyMultiplier; }  // entry 1
  static Artifact_ElementalMaul* Of(const HeroStatus* sheet);

 private:
  void OnCardPlayed(void* sender, EventCardPlayed& e);
  int _furyMultiplier = 0;
  int _healthLoss = 0;
};

void RegisterArtifactOwnerCardScripts(ArtifactScriptRegistry& registry);
