#pragma once
// The Java bridge over a running Java VM, through JNI. Built where the build asks for it (Android,
// and the desktop test build, which runs it in a desktop JVM); the desktop game goes without.
//
// Its Java half, the class shardlane.engine.NativeBridge, ships beside the native library (on the
// class path of a desktop VM, in the application's package on Android). Every class name is looked
// up through that class's loader, so a native thread finds the application's classes as well as
// Java's own.
//
// Methods and constructors are chosen by name and by the Java types of the arguments: boolean,
// int and long go to parameters of exactly that primitive type, or boxed to a reference parameter
// that takes the box; a String, a String[] or an object to a parameter its class fits; null to any
// reference parameter. Among the methods that fit, the most specific wins, and one that fits
// without boxing beats one that needs it, as in Java.
//
// Java values come back as the bridge's values: null, Boolean, Integer, Long, String and String[]
// converted, byte, short and char widened to int, every other object as a handle that holds one
// global reference until its last native holder lets it go. float and double are not carried.

#include <jni.h>

#include <cstddef>
#include <memory>

#include "engine/platform/java_bridge.h"

namespace engine::java {

namespace jni {
struct Runtime;
}

class JniBridge : public JavaBridge {
 public:
  // Made on a thread attached to the VM. Throws JavaError when the bridge's Java half is missing.
  explicit JniBridge(JavaVM* vm);
  ~JniBridge() override;
  JniBridge(const JniBridge&) = delete;
  JniBridge& operator=(const JniBridge&) = delete;

  ObjectRef NewObject(const std::string& className, const std::vector<Value>& args) override;
  Value CallMethod(const ObjectRef& target, const std::string& method, const std::vector<Value>& args) override;
  Value CallStatic(const std::string& className, const std::string& method, const std::vector<Value>& args) override;
  Value GetField(const ObjectRef& target, const std::string& field) override;
  // The activity that last handed itself over (NativeBridge.setCurrentActivity) or was set here.
  ObjectRef CurrentActivity() override;
  // The handler lives as long as Java keeps the proxy, or until this bridge goes; a call that
  // reaches a proxy after that is logged and answered with null.
  ObjectRef CreateProxy(const std::string& interfaceName, std::shared_ptr<Proxy> handler) override;
  // A native thread is attached as a daemon on its first attach and detached on its last detach;
  // a thread the VM already knows (a Java thread, the thread that started the VM) stays as it is.
  void AttachCurrentThread() override;
  void DetachCurrentThread() override;

  void SetCurrentActivity(ObjectRef activity);
  // The handlers of this bridge's proxies that Java may still call (after letting go of those
  // whose proxies Java has collected).
  std::size_t LiveProxies();

 private:
  std::shared_ptr<jni::Runtime> rt_;
};

// The global references that the JNI bridges and the handles they gave out hold now.
std::size_t JniGlobalReferences();

// Makes a JNI bridge over the VM and installs it as the platform's bridge.
std::shared_ptr<JniBridge> InstallJniBridge(JavaVM* vm);

}  // namespace engine::java

// Android calls this when the application loads the game's native library: it installs the JNI
// bridge over the application's VM.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
