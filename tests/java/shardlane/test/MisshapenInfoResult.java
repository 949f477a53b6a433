package shardlane.test;

import com.ludavox.kelvo.api.leaderboards.LeaderboardInfoResult;

/** A leaderboard answer whose status, hiding the int one, is a String. */
public class MisshapenInfoResult extends LeaderboardInfoResult {
  public String status;
}
