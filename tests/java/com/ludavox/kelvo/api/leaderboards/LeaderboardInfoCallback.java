package com.ludavox.kelvo.api.leaderboards;

public interface LeaderboardInfoCallback {
  void onResult(LeaderboardInfoResult result);
}
