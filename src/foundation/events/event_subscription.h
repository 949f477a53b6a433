#pragma once
// One handler of an object kept on one event channel: Keep subscribes it once, Drop takes it off
// again, and so does the holder's destruction, so an object that ends or goes never hears the
// channel after.
//
//   EventSubscription<EventDamage> _onDamage;
//   _onDamage.Keep(this, &StatusEffect_Thorns::OnDamage);   // in Launch
//   _onDamage.Drop();                                        // in End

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
