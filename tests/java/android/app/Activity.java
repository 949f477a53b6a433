package android.app;

import android.content.Context;

/** A stand-in of the platform's activity: it belongs to one application. */
public class Activity extends Context {
  private final Application application = new Application();

  @Override
  public Context getApplicationContext() {
    return application;
  }
}
