/*
 * Builds the stores' paths in steps, each going through the one before: the account id is checked
 * and joined to the data folder, then come the profiles folder, the slot and the database file. A
 * step that fails gives an empty result and leaves its reason in the caller's error string, which
 * the later steps pass on untouched. Nothing is cached, so the data folder is asked for on each
 * call. The remaining functions work on finished paths, to name them in messages or to set a file
 * aside.
 */
#include "persistence/store_paths.h"

#include <ctime>
#include <system_error>

#include "engine/core/application.h"
#include "foundation/settings/settings.h"

namespace store_paths {

namespace {

// Returns false so that a bool function can report and leave in one statement; with a null error
// the reason is dropped.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

std::string SlotName(ProfileSlotID slot) {
  switch (slot) {
    case ProfileSlotID::None: return "None";
    case ProfileSlotID::One: return "One";
    case ProfileSlotID::Two: return "Two";
    case ProfileSlotID::Three: return "Three";
    case ProfileSlotID::Four: return "Four";
    case ProfileSlotID::Five: return "Five";
  }
  // Reached by a number cast to the enum from outside 0 to 5, such as 7, which therefore shares
  // the None folder.
  return "None";
}

fs::path DataFolder() { return fs::path(engine::Application::persistentDataPath()); }

bool InsideDataFolder(const fs::path& p, std::string* error) {
  std::error_code ec;
  fs::path root = fs::weakly_canonical(DataFolder(), ec);
  if (ec || root.empty()) return Fail(error, "the data folder cannot be resolved");
  // The weak form resolves the part that exists and normalizes the rest, so a path can be checked
  // before it is made.
  fs::path target = fs::weakly_canonical(p, ec);
  if (ec) return Fail(error, "the path cannot be resolved");
  auto r = root.begin(), t = target.begin();
  // Compared part by part, not as text: with the root /data/app, the path /data/app2/x fails at
  // app2, though its text begins with the root's.
  for (; r != root.end(); ++r, ++t)
    if (t == target.end() || *r != *t) return Fail(error, "the path lies outside the data folder");
  if (t == target.end()) return Fail(error, "the path is the data folder itself");
  return true;
}

std::optional<fs::path> AccountFolder(const std::string& accountId, std::string* error) {
  std::string why;
  // The check must precede the join, since joining an absolute path would replace the data folder
  // instead of extending it.
  if (!Settings::IsValidProfileID(accountId, &why)) {
    Fail(error, "the account id is not a safe folder name (" + why + ")");
    return std::nullopt;
  }
  fs::path p = DataFolder() / accountId;
  if (!InsideDataFolder(p, error)) return std::nullopt;
  return p;
}

std::optional<fs::path> ProfilesFolder(const std::string& accountId, std::string* error) {
  auto account = AccountFolder(accountId, error);
  if (!account) return std::nullopt;
  return *account / PROFILES_FOLDER;
}

std::optional<fs::path> SlotFolder(const std::string& accountId, ProfileSlotID slot, std::string* error) {
  auto profiles = ProfilesFolder(accountId, error);
  if (!profiles) return std::nullopt;
  fs::path p = *profiles / SlotName(slot);
  // Checked again at this depth because the profiles or slot folder may itself be a link that
  // leads elsewhere.
  if (!InsideDataFolder(p, error)) return std::nullopt;
  return p;
}

std::optional<fs::path> SlotDatabase(const std::string& accountId, ProfileSlotID slot, std::string* error) {
  auto folder = SlotFolder(accountId, slot, error);
  if (!folder) return std::nullopt;
  return *folder / SLOT_DB;
}

std::optional<fs::path> ProfilesDatabase(const std::string& accountId, std::string* error) {
  auto account = AccountFolder(accountId, error);
  if (!account) return std::nullopt;
  return *account / PROFILES_DB;
}

bool MakeSlotFolders(const std::string& accountId, std::string* error) {
  auto profiles = ProfilesFolder(accountId, error);
  if (!profiles) return false;
  std::error_code ec;
  for (int i = 0; i <= 5; ++i) {
    // Missing parents are made too and an existing folder is no error, so calling this again does
    // no harm; a failure leaves the folders made before it.
    fs::create_directories(*profiles / SlotName(static_cast<ProfileSlotID>(i)), ec);
    if (ec)
      return Fail(
          error, "the folder profiles/" + SlotName(static_cast<ProfileSlotID>(i)) + " cannot be made: " + ec.message());
  }
  return true;
}

std::string Describe(const fs::path& p) {
  std::error_code ec;
  fs::path rel = fs::relative(p, DataFolder(), ec);
  if (ec || rel.empty()) return p.filename().string();
  // The first part is the account's folder; the rest says which file without naming the account.
  auto it = rel.begin();
  fs::path rest;
  // For acct/profiles/One/dataDB.db the first part is dropped, giving profiles/One/dataDB.db; a
  // lone dataDB.db directly in the data folder has one part and stays whole.
  const bool underAccount = std::distance(rel.begin(), rel.end()) > 1 && *it != SLOT_DB && *it != PROFILES_FOLDER;
  if (underAccount) ++it;
  for (; it != rel.end(); ++it) rest /= *it;
  return rest.generic_string();
}

std::optional<fs::path> KeepAside(const fs::path& file, bool copy, std::string* error) {
  if (!InsideDataFolder(file, error)) return std::nullopt;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::error_code ec;
  // The stamp counts whole seconds, so two files kept in the same second would collide: the first
  // try has no counter, the next ones end in -1 up to -999. Only a taken name leads to another
  // try; a failed copy or move ends the call.
  for (int n = 0; n < 1000; ++n) {
    fs::path target = file;
    // Appending with += extends the file name itself, where a join would make a folder level; the
    // target thus stays in the file's own folder.
    target += std::string(".unreadable-") + stamp + (n ? "-" + std::to_string(n) : std::string());
    if (fs::exists(target, ec)) continue;
    if (copy) fs::copy_file(file, target, ec);
    else fs::rename(file, target, ec);
    if (ec) {
      Fail(error, std::string(copy ? "copying" : "moving") + " it aside failed: " + ec.message());
      return std::nullopt;
    }
    // A copy takes the file's log with it: the commits not yet copied into the file are there.
    if (copy) {
      fs::path log = file, logTarget = target;
      log += "-wal";
      logTarget += "-wal";
      if (fs::exists(log, ec) && fs::file_size(log, ec) > 0) fs::copy_file(log, logTarget, ec);
    }
    // The journal that belongs to a moved file goes with it, so it is never applied to the new one.
    if (!copy) {
      for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        if (fs::exists(side, ec)) {
          fs::path sideTarget = target;
          sideTarget += suffix;
          fs::rename(side, sideTarget, ec);
        }
      }
    }
    return target;
  }
  Fail(error, "no free name to keep it under");
  return std::nullopt;
}

}  // namespace store_paths
