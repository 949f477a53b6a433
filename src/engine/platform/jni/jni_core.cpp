/*
 * Carries values between native code and Java through JNI, and counts the global references that
 * doing so keeps alive. A Runtime looks up its classes and method ids once, on an attached thread,
 * and the conversions afterwards just read them. ToJava makes references for a call, FromJava
 * turns a result back into a value, and an object with no native counterpart becomes a handle
 * through Wrap. Check has to follow a call into Java before further JNI work, because most JNI
 * functions may not run while an exception is pending. NewGlobal and DeleteGlobal keep the shared
 * counter in step with the references.
 */
#include "engine/platform/jni/jni_core.h"

#include <atomic>

#include "engine/core/application.h"
#include "engine/core/strings.h"

namespace engine::java {

namespace {
// Atomic because handles may be released on different threads at once; one counter serves the
// references of every Runtime in the process.
std::atomic<std::size_t> g_globalReferences{0};
}

std::size_t JniGlobalReferences() { return g_globalReferences.load(); }

namespace jni {

// A JNIEnv belongs to one thread, so it is asked for here and not stored with the bridge. GetEnv
// never attaches: a detached thread gets the first error, and a VM without JNI 1.6 falls into the
// second.
JNIEnv* Env(JavaVM* vm) {
  JNIEnv* env = nullptr;
  const jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (rc == JNI_EDETACHED)
    throw JavaError("this thread is not attached to the Java VM (attach it while it calls Java)");
  if (rc != JNI_OK) throw JavaError("the Java VM gives this thread no environment (error " + std::to_string(rc) + ")");
  return env;
}

// The caller keeps its own reference and still has to release it. The count rises after the null
// test, so a failed request is not counted.
jobject NewGlobal(JNIEnv* env, jobject local) {
  jobject global = env->NewGlobalRef(local);
  if (!global) throw JavaError("the Java VM has no room for another global reference");
  ++g_globalReferences;
  return global;
}

// Handle destructors end up here, so a failure is logged and not thrown. If the thread cannot
// attach, the reference stays alive and stays counted.
void DeleteGlobal(JavaVM* vm, jobject global) {
  if (!global) return;
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
    env->DeleteGlobalRef(global);
    --g_globalReferences;
    return;
  }
  // The last holder let go on a thread the VM does not know: attached for the deletion only.
  if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    Debug::LogError("Java bridge: a global reference cannot be deleted: this thread cannot attach to the Java VM");
    return;
  }
  env->DeleteGlobalRef(global);
  --g_globalReferences;
  // Undoes the attachment made just above, leaving the thread as unknown to the VM as it was
  // before. The branch for known threads returns earlier and so never detaches them.
  vm->DetachCurrentThread();
}

// A failed push leaves an OutOfMemoryError pending, which is cleared so that later JNI calls are
// allowed. Throwing from the constructor also means the destructor does not run, so no frame is
// popped that was never pushed.
LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
  if (env->PushLocalFrame(capacity) != 0) {
    env->ExceptionClear();
    throw JavaError("the Java VM has no room for local references");
  }
}

jstring NewString(JNIEnv* env, const std::string& utf8) {
  // Java strings are UTF-16; JNI's own UTF-8 calls take a modified form that differs from UTF-8
  // for characters outside the first plane and for NUL.
  std::u16string units;
  units.reserve(utf8.size());
  // The loop has no step of its own: NextCodepoint moves i past the bytes it reads.
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = NextCodepoint(utf8, i);
    // A surrogate value is not a character by itself and becomes U+FFFD, so the units built here
    // contain surrogates only in proper pairs.
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
    if (cp >= 0x10000) {
      // Splits the character into a surrogate pair. For U+1F600 the rest is 0xF600; its upper bits
      // give 0x3D and the unit 0xD83D, its lower ten bits give 0x200 and the unit 0xDE00.
      cp -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(cp));
    }
  }
  jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  if (!s) {
    env->ExceptionClear();
    throw JavaError("the Java VM cannot make a string of " + std::to_string(utf8.size()) + " bytes");
  }
  return s;
}

// A null string gives an empty one, so the result does not tell the two apart. The characters are
// copied into a native buffer, which leaves nothing to release on the Java side.
std::string Utf8(JNIEnv* env, jstring s) {
  if (!s) return {};
  const jsize n = env->GetStringLength(s);
  std::u16string units(static_cast<size_t>(n), u'\0');
  env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(units.data()));
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // Reverses the split in NewString: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. The extra step of i skips the second half, which would otherwise be read again as
      // a lone one.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // half of a pair
    }
    AppendUtf8(out, cp);
  }
  return out;
}

