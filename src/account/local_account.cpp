#include "account/local_account.h"

#include "engine/core/preferences.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"

std::string LocalAccount::AccountID() {
  std::string id = engine::Preferences::GetString(ACCOUNT_ID_KEY, "");
  if (!id.empty() && Settings::IsValidProfileID(id)) return id;
  // A stored id that breaks the rule would name a folder outside the account's; the default
  // takes its place and is stored, so the account keeps one folder from now on.
  if (!id.empty()) GameLog::Error("Local account: the stored account id is not a safe folder name; the default is used");
  engine::Preferences::SetString(ACCOUNT_ID_KEY, DEFAULT_ACCOUNT_ID);
  engine::Preferences::Save();
  return DEFAULT_ACCOUNT_ID;
}

Profile* LocalAccount::SignIn() {
  if (!Settings::SetLudavox_ProfileID(AccountID())) return nullptr;
  // Another account's stores were bound to the previous id.
  ProfilesManager::DropSlotStores();
  MigrateToProfiles::Run();
  Profile* profile = ProfilesManager::LoadProfile(ProfilesManager::CurrentProfileID());
  if (!profile) GameLog::Error("Local account: the profile cannot be loaded; the game goes on without one");
  return profile;
}
