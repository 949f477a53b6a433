/*
 * Backs the channel templates with their shared non-template parts: record names, timestamps, log
 * output, handler serials and one reset hook that empties the registered channels.
 */
#include "foundation/events/base_event.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "foundation/log/game_log.h"

namespace {
std::string Demangle(const char* mangled) {
  int status = 0;
  // The demangled name is malloc'd, so it is copied into out before the free; on failure the
  // mangled name stands in.
  char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = (status == 0 && name) ? name : mangled;
  std::free(name);
  return out;
}
}  // namespace

std::string EventRecordTypeName(const std::type_info& type) { return Demangle(type.name()); }
std::string EventRecordTypeName(std::type_index type) { return Demangle(type.name()); }

float EventRecordClock() {
  if (!engine::Application::Instance()) return 0.0f;
  return engine::Time::realtimeSinceStartup();
}

std::string EventRecord::ToString() const { return engine::Format("{0} Event: {1}", Timestamp, TypeName()); }

void LogEventRecord(const EventRecord& record) { GameLog::Write(record.ToString(), Log::EntryType::Normal); }

void RegisterEventChannelReset(void (*reset)()) {
  static std::vector<void (*)()> resets;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    engine::Application::AddResetHook([] {
      // The hook reads the static list when it runs, so channels registered after it are reset
      // too.
      for (auto fn : resets) fn();
    });
  }
  resets.push_back(reset);
}

EventHandlerKey EventHandlerKey::Fresh() {
  // Starts at 1, since default and method keys keep serial 0 and must not equal a fresh one.
  static std::atomic<uint64_t> next{1};
  EventHandlerKey k;
  k.serial_ = next.fetch_add(1);
  return k;
}

std::string EventSubcribersCleared::TypeNameOfCleared() const { return EventRecordTypeName(Type); }