// The result is borrowed from the handle: it must not be deleted, and it is good only while some
// holder keeps the handle. The cast is what tells this bridge's handles from others.
jobject RefOf(const ObjectRef& o, const std::string& what) {
  if (!o) return nullptr;
  const auto* object = dynamic_cast<const JniObject*>(o.get());
  if (!object) throw JavaError(what + ": the object was not made by the JNI bridge");
  return object->get();
}

// Takes its own global reference, so the handle outlives the local frame the object came from.
// Wrapping the same object twice gives two separate handles.
ObjectRef Wrap(JNIEnv* env, JavaVM* vm, jobject local) {
  if (!local) return nullptr;
  return std::make_shared<JniObject>(vm, NewGlobal(env, local));
}

// ---------------------------------------------------------------- the runtime's classes

namespace {

// A failed lookup leaves its Java error pending, so it is cleared before the native exception
// leaves.
[[noreturn]] void Missing(JNIEnv* env, const std::string& what) {
  env->ExceptionClear();
  throw JavaError("the Java VM lacks " + what);
}

jmethodID Method(JNIEnv* env, jclass cls, const char* name, const char* signature, bool isStatic = false) {
  jmethodID id = isStatic ? env->GetStaticMethodID(cls, name, signature) : env->GetMethodID(cls, name, signature);
  if (!id) Missing(env, std::string("the method ") + name + signature);
  return id;
}

}  // namespace

jclass Runtime::Keep(JNIEnv* env, jclass local) {
  if (!local) Missing(env, "one of its own classes");
  // Room is made before the global reference exists, so the push_back below cannot fail and leave
  // a reference that nobody would delete.
  held_.refs.reserve(held_.refs.size() + 1);
  jobject global = NewGlobal(env, local);
  held_.refs.push_back(global);
  env->DeleteLocalRef(local);
  return static_cast<jclass>(global);
}

// held_ is complete before the Runtime constructor's body starts, so this also runs when a lookup
// in that body throws, and deletes what was kept up to then.
Runtime::Held::~Held() {
  for (jobject ref : refs) DeleteGlobal(vm, ref);
}

