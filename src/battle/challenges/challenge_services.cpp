/*
 * Keeps one shared set of answers, made at the first Get; Reset overwrites it in place, so
 * references to it stay valid.
 */
#include "battle/challenges/challenge_services.h"

ChallengeServices& ChallengeServices::Get() {
  static ChallengeServices services;
  return services;
}

void ChallengeServices::Reset() { Get() = ChallengeServices{}; }
