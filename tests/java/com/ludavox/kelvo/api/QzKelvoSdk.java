package com.ludavox.kelvo.api;

import android.app.Activity;
import android.content.Context;
import com.ludavox.kelvo.api.cloudsave.CloudSaveCallback;
import com.ludavox.kelvo.api.cloudsave.GetSlotIdsCallback;
import com.ludavox.kelvo.api.leaderboards.LeaderboardEntriesCallback;
import com.ludavox.kelvo.api.leaderboards.LeaderboardEntryCallback;
import com.ludavox.kelvo.api.leaderboards.LeaderboardInfoCallback;
import com.ludavox.kelvo.api.player.GetPlayerIdentitiesCallback;
import com.ludavox.kelvo.api.player.Player;
import com.ludavox.kelvo.api.stats.StatsCallback;
import shardlane.test.StandIn;

/**
 * A stand-in of the library's entry object: every call is recorded with its arguments and answered
 * with what the test put in place (StandIn); the call-backs are answered when the test says.
 */
public class QzKelvoSdk {
  public QzKelvoSdk() {
    StandIn.madeOne();
  }

  public void init(Context context) {
    StandIn.record("init", context);
  }

  public void registerLudavoxCallback(LudavoxPluginCallback callback) {
    StandIn.record("registerLudavoxCallback", callback);
  }

  public void showLudavoxMenu(Activity activity, int location) {
    StandIn.record("showLudavoxMenu", activity, location);
  }

  public void hideLudavoxMenu(Activity activity) {
    StandIn.record("hideLudavoxMenu", activity);
  }

  public void showLudavoxAccessButton(Activity activity) {
    StandIn.record("showLudavoxAccessButton", activity);
  }

  public void hideLudavoxAccessButton(Activity activity) {
    StandIn.record("hideLudavoxAccessButton", activity);
  }

  public void setLocale(String language, String country, String variant) {
    StandIn.record("setLocale", language, country, variant);
  }

  public CrashReporterConfig getCrashReporterConfig() {
    return (CrashReporterConfig) StandIn.record("getCrashReporterConfig");
  }

  public String getQzgSdkVersion() {
    return (String) StandIn.record("getQzgSdkVersion");
  }

  public String getKelvoSdkVersion() {
    return (String) StandIn.record("getKelvoSdkVersion");
  }

  public void onPushToken(String token) {
    StandIn.record("onPushToken", token);
  }

  public void onMessagingEvent(int type, String json) {
    StandIn.record("onMessagingEvent", type, json);
  }

  public void onDeeplinkReceived(String url, boolean processedByGame) {
    StandIn.record("onDeeplinkReceived", url, processedByGame);
  }

  public void sendCLEvent(String typeName, String json) {
    StandIn.record("sendCLEvent", typeName, json);
  }

  public void getSlotIds(GetSlotIdsCallback callback) {
    StandIn.record("getSlotIds", callback);
  }

  public void saveSlot(String slotId, String data, CloudSaveCallback callback) {
    StandIn.record("saveSlot", slotId, data, callback);
  }

  public void readSlot(String slotId, CloudSaveCallback callback) {
    StandIn.record("readSlot", slotId, callback);
  }

  public void deleteSlot(String slotId, CloudSaveCallback callback) {
    StandIn.record("deleteSlot", slotId, callback);
  }

  public void resolveConflict(String slotId, int resolution, CloudSaveCallback callback) {
    StandIn.record("resolveConflict", slotId, resolution, callback);
  }

  public Player getCurrentPlayer() {
    return (Player) StandIn.record("getCurrentPlayer");
  }

  public void getPlayerIdentities(String[] playerIds, GetPlayerIdentitiesCallback callback) {
    StandIn.record("getPlayerIdentities", playerIds, callback);
  }

  public void getTopEntries(String name, int maxEntries, LeaderboardEntriesCallback callback) {
    StandIn.record("getTopEntries", name, maxEntries, callback);
  }

  public void getMoreEntries(
      String name, String cursor, int maxEntries, int direction, LeaderboardEntriesCallback callback) {
    StandIn.record("getMoreEntries", name, cursor, maxEntries, direction, callback);
  }

  public void getEntriesAroundCurrentPlayer(String name, int maxEntries, LeaderboardEntriesCallback callback) {
    StandIn.record("getEntriesAroundCurrentPlayer", name, maxEntries, callback);
  }

  public void getCurrentPlayerEntry(String name, LeaderboardEntryCallback callback) {
    StandIn.record("getCurrentPlayerEntry", name, callback);
  }

  public void getLeaderboardInfo(String name, LeaderboardInfoCallback callback) {
    StandIn.record("getLeaderboardInfo", name, callback);
  }

  public void submitStat(String name, long value) {
    StandIn.record("submitStat", name, value);
  }

  public void submitStatNow(String name, long value, StatsCallback callback) {
    StandIn.record("submitStatNow", name, value, callback);
  }

  public void getAggregatedStat(String name, StatsCallback callback) {
    StandIn.record("getAggregatedStat", name, callback);
  }
}
