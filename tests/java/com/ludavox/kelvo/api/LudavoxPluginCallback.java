package com.ludavox.kelvo.api;

public interface LudavoxPluginCallback {
  void onQzEvent(String eventMessage);
}
