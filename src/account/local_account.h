#pragma once
// The account the profiles and saves hang from. This build has no publisher library, so the
// desktop stands in for it with one local account: its id is kept in the preferences (made once,
// a name that passes the account-id rule) and signing in binds the stores to it, moves the data
// of builds without profiles into its slot One, and loads its remembered profile slot.

#include <string>

class Profile;

class LocalAccount {
 public:
  LocalAccount() = delete;

  static constexpr const char* ACCOUNT_ID_KEY = "LocalAccount.ProfileID";
  static constexpr const char* DEFAULT_ACCOUNT_ID = "local";

  // Binds the game to the local account and loads its profile; null (reported) when the
  // profiles file cannot be opened. The game goes on either way.
  static Profile* SignIn();
  // The local account's id: the stored one when it passes the account-id rule, else the default.
  static std::string AccountID();
};
