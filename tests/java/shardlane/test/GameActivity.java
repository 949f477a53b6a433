package shardlane.test;

import android.app.Activity;
import shardlane.engine.NativeBridge;

/** The game's activity as the tests make it: it hands itself to native code as it starts. */
public class GameActivity extends Activity {
  public GameActivity() {
    NativeBridge.setCurrentActivity(this);
  }
}
