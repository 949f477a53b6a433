package com.ludavox.kelvo.api.leaderboards;

public interface LeaderboardEntriesCallback {
  void onResult(LeaderboardEntriesResult result);
}
