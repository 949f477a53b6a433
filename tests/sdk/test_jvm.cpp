#include "sdk/test_jvm.h"

#if SHARDLANE_JNI
#include <stdexcept>
#include <string>

// The VM keeps what it allocates until the process ends, and never frees it: the leak check at the
// end of a test process would report all of it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace test_support {

JavaVM* TestJavaVm() {
  static JavaVM* vm = [] {
    std::string classPath = std::string("-Djava.class.path=") + SHARDLANE_TEST_CLASS_PATH;
    // A small heap and the simple collector and compiler: the tests make a few hundred objects.
    // -Xrs leaves the process's signals (a test run's interrupt, a time-out) to the process.
    JavaVMOption options[] = {{classPath.data(), nullptr},
                              {const_cast<char*>("-Xmx64m"), nullptr},
                              {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
                              {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
                              {const_cast<char*>("-XX:-UsePerfData"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{JNI_VERSION_10, static_cast<jint>(std::size(options)), options, JNI_FALSE};
    JavaVM* made = nullptr;
    JNIEnv* env = nullptr;
    const jint rc = JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) throw std::runtime_error("the test Java VM does not start (error " + std::to_string(rc) + ")");
    return made;
  }();
  return vm;
}

}  // namespace test_support
#endif
