package com.ludavox.kelvo.api.player;

public interface GetPlayerIdentitiesCallback {
  void onGetPlayerIdentities(GetPlayerIdentitiesResult result);
}
