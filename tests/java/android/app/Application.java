package android.app;

import android.content.Context;

/** A stand-in of the platform's application object: its own application context. */
public class Application extends Context {
  @Override
  public Context getApplicationContext() {
    return this;
  }
}