Runtime::Runtime(JavaVM* javaVm, JNIEnv* env) : vm(javaVm), held_{javaVm, {}} {
  // Collects the local references the lookups leave behind, such as the box classes and the
  // reflection classes, on success and on a throw alike.
  LocalFrame frame(env, 64);
  jclass bridgeLocal = env->FindClass("shardlane/engine/NativeBridge");
  if (!bridgeLocal) {
    env->ExceptionClear();
    throw JavaError("the Java bridge's Java half, shardlane.engine.NativeBridge, is not among the VM's classes");
  }
  nativeBridge = Keep(env, bridgeLocal);
  handler = Keep(env, env->FindClass("shardlane/engine/NativeBridge$Handler"));
  classClass = Keep(env, env->FindClass("java/lang/Class"));
  stringClass = Keep(env, env->FindClass("java/lang/String"));
  stringArrayClass = Keep(env, env->FindClass("[Ljava/lang/String;"));
  throwableClass = Keep(env, env->FindClass("java/lang/Throwable"));
  booleanClass = Keep(env, env->FindClass("java/lang/Boolean"));
  integerClass = Keep(env, env->FindClass("java/lang/Integer"));
  longClass = Keep(env, env->FindClass("java/lang/Long"));
  proxyClass = Keep(env, env->FindClass("java/lang/reflect/Proxy"));

  // FindClass cannot find primitive types, so their Class objects are read from the static TYPE
  // field of the box. Integer.TYPE is int.class, a different object from Integer.class, which is
  // why both kinds are kept.
  auto primitive = [&](const char* box) {
    jclass boxClass = env->FindClass(box);
    if (!boxClass) Missing(env, box);
    jfieldID type = env->GetStaticFieldID(boxClass, "TYPE", "Ljava/lang/Class;");
    if (!type) Missing(env, std::string(box) + ".TYPE");
    return Keep(env, static_cast<jclass>(env->GetStaticObjectField(boxClass, type)));
  };
  voidType = primitive("java/lang/Void");
  booleanType = primitive("java/lang/Boolean");
  byteType = primitive("java/lang/Byte");
  charType = primitive("java/lang/Character");
  shortType = primitive("java/lang/Short");
  intType = primitive("java/lang/Integer");
  longType = primitive("java/lang/Long");
  floatType = primitive("java/lang/Float");
  doubleType = primitive("java/lang/Double");

  forName = Method(env, classClass, "forName", "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;", true);
  className = Method(env, classClass, "getName", "()Ljava/lang/String;");
  getMethods = Method(env, classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
  getConstructors = Method(env, classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
  getDeclaredFields = Method(env, classClass, "getDeclaredFields", "()[Ljava/lang/reflect/Field;");
  getSuperclass = Method(env, classClass, "getSuperclass", "()Ljava/lang/Class;");
  isInterface = Method(env, classClass, "isInterface", "()Z");
  jclass method = env->FindClass("java/lang/reflect/Method");
  jclass constructor = env->FindClass("java/lang/reflect/Constructor");
  jclass field = env->FindClass("java/lang/reflect/Field");
  if (!method || !constructor || !field) Missing(env, "the reflection classes");
  methodName = Method(env, method, "getName", "()Ljava/lang/String;");
  methodParameters = Method(env, method, "getParameterTypes", "()[Ljava/lang/Class;");
  methodReturn = Method(env, method, "getReturnType", "()Ljava/lang/Class;");
  methodModifiers = Method(env, method, "getModifiers", "()I");
  methodDeclaringClass = Method(env, method, "getDeclaringClass", "()Ljava/lang/Class;");
  constructorParameters = Method(env, constructor, "getParameterTypes", "()[Ljava/lang/Class;");
  fieldName = Method(env, field, "getName", "()Ljava/lang/String;");
  fieldType = Method(env, field, "getType", "()Ljava/lang/Class;");
  fieldModifiers = Method(env, field, "getModifiers", "()I");
  throwableMessage = Method(env, throwableClass, "getMessage", "()Ljava/lang/String;");
  booleanValueOf = Method(env, booleanClass, "valueOf", "(Z)Ljava/lang/Boolean;", true);
  integerValueOf = Method(env, integerClass, "valueOf", "(I)Ljava/lang/Integer;", true);
  longValueOf = Method(env, longClass, "valueOf", "(J)Ljava/lang/Long;", true);
  booleanValue = Method(env, booleanClass, "booleanValue", "()Z");
  intValue = Method(env, integerClass, "intValue", "()I");
  longValue = Method(env, longClass, "longValue", "()J");
  newProxyInstance = Method(
      env, proxyClass, "newProxyInstance",
      "(Ljava/lang/ClassLoader;[Ljava/lang/Class;Ljava/lang/reflect/InvocationHandler;)Ljava/lang/Object;", true);
  handlerInit = Method(env, handler, "<init>", "(J)V");
  collected = Method(env, nativeBridge, "collected", "()[J", true);

  jmethodID getLoader = Method(env, classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  jobject loaderLocal = env->CallObjectMethod(nativeBridge, getLoader);
  Check(env, "finding the Java bridge's class loader");
  // getClassLoader answers null for a class of the bootstrap loader. loader then stays null, which
  // Class.forName in turn takes to mean the bootstrap loader.
  if (loaderLocal) {
    held_.refs.reserve(held_.refs.size() + 1);
    loader = NewGlobal(env, loaderLocal);
    held_.refs.push_back(loader);
  }
}

jclass Runtime::LoadClass(JNIEnv* env, const std::string& name) const {
  jstring javaName = NewString(env, name);
  // JNI_TRUE asks for initialization, so the class's static initializer may run here, and its
  // failure surfaces in the Check below like a missing class. The result is a local reference.
  jobject cls = env->CallStaticObjectMethod(classClass, forName, javaName, JNI_TRUE, loader);
  env->DeleteLocalRef(javaName);
  Check(env, "loading the Java class " + name);
  return static_cast<jclass>(cls);
}

std::string Runtime::ClassName(JNIEnv* env, jclass cls) const {
  if (!cls) return "null";
  auto name = static_cast<jstring>(env->CallObjectMethod(cls, className));
  // Handled here and not through Check, because Check itself calls this method to describe an
  // exception.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return "(a class whose name cannot be read)";
  }
  std::string out = Utf8(env, name);
  env->DeleteLocalRef(name);
  return out;
}

// Compares class identity, so just the nine primitive classes are told apart. Integer.class and
// array classes come out as Reference.
JavaType Runtime::TypeOf(JNIEnv* env, jclass type) const {
  const std::pair<jclass, JavaType> primitives[] = {
      {voidType, JavaType::Void}, {booleanType, JavaType::Boolean}, {byteType, JavaType::Byte},
      {charType, JavaType::Char}, {shortType, JavaType::Short},     {intType, JavaType::Int},
      {longType, JavaType::Long}, {floatType, JavaType::Float},     {doubleType, JavaType::Double}};
  for (const auto& [cls, t] : primitives)
    if (env->IsSameObject(type, cls)) return t;
  return JavaType::Reference;
}

std::string Runtime::TypeName(JNIEnv* env, const Value& v) const {
  // The numbers follow the order of Value's alternatives, as in ToJava and in Convert; a change to
  // that order has to reach all of these switches.
  switch (v.index()) {
    case 0: return "null";
    case 1: return "boolean";
    case 2: return "int";
    case 3: return "long";
    case 4: return "String";
    case 5: return "String[]";
    default: break;
  }
  const ObjectRef& o = std::get<ObjectRef>(v);
  if (!o) return "null";
  const auto* object = dynamic_cast<const JniObject*>(o.get());
  if (!object) return "an object of another bridge";
  jclass cls = env->GetObjectClass(object->get());
  std::string name = ClassName(env, cls);
  env->DeleteLocalRef(cls);
  return name;
}

Value Runtime::FromJava(JNIEnv* env, jobject o) const {
  // Has to come first: IsInstanceOf answers true for a null reference whatever the class, so null
  // would pass for a String.
  if (!o || env->IsSameObject(o, nullptr)) return Value{};
  if (env->IsInstanceOf(o, stringClass)) return Utf8(env, static_cast<jstring>(o));
  if (env->IsInstanceOf(o, integerClass)) {
    const jint i = env->CallIntMethod(o, intValue);
    Check(env, "Integer.intValue");
    return int32_t{i};
  }
  if (env->IsInstanceOf(o, longClass)) {
    const jlong l = env->CallLongMethod(o, longValue);
    Check(env, "Long.longValue");
    return int64_t{l};
  }
  if (env->IsInstanceOf(o, booleanClass)) {
    const jboolean b = env->CallBooleanMethod(o, booleanValue);
    Check(env, "Boolean.booleanValue");
    return b == JNI_TRUE;
  }
  if (env->IsInstanceOf(o, stringArrayClass)) {
    auto array = static_cast<jobjectArray>(o);
    const jsize n = env->GetArrayLength(array);
    StringArray out;
    out.reserve(static_cast<size_t>(n));
    for (jsize i = 0; i < n; ++i) {
      auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
      // A native string has no null state, so one null element fails the whole conversion instead
      // of turning into an empty string.
      if (!element) throw JavaError("a String[] holds null at " + std::to_string(i));
      out.push_back(Utf8(env, element));
      env->DeleteLocalRef(element);
    }
    return out;
  }
  return Wrap(env, vm, o);
}

jobject Runtime::ToJava(JNIEnv* env, const Value& v) const {
  jobject out = nullptr;
  switch (v.index()) {
    case 0: return nullptr;
    case 1:
      out =
          env->CallStaticObjectMethod(booleanClass, booleanValueOf, jboolean(std::get<bool>(v) ? JNI_TRUE : JNI_FALSE));
      break;
    case 2: out = env->CallStaticObjectMethod(integerClass, integerValueOf, jint(std::get<int32_t>(v))); break;
    case 3: out = env->CallStaticObjectMethod(longClass, longValueOf, jlong(std::get<int64_t>(v))); break;
    case 4: return NewString(env, std::get<std::string>(v));
    case 5: {
      const StringArray& strings = std::get<StringArray>(v);
      jobjectArray array = env->NewObjectArray(static_cast<jsize>(strings.size()), stringClass, nullptr);
      Check(env, "making a String[]");
      for (size_t i = 0; i < strings.size(); ++i) {
        jstring s = NewString(env, strings[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
        env->DeleteLocalRef(s);
      }
      return array;
    }
    default: {
      jobject ref = RefOf(std::get<ObjectRef>(v), "a value handed to Java");
      // Returns a fresh local reference, so a caller may delete the result without touching the
      // global one the handle owns.
      return ref ? env->NewLocalRef(ref) : nullptr;
    }
  }
  // Covers the three boxing cases that break out of the switch; the others return before this and
  // do their own checking.
  Check(env, "boxing a " + TypeName(env, v));
  return out;
}

void Runtime::Check(JNIEnv* env, const std::string& what) const {
  if (!env->ExceptionCheck()) return;
  jthrowable thrown = env->ExceptionOccurred();
  // The exception must be cleared before the calls below can ask it for its class and message. A
  // loading failure then reads, for example, "loading the Java class a.B threw
  // java.lang.ClassNotFoundException: a.B".
  env->ExceptionClear();
  jclass cls = env->GetObjectClass(thrown);
  std::string text = what + " threw " + ClassName(env, cls);
  env->DeleteLocalRef(cls);
  auto message = static_cast<jstring>(env->CallObjectMethod(thrown, throwableMessage));
  // getMessage can be overridden and may throw as well; that second exception is dropped and the
  // error goes out without a message.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
  } else if (message) {
    text += ": " + Utf8(env, message);
    env->DeleteLocalRef(message);
  }
  env->DeleteLocalRef(thrown);
  throw JavaError(text);
}

}  // namespace jni
}  // namespace engine::java
