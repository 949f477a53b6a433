#pragma once
// The desktop Java VM the JNI bridge's tests run in, in builds that carry the bridge.

#if SHARDLANE_JNI
#include <jni.h>

namespace test_support {

// The process's one VM (a process cannot start a second): started on first use with the bridge's
// Java half and the publisher library's stand-in on its class path, small and quiet, and kept
// until the process ends.
JavaVM* TestJavaVm();

}  // namespace test_support
#endif
