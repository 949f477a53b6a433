#pragma once
// One handler of an object kept on one event channel: Keep subscribes it once, Drop takes it off
// again, and so does the holder's destruction, so an object that ends or goes never hears the
// channel after.
//
//   EventSubscription<EventDamage> _onDamage;
//   _onDamage.Keep(this, &StatusEffect_Thorns::OnDamage);   // in Launch
//   _onDamage.Drop();                                        // in End

#include <memory>
#include <vector>

#include "foundation/events/base_event.h"

template <class T>
class EventSubscription {
 public:
  EventSubscription() = default;
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  ~EventSubscription() { Drop(); }

  template <class C>
  void Keep(C* target, void (C::*method)(void*, T&)) {
    if (_on) return;
    _handler = BaseEvent<T>::Handler::Bind(target, method);
    BaseEvent<T>::Subcribe(_handler);
    _on = true;
  }
  void Drop() {
    if (!_on) return;
    BaseEvent<T>::Unsubcribe(_handler);
    _on = false;
  }

 private:
  typename BaseEvent<T>::Handler _handler;
  bool _on = false;
};

// Handlers of one object on any number of channels, kept until Clear or until the holder goes: for
// an object that listens where it begins and lets every channel go where it ends.
//
//   EventSubscriptions _listening;
//   _listening.Keep(this, &StatusEffect_Affliction::OnAbilityEnded);   // in OnBegin
//   _listening.Clear();                                               // in End
class EventSubscriptions {
 public:
  EventSubscriptions() = default;
  EventSubscriptions(const EventSubscriptions&) = delete;
  EventSubscriptions& operator=(const EventSubscriptions&) = delete;
  ~EventSubscriptions() { Clear(); }

  template <class E, class C>
  void Keep(C* target, void (C::*method)(void*, E&)) {
    auto token = std::make_shared<EventSubscription<E>>();
    token->Keep(target, method);
    _tokens.push_back(std::move(token));
  }
  // Takes every handler off, first to last, as they were kept.
  void Clear() {
    for (auto& token : _tokens) token.reset();
    _tokens.clear();
  }

 private:
  // Each an EventSubscription<E> of its own record type.
  std::vector<std::shared_ptr<void>> _tokens;
};
