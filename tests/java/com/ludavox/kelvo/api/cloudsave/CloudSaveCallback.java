package com.ludavox.kelvo.api.cloudsave;

/** Each payload is a Base64 text, given as a string or as an object whose text it is. */
public interface CloudSaveCallback {
  void onResult(int status, String data, String remoteData);

  void onResult(int status, String data, Object remoteData);

  void onResult(int status, Object data, String remoteData);

  void onResult(int status, Object data, Object remoteData);
}
