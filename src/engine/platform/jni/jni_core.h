#pragma once
// What the JNI bridge's sources share: the classes and method ids it looks up once per bridge, the
// counted global references and the object handles that hold them, turning a pending Java
// exception into JavaError, and converting between the bridge's values and Java's.

#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/jni/java_bridge_jni.h"

namespace engine::java::jni {

// This thread's JNI environment; a thread the VM does not know throws JavaError.
JNIEnv* Env(JavaVM* vm);

// A global reference, counted in JniGlobalReferences().
jobject NewGlobal(JNIEnv* env, jobject local);
// Deletes a counted global reference from any thread (a thread the VM does not know is attached
// for the deletion only).
void DeleteGlobal(JavaVM* vm, jobject global);

// A handle on one Java object: one global reference, deleted when the last native holder goes.
class JniObject final : public JavaObject {
 public:
  JniObject(JavaVM* vm, jobject global) : vm_(vm), ref_(global) {}
  ~JniObject() override { DeleteGlobal(vm_, ref_); }
  JniObject(const JniObject&) = delete;
  JniObject& operator=(const JniObject&) = delete;
  jobject get() const { return ref_; }

 private:
  JavaVM* vm_;
  jobject ref_;
};

// Local references made between its start and its end are deleted at its end.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env, jint capacity = 32);
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
};

// The Java types a value or a member's type can have, as far as the bridge tells them apart.
enum class JavaType { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, Reference };

// The classes and method ids of Java's own that the bridge uses, and the bridge's Java half.
struct Runtime {
  Runtime(JavaVM* vm, JNIEnv* env);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  JavaVM* vm;
  jobject loader = nullptr;  // the bridge's Java half's class loader: every name is found through it
  jclass nativeBridge = nullptr, handler = nullptr;
  jclass classClass = nullptr, stringClass = nullptr, stringArrayClass = nullptr, throwableClass = nullptr;
  jclass booleanClass = nullptr, integerClass = nullptr, longClass = nullptr, proxyClass = nullptr;
  jclass voidType = nullptr, booleanType = nullptr, byteType = nullptr, charType = nullptr, shortType = nullptr,
         intType = nullptr, longType = nullptr, floatType = nullptr, doubleType = nullptr;

  jmethodID forName{}, className{}, getMethods{}, getConstructors{}, getDeclaredFields{}, getSuperclass{},
      isInterface{};
  jmethodID methodName{}, methodParameters{}, methodReturn{}, methodModifiers{}, methodDeclaringClass{};
  jmethodID constructorParameters{};
  jmethodID fieldName{}, fieldType{}, fieldModifiers{};
  jmethodID throwableMessage{};
  jmethodID booleanValueOf{}, integerValueOf{}, longValueOf{}, booleanValue{}, intValue{}, longValue{};
  jmethodID newProxyInstance{}, handlerInit{}, collected{};

  std::mutex activityLock;
  ObjectRef activity;

  // A class by its Java name ("java.util.List", "a.b.Outer$Inner").
  jclass LoadClass(JNIEnv* env, const std::string& name) const;
  std::string ClassName(JNIEnv* env, jclass cls) const;
  JavaType TypeOf(JNIEnv* env, jclass type) const;
  // The name of a value's Java type, for messages.
  std::string TypeName(JNIEnv* env, const Value& v) const;

  // Java to the bridge's values and back (local references for the latter).
  Value FromJava(JNIEnv* env, jobject o) const;
  jobject ToJava(JNIEnv* env, const Value& v) const;
  // A pending exception becomes JavaError: "<what> threw <class>: <message>".
  void Check(JNIEnv* env, const std::string& what) const;

 private:
  // The runtime's own global references, deleted with it (also when its making fails halfway).
  struct Held {
    JavaVM* vm;
    std::vector<jobject> refs;
    ~Held();
  } held_;
  jclass Keep(JNIEnv* env, jclass local);
};

jstring NewString(JNIEnv* env, const std::string& utf8);
std::string Utf8(JNIEnv* env, jstring s);

// The Java object behind a handle of this bridge; a null handle gives null, a handle of another
// bridge throws.
jobject RefOf(const ObjectRef& o, const std::string& what);
ObjectRef Wrap(JNIEnv* env, JavaVM* vm, jobject local);

// Choosing among a class's methods or constructors by the arguments' Java types, and calling.
Value Call(JNIEnv* env, const Runtime& rt, jclass cls, jobject target, const std::string& method,
           const std::vector<Value>& args);
ObjectRef Construct(JNIEnv* env, const Runtime& rt, jclass cls, const std::string& className,
                    const std::vector<Value>& args);
Value ReadField(JNIEnv* env, const Runtime& rt, jobject target, const std::string& field);

}  // namespace engine::java::jni
