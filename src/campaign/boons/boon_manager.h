#pragma once
// The boons of the run: which records of the "Boons" collection this squad may be offered, which
// are active, and the picking of one. One manager lives on the run manager's object for as long
// as the run scene; it is the shared instance while it lives.
//
// The offer: a record is pickable when the squad's heroes, counting each hero's primary and
// secondary school, have its school at least as many times as its tier; the pick list shows the
// pickable records of a tier up to the current act's number plus 1. Picking makes the boon of the
// class its record names (a closed table), shows it as a battle modifier and keeps it to the end
// of the run. Records are told apart by id, as a save hands back copies of them.
//
// A run loaded from a save picks its saved boons again, in their saved order, from the save of
// the mode being loaded (the Arena's own save for an Arena run).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "campaign/boons/boons.h"
#include "engine/core/kept_ref.h"
#include "engine/core/object.h"

class ArtifactAsset;

class BoonManager : public engine::Component {
 public:
  static inline engine::KeptRef<BoonManager> Instance;

  // Activates the boon of the record (nothing more than leaving the pick list when it is active
  // already). A class that does not exist or fails is logged; the run goes on without it.
  void Pick(const std::shared_ptr<ArtifactAsset>& record);
  // The pickable records of a tier up to the current act's number plus 1, in list order.
  std::vector<std::shared_ptr<ArtifactAsset>> GetPickList() const;
  // The active boons, in the order they were picked.
  std::vector<BaseBoon*> GetActiveList() const;
  // The ids of the active boons' records, in the same order, for the save.
  std::vector<std::string> ActiveBoonIDs() const;
  // The first active boon of the class, or null.
  template <class T>
  T* Get() const {
    for (const auto& [record, boon] : _activatedBoons)
      if (auto* t = dynamic_cast<T*>(boon.get())) return t;
    return nullptr;
  }

  // Turns the boon-pick popup on (a screen of the run's reward screens, made under the manager
  // the first time); nothing but a warning without them.
  void ShowPicker();

  // The shared manager's wealth bonus for a gold gain; 0 without a manager or a wealth boon.
  static int WealthBonusGold(int gained);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Restore();

  std::vector<std::shared_ptr<ArtifactAsset>> _allBoons;
  std::vector<std::shared_ptr<ArtifactAsset>> _pickableBoons;
  std::vector<std::pair<std::shared_ptr<ArtifactAsset>, std::unique_ptr<BaseBoon>>> _activatedBoons;
};
