#pragma once
// The one way to listen to an event channel: a token holds one handler on it and takes it off again
// at Drop or when the token goes, so a listener that ends or goes never hears the channel after.
// Each form in one line:
//
//   _onDamage.Keep(this, &StatusEffect_Thorns::OnDamage);          // a method of the holder
//   _onAnyCost.Keep(&OneCardManager::OnAnyCardAPCostChanged);      // a free function or a lambda
//   _wait.KeepOnce(when, then);          // then runs once, at the first raise that when accepts
//   EventSubscription<EventMatchStarted>::Once(then);  // once, at the next raise; nobody holds it
//   _listening.Keep(this, &StatusEffect_Affliction::OnAbilityEnded);  // EventSubscriptions: many
//   _onDamage.Drop();   _listening.Clear();                        // off before the token goes
//
// A clear of a channel and an application reset empty it: a token kept then has nothing left on it,
// and its Drop changes nothing (the handlers of the function and one-shot forms have keys of their
// own, so a Drop never takes off a handler another token put on). A token may be kept in a static:
// making one makes its channel first, so the channel outlives it to process exit.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/events/base_event.h"

template <class T>
class EventSubscription {
 public:
  using Fn = typename BaseEvent<T>::Handler::Fn;
  using When = std::function<bool(T& record)>;

  EventSubscription() { (void)BaseEvent<T>::SubcriberCount(); }
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  ~EventSubscription() { Drop(); }

  // Nothing when the token already holds a handler.
  template <class C>
  void Keep(C* target, void (C::*method)(void*, T&)) {
    if (Kept()) return;
    Put(BaseEvent<T>::Handler::Bind(target, method), nullptr);
  }
  void Keep(Fn fn) {
    if (Kept()) return;
    Put(typename BaseEvent<T>::Handler(std::move(fn)), nullptr);
  }
  // Runs then at the first raise whose record when accepts, having taken itself off first, so the
  // handler may raise the channel again, drop or destroy the token. Dropped before that, it is not
  // called even by a raise already under way.
  void KeepOnce(When when, Fn then) {
    if (Kept()) return;
    auto armed = std::make_shared<bool>(true);
    typename BaseEvent<T>::Handler handler = OneShot(armed, std::move(when), std::move(then));
    Put(std::move(handler), std::move(armed));
  }
  // A one-shot nobody holds, for the next raise: the channel alone keeps it until then, so a clear
  // or a reset of the channel before that takes it away with the rest.
  static void Once(Fn then) { BaseEvent<T>::Subcribe(OneShot(std::make_shared<bool>(true), {}, std::move(then))); }

  void Drop() {
    if (!_on) return;
    _on = false;
    std::shared_ptr<bool> armed = std::move(_armed);
    if (armed && !*armed) return;  // a one-shot that ran has taken itself off
    if (armed) *armed = false;
    BaseEvent<T>::Unsubcribe(_handler);
  }
  // Whether the token holds a handler: false once dropped, or once its one-shot ran.
  bool Kept() const { return _on && (!_armed || *_armed); }

 private:
  // A one-shot that ran has left the channel already, so a token may take another handler then.
  void Put(typename BaseEvent<T>::Handler handler, std::shared_ptr<bool> armed) {
    _handler = std::move(handler);
    _armed = std::move(armed);
    BaseEvent<T>::Subcribe(_handler);
    _on = true;
  }
  static typename BaseEvent<T>::Handler OneShot(std::shared_ptr<bool> armed, When when, Fn then) {
    const EventHandlerKey key = EventHandlerKey::Fresh();
    return typename BaseEvent<T>::Handler(
        key, [key, armed = std::move(armed), when = std::move(when), then = std::move(then)](void* sender, T& record) {
          if (!*armed || (when && !when(record))) return;
          *armed = false;
          BaseEvent<T>::Unsubcribe(typename BaseEvent<T>::Handler(key, {}));
          then(sender, record);
        });
  }

  typename BaseEvent<T>::Handler _handler;
  // A one-shot's: set while it waits, shared with its handler.
  std::shared_ptr<bool> _armed;
  bool _on = false;
};

// Handlers on any number of channels, kept until Clear or until the holder goes: for an object
// that listens where it begins and lets every channel go where it ends.
class EventSubscriptions {
 public:
  EventSubscriptions() = default;
  EventSubscriptions(const EventSubscriptions&) = delete;
  EventSubscriptions& operator=(const EventSubscriptions&) = delete;
  ~EventSubscriptions() { Clear(); }

  template <class E, class C>
  void Keep(C* target, void (C::*method)(void*, E&)) {
    Add<E>()->Keep(target, method);
  }
  // A free function or a lambda on E's channel: Keep<EventDamage>(fn).
  template <class E>
  void Keep(typename EventSubscription<E>::Fn fn) {
    Add<E>()->Keep(std::move(fn));
  }
  // Takes every handler off, first to last, as they were kept.
  void Clear() {
    for (auto& token : _tokens) token.reset();
    _tokens.clear();
  }

 private:
  template <class E>
  EventSubscription<E>* Add() {
    auto token = std::make_shared<EventSubscription<E>>();
    EventSubscription<E>* kept = token.get();
    _tokens.push_back(std::move(token));
    return kept;
  }
  // Each an EventSubscription<E> of its own record type.
  std::vector<std::shared_ptr<void>> _tokens;
};
