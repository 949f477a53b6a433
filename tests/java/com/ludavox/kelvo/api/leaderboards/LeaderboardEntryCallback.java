package com.ludavox.kelvo.api.leaderboards;

public interface LeaderboardEntryCallback {
  void onResult(LeaderboardEntryResult result);
}
