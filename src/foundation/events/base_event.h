#pragma once
// The event bus. Every record class T derives from BaseEvent<T>, so the class itself is the
// channel: Trigger(sender, record) calls every handler subscribed to T, synchronously and in
// subscription order.
//
// A raise works on the handler list as it stood when the raise began: a handler subscribed
// during a raise is first called on the next one, and a handler unsubscribed during a raise is
// still called if it had not been reached. The lists are copy-on-write, so a raise costs no
// copy of the list and handlers may subscribe, unsubscribe and raise freely. Only a change made
// while a raise holds the list copies it; any other change is made in place, so building a list
// of n handlers costs O(n), not O(n^2).
//
// Everything here runs on the main thread; the lists take no lock.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

// The class name of a record type as the log prints it ("EventCardPlayed").
std::string EventRecordTypeName(const std::type_info& type);
std::string EventRecordTypeName(std::type_index type);

// Seconds of real time since the application started (unscaled, not stopped by pause).
float EventRecordClock();

// What every record carries: the console flag, its construction time and its text form.
class EventRecord {
 public:
  EventRecord() : Timestamp(EventRecordClock()) {}
  EventRecord(const EventRecord&) = default;
  EventRecord& operator=(const EventRecord&) = default;
  virtual ~EventRecord() = default;

  // "{0} Event: {1}": the timestamp and the record's class name.
  virtual std::string ToString() const;
  virtual std::string TypeName() const = 0;

  // When set, raising the record also writes its text form to the game log.
  bool ShowInConsole = false;
  float Timestamp = 0.0f;
};

// Channels empty themselves (without notices) when the application resets, so a new
// application run never calls a handler left behind by the previous one.
void RegisterEventChannelReset(void (*reset)());

// Writes a flagged record's text form to the game log as a normal entry.
void LogEventRecord(const EventRecord& record);

// The identity of a handler: its target object and its method. Two handlers are equal when
// both match; a handler made from a plain callable has an identity of its own, shared by its
// copies.
class EventHandlerKey {
 public:
  EventHandlerKey() = default;
  static EventHandlerKey Fresh();
  template <class M>
  static EventHandlerKey OfMethod(const void* target, M method) {
    static_assert(sizeof(M) <= kMaxBytes, "method pointer too large for a handler key");
    EventHandlerKey k;
    k.target_ = target;
    k.type_ = &typeid(M);
    std::memcpy(k.bytes_.data(), &method, sizeof(M));
    return k;
  }
  bool operator==(const EventHandlerKey& o) const {
    return target_ == o.target_ && serial_ == o.serial_ &&
           (type_ == o.type_ || (type_ && o.type_ && *type_ == *o.type_)) && bytes_ == o.bytes_;
  }

 private:
  static constexpr size_t kMaxBytes = 32;
  const void* target_ = nullptr;
  const std::type_info* type_ = nullptr;
  uint64_t serial_ = 0;
  std::array<unsigned char, kMaxBytes> bytes_{};
};

template <class T>
class EventHandler {
 public:
  using Fn = std::function<void(void* sender, T& record)>;

  EventHandler() = default;
  // A plain callable; keep the handler to unsubscribe it.
  explicit EventHandler(Fn fn) : key_(EventHandlerKey::Fresh()), fn_(std::move(fn)) {}
  EventHandler(EventHandlerKey key, Fn fn) : key_(key), fn_(std::move(fn)) {}

  // A method bound to its object; equal to every other binding of the same object and method.
  template <class C>
  static EventHandler Bind(C* target, void (C::*method)(void*, T&)) {
    return EventHandler(EventHandlerKey::OfMethod(target, method),
                        [target, method](void* s, T& r) { (target->*method)(s, r); });
  }
  // A free function; equal to itself.
  static EventHandler Function(void (*fn)(void*, T&)) {
    return EventHandler(EventHandlerKey::OfMethod(nullptr, fn), fn);
  }

  void operator()(void* sender, T& record) const { fn_(sender, record); }
  bool operator==(const EventHandler& o) const { return key_ == o.key_; }
  explicit operator bool() const { return static_cast<bool>(fn_); }

 private:
  EventHandlerKey key_;
  Fn fn_;
};

class EventSubcribersCleared;

template <class T>
class BaseEvent : public EventRecord {
 public:
  using Handler = EventHandler<T>;

  // Appends the handler to the end of T's list (the same handler may stand there twice).
  static void Subcribe(const Handler& handler) {
    static const bool resetRegistered = (RegisterEventChannelReset(&ResetChannel), true);
    (void)resetRegistered;
    Writable().push_back(handler);
  }
  template <class C>
  static void Subcribe(C* target, void (C::*method)(void*, T&)) {
    Subcribe(Handler::Bind(target, method));
  }

  // Removes the last-added occurrence of an equal handler; nothing when none is present.
  static void Unsubcribe(const Handler& handler) {
    const std::vector<Handler>& list = *List();
    for (size_t i = list.size(); i-- > 0;) {
      if (list[i] == handler) {
        std::vector<Handler>& next = Writable();
        next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  template <class C>
  static void Unsubcribe(C* target, void (C::*method)(void*, T&)) {
    Unsubcribe(Handler::Bind(target, method));
  }

  // Raises the record. A handler that throws stops the raise: the handlers after it are not
  // called, the console-flag logging is skipped and the failure goes to the raiser.
  static void Trigger(void* sender, T* data) {
    if (!data) throw std::invalid_argument("data CAN NOT be null!");
    std::shared_ptr<const std::vector<Handler>> snapshot = List();
    for (const Handler& h : *snapshot) h(sender, *data);
    if (data->ShowInConsole) LogEventRecord(*data);
  }
  static void Trigger(void* sender, T& data) { Trigger(sender, &data); }
  static void Trigger(void* sender, T&& data) { Trigger(sender, &data); }

  // Empties T's list and raises EventSubcribersCleared with the number removed.
  static void ClearSubcribers();

  static int SubcriberCount() { return static_cast<int>(List()->size()); }

  std::string TypeName() const override { return EventRecordTypeName(typeid(T)); }

 private:
  static void ResetChannel() { List() = std::make_shared<std::vector<Handler>>(); }
  static std::shared_ptr<std::vector<Handler>>& List() {
    static std::shared_ptr<std::vector<Handler>> list = std::make_shared<std::vector<Handler>>();
    return list;
  }
  // The list to change: the current one while no raise holds it (only this channel owns it
  // then), else a copy that becomes the current list, leaving the raises theirs.
  static std::vector<Handler>& Writable() {
    std::shared_ptr<std::vector<Handler>>& list = List();
    if (list.use_count() > 1) list = std::make_shared<std::vector<Handler>>(*list);
    return *list;
  }
};

// Raised by every ClearSubcribers, with no sender.
class EventSubcribersCleared : public BaseEvent<EventSubcribersCleared> {
 public:
  EventSubcribersCleared(std::type_index type, int count) : Type(type), Count(count) {}
  std::type_index Type;
  int Count;
  std::string TypeNameOfCleared() const;
};

// Raised once at the end of the title-scene sweep, with no sender.
class EventAllSubcribersCleared : public BaseEvent<EventAllSubcribersCleared> {};

template <class T>
void BaseEvent<T>::ClearSubcribers() {
  int count = SubcriberCount();
  List() = std::make_shared<std::vector<Handler>>();
  EventSubcribersCleared notice(std::type_index(typeid(T)), count);
  BaseEvent<EventSubcribersCleared>::Trigger(nullptr, &notice);
}
