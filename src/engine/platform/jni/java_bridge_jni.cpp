/*
 * Carries requests over JNI to a Java VM, and Java's calls on proxies back to native handlers.
 * JniBridge makes the outward calls with the calling thread's JNIEnv and a shared Runtime. A
 * numeric id ties a proxy to its handler: CreateProxy files the handler under it, and InvokeNative
 * looks it up, converts the arguments, runs the handler and converts the answer. Entries leave the
 * table when Java reports their proxies collected or when their bridge is destroyed.
 */
#include "engine/platform/jni/java_bridge_jni.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/platform/jni/jni_core.h"

namespace engine::java {

using jni::Runtime;

namespace {

// ---------------------------------------------------------------- proxies' native handlers

// Every proxy's handler by the id its Java half carries. Java calls reach it through a static
// native method, so the table is the process's; each bridge takes its own handlers out when it
// goes, and a call for an id no longer here is ignored.
struct Handlers {
  std::mutex lock;
  struct Entry {
    std::shared_ptr<Runtime> runtime;
    std::shared_ptr<Proxy> handler;
  };
  std::unordered_map<jlong, Entry> live;
  // Ids are not reused, so a late call cannot reach a handler filed afterwards.
  jlong next = 1;
  std::weak_ptr<Runtime> current;  // the newest bridge: the one an activity hands itself to

