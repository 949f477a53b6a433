#pragma once
// The framework every card effect stands on. This header declares nothing; it is the folder's
// index.
//
//   ability_effects.h  the base of every card effect, and the table that makes effect objects
//                      from the class names authored on cards
//   status_on.h        the first live status of a class on a character, looked up at each call