  jlong Add(std::shared_ptr<Runtime> runtime, std::shared_ptr<Proxy> handler) {
    std::lock_guard<std::mutex> guard(lock);
    const jlong id = next++;
    live.emplace(id, Entry{std::move(runtime), std::move(handler)});
    return id;
  }
  // Answers a copy, so the handler and its Runtime stay alive through a call even if the entry is
  // taken out meanwhile. An unknown id gives an entry with a null handler.
  Entry Find(jlong id) {
    std::lock_guard<std::mutex> guard(lock);
    auto it = live.find(id);
    return it == live.end() ? Entry{} : it->second;
  }
  // The handlers go after the lock is let go: a handler's end may run anything.
  std::vector<Entry> Take(const std::vector<jlong>& ids) {
    std::vector<Entry> out;
    std::lock_guard<std::mutex> guard(lock);
    for (jlong id : ids)
      if (auto it = live.find(id); it != live.end()) {
        out.push_back(std::move(it->second));
        live.erase(it);
      }
    return out;
  }
  std::vector<Entry> TakeAllOf(const Runtime* runtime) {
    std::vector<Entry> out;
    std::lock_guard<std::mutex> guard(lock);
    for (auto it = live.begin(); it != live.end();) {
      if (it->second.runtime.get() == runtime) {
        out.push_back(std::move(it->second));
        it = live.erase(it);
      } else {
        ++it;
      }
    }
    return out;
  }
  std::size_t CountOf(const Runtime* runtime) {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<std::size_t>(
        std::count_if(live.begin(), live.end(), [&](const auto& e) { return e.second.runtime.get() == runtime; }));
  }
};

Handlers& TheHandlers() {
  static Handlers* handlers = new Handlers;  // outlives every static that may hold a bridge
  return *handlers;
}

// Lets go of the handlers whose proxies Java has collected since the last time.
void ReleaseCollected(JNIEnv* env, const Runtime& rt) {
  auto ids = static_cast<jlongArray>(env->CallStaticObjectMethod(rt.nativeBridge, rt.collected));
  rt.Check(env, "NativeBridge.collected()");
  std::vector<jlong> gone(static_cast<size_t>(env->GetArrayLength(ids)));
  env->GetLongArrayRegion(ids, 0, static_cast<jsize>(gone.size()), gone.data());
  env->DeleteLocalRef(ids);
  // The entries taken are a temporary that dies here, after Take has let go of the lock, so
  // handlers' destructors may run inside this call.
  TheHandlers().Take(gone);
}

// A C++ exception must not cross into the VM, so both catches turn a failure into a log line and a
// null answer.
jobject JNICALL InvokeNative(JNIEnv* env, jclass, jlong id, jstring javaMethod, jobjectArray javaArgs) {
  std::string method = "a method";
  try {
    method = jni::Utf8(env, javaMethod);
    Handlers::Entry entry = TheHandlers().Find(id);
    if (!entry.handler) {
      Debug::LogError("Java bridge: Java called " + method +
                      " on a proxy whose native side has gone; the call is ignored and answered with null");
      return nullptr;
    }
    std::vector<Value> args;
    // java.lang.reflect.Proxy passes null, not an empty array, for a method without arguments.
    const jsize n = javaArgs ? env->GetArrayLength(javaArgs) : 0;
    args.reserve(static_cast<size_t>(n));
    for (jsize i = 0; i < n; ++i) {
      jobject arg = env->GetObjectArrayElement(javaArgs, i);
      args.push_back(entry.runtime->FromJava(env, arg));
      env->DeleteLocalRef(arg);
    }
    Value answer = entry.handler->Invoke(method, args);
    return entry.runtime->ToJava(env, answer);
  } catch (const std::exception& e) {
    Debug::LogError("Java bridge: the native handler of " + method + " failed (" + e.what() + "); Java gets null");
  } catch (...) {
    Debug::LogError("Java bridge: the native handler of " + method + " failed; Java gets null");
  }
  // Left pending, a Java exception would be thrown in the Java caller on return instead of giving
  // it null.
  if (env->ExceptionCheck()) env->ExceptionClear();
  return nullptr;
}

void JNICALL SetCurrentActivityNative(JNIEnv* env, jclass, jobject activity) {
  std::shared_ptr<Runtime> rt;
  {
    std::lock_guard<std::mutex> guard(TheHandlers().lock);
    // Taking a share from the weak pointer keeps the Runtime alive through this call, even if its
    // bridge goes.
    rt = TheHandlers().current.lock();
  }
  if (!rt) {
    Debug::LogError("Java bridge: an activity was handed over while no native bridge runs; it is not kept");
    return;
  }
  try {
    ObjectRef held = jni::Wrap(env, rt->vm, activity);
    std::lock_guard<std::mutex> guard(rt->activityLock);
    rt->activity = std::move(held);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Java bridge: the activity handed over cannot be kept (") + e.what() + ")");
  }
}

// ---------------------------------------------------------------- attaching native threads

struct Attachment {
  int depth = 0;
  bool ours = false;  // attached by the bridge, so detached by it
};
// One count per thread, shared by all bridges; it lets attachments nest.
thread_local Attachment t_attachment;

jobject Target(const ObjectRef& target, const std::string& what) {
  jobject ref = jni::RefOf(target, what);
  if (!ref) throw JavaError(what + " on a null object");
  return ref;
}

}  // namespace

// ---------------------------------------------------------------- JniBridge

JniBridge::JniBridge(JavaVM* vm) {
  JNIEnv* env = jni::Env(vm);
  rt_ = std::make_shared<Runtime>(vm, env);
  // Names and signatures must match the native methods the Java class declares: invoke takes a
  // long, a String and an Object[] and answers an Object.
  const JNINativeMethod natives[] = {
      {const_cast<char*>("invoke"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
       reinterpret_cast<void*>(&InvokeNative)},
      {const_cast<char*>("setCurrentActivity"), const_cast<char*>("(Ljava/lang/Object;)V"),
       reinterpret_cast<void*>(&SetCurrentActivityNative)},
  };
  if (env->RegisterNatives(rt_->nativeBridge, natives, 2) != JNI_OK)
    rt_->Check(env, "registering NativeBridge's natives");
  std::lock_guard<std::mutex> guard(TheHandlers().lock);
  TheHandlers().current = rt_;
}

JniBridge::~JniBridge() {
  std::vector<Handlers::Entry> gone = TheHandlers().TakeAllOf(rt_.get());
  // Emptied before the lock is taken: the mutex is not recursive, and a handler's destructor that
  // came back to the table would deadlock.
  gone.clear();
  std::lock_guard<std::mutex> guard(TheHandlers().lock);
  // With bridge A made and then B, the end of A must leave current at B.
  if (TheHandlers().current.lock() == rt_) TheHandlers().current.reset();
}

ObjectRef JniBridge::NewObject(const std::string& className, const std::vector<Value>& args) {
  JNIEnv* env = jni::Env(rt_->vm);
  // Frees the local references made below on return; on an attached native thread they would
  // otherwise stay until it detaches.
  jni::LocalFrame frame(env);
  jclass cls = rt_->LoadClass(env, className);
  return jni::Construct(env, *rt_, cls, className, args);
}

Value JniBridge::CallMethod(const ObjectRef& target, const std::string& method, const std::vector<Value>& args) {
  jobject object = Target(target, "the call of " + method);
  JNIEnv* env = jni::Env(rt_->vm);
  jni::LocalFrame frame(env);
  jclass cls = env->GetObjectClass(object);
  return jni::Call(env, *rt_, cls, object, method, args);
}

Value JniBridge::CallStatic(const std::string& className, const std::string& method, const std::vector<Value>& args) {
  JNIEnv* env = jni::Env(rt_->vm);
  jni::LocalFrame frame(env);
  jclass cls = rt_->LoadClass(env, className);
  return jni::Call(env, *rt_, cls, nullptr, method, args);
}

Value JniBridge::GetField(const ObjectRef& target, const std::string& field) {
  jobject object = Target(target, "reading the field \"" + field + "\"");
  JNIEnv* env = jni::Env(rt_->vm);
  return jni::ReadField(env, *rt_, object, field);
}

ObjectRef JniBridge::CurrentActivity() {
  std::lock_guard<std::mutex> guard(rt_->activityLock);
  if (!rt_->activity) throw JavaError("no activity has been handed to the Java bridge");
  return rt_->activity;
}

void JniBridge::SetCurrentActivity(ObjectRef activity) {
  // The reference itself is not used; the call comes first so that if it throws, the activity held
  // so far stays.
  jni::RefOf(activity, "the current activity");
  std::lock_guard<std::mutex> guard(rt_->activityLock);
  rt_->activity = std::move(activity);
}

ObjectRef JniBridge::CreateProxy(const std::string& interfaceName, std::shared_ptr<Proxy> handler) {
  if (!handler) throw JavaError("a proxy of " + interfaceName + " needs a native handler");
  JNIEnv* env = jni::Env(rt_->vm);
  jni::LocalFrame frame(env);
  // Clearing out here keeps the table from growing with proxies Java has already collected.
  ReleaseCollected(env, *rt_);
  jclass iface = rt_->LoadClass(env, interfaceName);
  const jboolean isInterface = env->CallBooleanMethod(iface, rt_->isInterface);
  rt_->Check(env, "Class.isInterface");
  if (!isInterface) throw JavaError(interfaceName + " is a class, not an interface; a proxy implements interfaces");
  // Filed before the proxy exists, since Java may call it as soon as it is made.
  const jlong id = TheHandlers().Add(rt_, std::move(handler));
  try {
    jobject javaHandler = env->NewObject(rt_->handler, rt_->handlerInit, id);
    // Each step is checked before the next, as JNI allows few calls while an exception is pending.
    rt_->Check(env, "making the proxy handler of " + interfaceName);
    jobjectArray interfaces = env->NewObjectArray(1, rt_->classClass, iface);
    rt_->Check(env, "listing the interface of " + interfaceName);
    jobject proxy =
        env->CallStaticObjectMethod(rt_->proxyClass, rt_->newProxyInstance, rt_->loader, interfaces, javaHandler);
    rt_->Check(env, "making a proxy of " + interfaceName);
    return jni::Wrap(env, rt_->vm, proxy);
  } catch (...) {
    // No usable proxy carries this id, so its handler is let go now. If the Java handler was
    // already made and is reported as collected later, Take skips the missing id.
    TheHandlers().Take({id});
    throw;
  }
}

// Only the outermost call on a thread asks the VM. A native thread nesting two goes 0, 1, 2, 1, 0
// and is detached once, at the end; a thread that was already attached keeps ours false, so its
// attachment is left alone.
void JniBridge::AttachCurrentThread() {
  Attachment& a = t_attachment;
  if (a.depth == 0) {
    JNIEnv* env = nullptr;
    const jint rc = rt_->vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_EDETACHED) {
      JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("native"), nullptr};
      if (rt_->vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK)
        throw JavaError("this thread cannot attach to the Java VM");
      a.ours = true;
    } else if (rc != JNI_OK) {
      throw JavaError("the Java VM gives this thread no environment (error " + std::to_string(rc) + ")");
    }
  }
  // Raised only after success, so a failed attach leaves nothing to undo.
  ++a.depth;
}

void JniBridge::DetachCurrentThread() {
  Attachment& a = t_attachment;
  if (a.depth == 0) return;
  if (--a.depth == 0 && a.ours) {
    rt_->vm->DetachCurrentThread();
    a.ours = false;
  }
}

std::size_t JniBridge::LiveProxies() {
  JNIEnv* env = jni::Env(rt_->vm);
  // A proxy counts until its collection has been read, so the reports are taken in first.
  ReleaseCollected(env, *rt_);
  return TheHandlers().CountOf(rt_.get());
}

std::shared_ptr<JniBridge> InstallJniBridge(JavaVM* vm) {
  auto bridge = std::make_shared<JniBridge>(vm);
  // Shared with the caller: a reset drops the installed share, and the bridge lives on while the
  // caller keeps its own.
  InstallBridge(bridge);
  return bridge;
}

}  // namespace engine::java

// The VM calls this when it loads the library. The version is answered even if installing failed,
// so the library still loads, only without the JNI bridge.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  try {
    engine::java::InstallJniBridge(vm);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Java bridge: not installed (") + e.what() + "); the Java calls fail");
  }
  return JNI_VERSION_1_6;
}
