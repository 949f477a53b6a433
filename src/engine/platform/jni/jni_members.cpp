// Finding a class's method, constructor or field by name, choosing among overloads by the Java
// types of the arguments, and calling or reading it.

#include <functional>

#include "engine/platform/jni/jni_core.h"

namespace engine::java::jni {

namespace {

// java.lang.reflect.Modifier's STATIC, and the bit that marks a method the compiler made as a bridge.
constexpr jint kStatic = 0x0008;
// Meaningful on methods only: on a field the same bit marks volatile.
constexpr jint kBridge = 0x0040;

// One argument on its way to Java: a primitive, or a local or borrowed reference.
struct Arg {
  // Points into the caller's vector, which must outlive the Arg: FitOf reads the kind of value
  // from it, and Fill boxes from it.
  const Value* value;
  bool null = false;
  jvalue primitive{};
  jobject ref = nullptr;
};

// Prepares the arguments once, before any overload is looked at. Strings and arrays become Java
// objects here because FitOf tests real objects; numbers and booleans stay unboxed, since only the
// chosen parameter tells whether a box is needed.
std::vector<Arg> Convert(JNIEnv* env, const Runtime& rt, const std::vector<Value>& values) {
  std::vector<Arg> args;
  args.reserve(values.size());
  for (const Value& v : values) {
    Arg a{&v};
    switch (v.index()) {
      case 0: a.null = true; break;
      case 1: a.primitive.z = std::get<bool>(v) ? JNI_TRUE : JNI_FALSE; break;
      case 2: a.primitive.i = std::get<int32_t>(v); break;
      case 3: a.primitive.j = std::get<int64_t>(v); break;
      case 4:
      case 5: a.ref = rt.ToJava(env, v); break;
      default:
        a.ref = RefOf(std::get<ObjectRef>(v), "an argument");
        // A null handle counts as null just like an empty value, which keeps it away from
        // IsInstanceOf, where null would fit any class.
        a.null = !a.ref;
        break;
    }
    args.push_back(a);
  }
  return args;
}

enum class Fit { No, Direct, Boxed };

// How an argument fits a parameter: as it stands, boxed, or not at all.
Fit FitOf(JNIEnv* env, const Runtime& rt, jclass param, const Arg& a) {
  const bool reference = rt.TypeOf(env, param) == JavaType::Reference;
  // There is no widening between primitives. An int value is Direct for int, Boxed for Integer,
  // Number or Object, and No for long, even though Java itself would accept that call.
  auto primitive = [&](JavaType exact, jclass box) {
    if (rt.TypeOf(env, param) == exact) return Fit::Direct;
    return reference && env->IsAssignableFrom(box, param) ? Fit::Boxed : Fit::No;
  };
  if (a.null) return reference ? Fit::Direct : Fit::No;
  switch (a.value->index()) {
    case 1: return primitive(JavaType::Boolean, rt.booleanClass);
    case 2: return primitive(JavaType::Int, rt.integerClass);
    case 3: return primitive(JavaType::Long, rt.longClass);
    default: return reference && env->IsInstanceOf(a.ref, param) ? Fit::Direct : Fit::No;
  }
}

// Holds local references to the member and its parameter classes until Drop or the end of the
// caller's frame. A null member means that nothing was chosen.
struct Candidate {
  jobject member = nullptr;
  std::vector<jclass> params;
  bool boxed = false;
  bool bridged = false;  // made by the compiler: a covariant return's twin, or the public face of a
                         // method of a class that is not public
};

// A variable-length parameter shows up as one array class, so such a method has to be called with
// the array itself as a single argument.
std::vector<jclass> Parameters(JNIEnv* env, const Runtime& rt, jobject member, bool constructor) {
  auto array = static_cast<jobjectArray>(
      env->CallObjectMethod(member, constructor ? rt.constructorParameters : rt.methodParameters));
  rt.Check(env, "reading a method's parameter types");
  const jsize n = env->GetArrayLength(array);
  std::vector<jclass> out;
  out.reserve(static_cast<size_t>(n));
  for (jsize i = 0; i < n; ++i) out.push_back(static_cast<jclass>(env->GetObjectArrayElement(array, i)));
  env->DeleteLocalRef(array);
  return out;
}

// Frees the references early and leaves an empty candidate. A class can have far more methods than
// the caller's frame reserved room for, so the rejected ones must not pile up.
void Drop(JNIEnv* env, Candidate& c) {
  for (jclass p : c.params) env->DeleteLocalRef(p);
  env->DeleteLocalRef(c.member);
  c = {};
}

// a's parameters each fit b's: a is at least as specific as b.
bool AtLeastAsSpecific(JNIEnv* env, const Candidate& a, const Candidate& b) {
  // Indexes both lists by a's length; that holds because Choose compares only candidates whose
  // parameter count equals the argument count. With f(String) as a and f(Object) as b the answer
  // is true, the other way round false.
  for (size_t i = 0; i < a.params.size(); ++i)
    if (!env->IsSameObject(a.params[i], b.params[i]) && !env->IsAssignableFrom(a.params[i], b.params[i])) return false;
  return true;
}

bool SameParameters(JNIEnv* env, const Candidate& a, const Candidate& b) {
  for (size_t i = 0; i < a.params.size(); ++i)
    if (!env->IsSameObject(a.params[i], b.params[i])) return false;
  return true;
}

// The member of the array (methods of the name and kind, or constructors) that the arguments call,
// or an empty candidate when none fits. Two that fit equally well throw.
Candidate Choose(JNIEnv* env, const Runtime& rt, jobjectArray members, const std::string* methodName, bool wantStatic,
                 const std::vector<Arg>& args, const std::function<std::string()>& describe) {
  std::vector<Candidate> fits;
  const jsize n = env->GetArrayLength(members);
  for (jsize i = 0; i < n; ++i) {
    Candidate c;
    c.member = env->GetObjectArrayElement(members, i);
    // Constructors are passed without a name, so each of them goes straight to the parameter test.
    bool named = true;
    if (methodName) {
      auto name = static_cast<jstring>(env->CallObjectMethod(c.member, rt.methodName));
      rt.Check(env, "reading a method's name");
      named = Utf8(env, name) == *methodName;
      env->DeleteLocalRef(name);
      if (named) {
        const jint modifiers = env->CallIntMethod(c.member, rt.methodModifiers);
        rt.Check(env, "reading a method's modifiers");
        // The method list mixes static and instance methods. A static method called through an
        // object is therefore not found, and neither is an instance method called through the
        // class.
        named = ((modifiers & kStatic) != 0) == wantStatic;
        c.bridged = (modifiers & kBridge) != 0;
      }
    }
    if (named) {
      c.params = Parameters(env, rt, c.member, methodName == nullptr);
      // The count is compared first, which also keeps the loop below from reading past the shorter
      // list.
      bool fits_all = c.params.size() == args.size();
      for (size_t k = 0; fits_all && k < args.size(); ++k) {
        const Fit f = FitOf(env, rt, c.params[k], args[k]);
        fits_all = f != Fit::No;
        c.boxed = c.boxed || f == Fit::Boxed;
      }
      if (fits_all) {
        fits.push_back(std::move(c));
        // Skips the Drop below: the references now belong to the entry in fits.
        continue;
      }
    }
    Drop(env, c);
  }
  // As in Java: what fits without boxing goes before what needs it; then the most specific.
  bool anyDirect = false;
  // One boxed argument marks the whole candidate as boxed. Given an int, f(int) therefore shuts
  // out f(Object) before specificity is considered.
  for (const Candidate& c : fits) anyDirect = anyDirect || !c.boxed;
  std::vector<size_t> best;
  for (size_t a = 0; a < fits.size(); ++a) {
    if (anyDirect && fits[a].boxed) continue;
    bool beaten = false;
    // A candidate is beaten when another is at least as specific and the reverse is not true. For
    // a String argument f(String) beats f(Object). Methods with identical parameters do not beat
    // each other, so both stay in best.
    for (size_t b = 0; b < fits.size() && !beaten; ++b)
      beaten = b != a && !(anyDirect && fits[b].boxed) && AtLeastAsSpecific(env, fits[b], fits[a]) &&
               !AtLeastAsSpecific(env, fits[a], fits[b]);
    if (!beaten) best.push_back(a);
  }
  // Survivors with different parameters make the call ambiguous. Two Strings passed to f(String,
  // Object) and f(Object, String) end here, as does null passed to f(String) and f(Integer). With
  // one survivor or none the loop does not run.
  for (size_t k = 1; k < best.size(); ++k)
    if (!SameParameters(env, fits[best[0]], fits[best[k]]))
      throw JavaError(describe() + " fits more than one overload equally well");
  // Twins with the same parameters call the same code; the one the compiler did not make is taken.
  size_t pick = best.empty() ? fits.size() : best[0];
  // When all the survivors are bridge methods, the first one stays picked. When nothing fits, pick
  // equals fits.size(), matches no entry below, and the returned candidate is empty.
  for (size_t k : best)
    if (!fits[k].bridged) {
      pick = k;
      break;
    }
  Candidate chosen;
  for (size_t k = 0; k < fits.size(); ++k) {
    if (k == pick) chosen = std::move(fits[k]);
    else Drop(env, fits[k]);
  }
  return chosen;
}

// Builds the text used in error messages, such as a.B.put(String, int). It names the types of the
// values passed, not those of a parameter list.
std::string Signature(JNIEnv* env, const Runtime& rt, const std::string& owner, const std::string& name,
                      const std::vector<Value>& args) {
  std::string out = owner + "." + name + "(";
  for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + rt.TypeName(env, args[i]);
  return out + ")";
}

std::vector<jvalue> Fill(JNIEnv* env, const Runtime& rt, const Candidate& c, const std::vector<Arg>& args) {
  std::vector<jvalue> out(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    // FitOf accepts a primitive parameter only for exactly its own type, so the jvalue member that
    // Convert set is the one the VM will read.
    if (rt.TypeOf(env, c.params[i]) != JavaType::Reference) out[i] = args[i].primitive;
    else if (args[i].null) out[i].l = nullptr;
    else if (args[i].ref) out[i].l = args[i].ref;
    else out[i].l = rt.ToJava(env, *args[i].value);  // a primitive boxed for a reference parameter
  }
  return out;
}

// Returns null for the types that are carried, which lets callers use the result both as the test
// and as the name in the message.
const char* Unsupported(JavaType t) {
  if (t == JavaType::Float) return "float";
  if (t == JavaType::Double) return "double";
  return nullptr;
}

// JNI has a separate call function for each return type, so type must be the method's real one.
// Each case runs Check before using the result, which means nothing when an exception is pending.
Value Invoke(JNIEnv* env, const Runtime& rt, JavaType type, jobject target, jclass cls, jmethodID id, const jvalue* a,
             const std::string& what) {
  // A null target selects the static calls, which use cls; instance calls ignore cls.
  const bool isStatic = target == nullptr;
  switch (type) {
    case JavaType::Void:
      if (isStatic) env->CallStaticVoidMethodA(cls, id, a);
      else env->CallVoidMethodA(target, id, a);
      rt.Check(env, what);
      return Value{};
    case JavaType::Boolean: {
      const jboolean r = isStatic ? env->CallStaticBooleanMethodA(cls, id, a) : env->CallBooleanMethodA(target, id, a);
      rt.Check(env, what);
      return r == JNI_TRUE;
    }
    case JavaType::Byte: {
      const jbyte r = isStatic ? env->CallStaticByteMethodA(cls, id, a) : env->CallByteMethodA(target, id, a);
      rt.Check(env, what);
      // A Java byte is signed, so the bits 0xFF arrive as -1.
      return int32_t{r};
    }
    case JavaType::Char: {
      const jchar r = isStatic ? env->CallStaticCharMethodA(cls, id, a) : env->CallCharMethodA(target, id, a);
      rt.Check(env, what);
      // A Java char is unsigned: 'A' arrives as 65 and the highest unit as 65535, never as a
      // negative number.
      return int32_t{r};
    }
    case JavaType::Short: {
      const jshort r = isStatic ? env->CallStaticShortMethodA(cls, id, a) : env->CallShortMethodA(target, id, a);
      rt.Check(env, what);
      return int32_t{r};
    }
    case JavaType::Int: {
      const jint r = isStatic ? env->CallStaticIntMethodA(cls, id, a) : env->CallIntMethodA(target, id, a);
      rt.Check(env, what);
      return int32_t{r};
    }
    case JavaType::Long: {
      const jlong r = isStatic ? env->CallStaticLongMethodA(cls, id, a) : env->CallLongMethodA(target, id, a);
      rt.Check(env, what);
      return int64_t{r};
    }
    case JavaType::Reference: {
      jobject r = isStatic ? env->CallStaticObjectMethodA(cls, id, a) : env->CallObjectMethodA(target, id, a);
      rt.Check(env, what);
      return rt.FromJava(env, r);
    }
    default: throw JavaError(what + " answers a type the bridge does not carry");
  }
}

}  // namespace

Value Call(JNIEnv* env, const Runtime& rt, jclass cls, jobject target, const std::string& method,
           const std::vector<Value>& args) {
  // Declared first so that it is popped last, also on a throw: the argument objects and candidates
  // below are its local references. An object result survives because FromJava wraps it in a
  // global one.
  LocalFrame frame(env, static_cast<jint>(32 + args.size()));
  const std::string what = Signature(env, rt, rt.ClassName(env, cls), method, args);
  const std::vector<Arg> converted = Convert(env, rt, args);
  // getMethods lists public methods, inherited ones included, so others cannot be reached by name.
  auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, rt.getMethods));
  rt.Check(env, "listing the methods of " + rt.ClassName(env, cls));
  Candidate chosen = Choose(env, rt, methods, &method, target == nullptr, converted, [&] { return what; });
  if (!chosen.member) throw JavaError("no " + std::string(target ? "" : "static ") + "method fits the call " + what);
  auto returnType = static_cast<jclass>(env->CallObjectMethod(chosen.member, rt.methodReturn));
  rt.Check(env, "reading the return type of " + what);
  const JavaType type = rt.TypeOf(env, returnType);
  // Tested before the call, so a method with such a result is refused without having had any
  // effect.
  if (const char* name = Unsupported(type))
    throw JavaError(what + " answers a " + name + ", which the bridge does not carry");
  // An inherited static method is listed under the subclass too, but JNI wants the class that
  // declares it along with its id.
  jclass owner = cls;
  if (!target) {
    owner = static_cast<jclass>(env->CallObjectMethod(chosen.member, rt.methodDeclaringClass));
    rt.Check(env, "reading the class that declares " + what);
  }
  // The id comes from the method as reflected, yet an instance call still dispatches on the
  // target, so an override in its class is what runs.
  jmethodID id = env->FromReflectedMethod(chosen.member);
  const std::vector<jvalue> values = Fill(env, rt, chosen, converted);
  return Invoke(env, rt, type, target, owner, id, values.data(), what);
}

ObjectRef Construct(JNIEnv* env, const Runtime& rt, jclass cls, const std::string& className,
                    const std::vector<Value>& args) {
  LocalFrame frame(env, static_cast<jint>(32 + args.size()));
  const std::string what = Signature(env, rt, "new " + className, "<init>", args);
  const std::vector<Arg> converted = Convert(env, rt, args);
  auto constructors = static_cast<jobjectArray>(env->CallObjectMethod(cls, rt.getConstructors));
  rt.Check(env, "listing the constructors of " + className);
  // Without a name the static flag is not looked at, so false has no influence here.
  Candidate chosen = Choose(env, rt, constructors, nullptr, false, converted, [&] { return what; });
  if (!chosen.member) throw JavaError("no public constructor fits " + what);
  jmethodID id = env->FromReflectedMethod(chosen.member);
  const std::vector<jvalue> values = Fill(env, rt, chosen, converted);
  jobject made = env->NewObjectA(cls, id, values.data());
  // Reports what the constructor threw, and also the InstantiationException of an abstract class.
  // It has to come before Wrap, which would turn a null result into a null handle.
  rt.Check(env, what);
  return Wrap(env, rt.vm, made);
}

// Requires a non-null target, which is used without a test.
Value ReadField(JNIEnv* env, const Runtime& rt, jobject target, const std::string& field) {
  LocalFrame frame(env, 64);
  jclass cls = env->GetObjectClass(target);
  const std::string owner = rt.ClassName(env, cls);
  // getDeclaredFields covers one class only, hence the climb until getSuperclass answers null
  // above Object. Going upwards means a field in a subclass hides one of the same name further up.
  jobject found = nullptr;
  // The object's class first, then its superclasses: a field of any access, not static.
  for (jclass c = cls; c && !found;) {
    auto fields = static_cast<jobjectArray>(env->CallObjectMethod(c, rt.getDeclaredFields));
    rt.Check(env, "listing the fields of " + owner);
    const jsize n = env->GetArrayLength(fields);
    for (jsize i = 0; i < n && !found; ++i) {
      jobject f = env->GetObjectArrayElement(fields, i);
      auto name = static_cast<jstring>(env->CallObjectMethod(f, rt.fieldName));
      rt.Check(env, "reading a field's name");
      const jint modifiers = env->CallIntMethod(f, rt.fieldModifiers);
      rt.Check(env, "reading a field's modifiers");
      // The match keeps its reference for the type and id lookups after the loop; the others are
      // freed at once, as a class may declare many fields.
      if ((modifiers & kStatic) == 0 && Utf8(env, name) == field) found = f;
      else env->DeleteLocalRef(f);
      env->DeleteLocalRef(name);
    }
    env->DeleteLocalRef(fields);
    auto super = static_cast<jclass>(env->CallObjectMethod(c, rt.getSuperclass));
    rt.Check(env, "finding the superclass of " + owner);
    c = super;
  }
  const std::string what = owner + "." + field;
  if (!found) throw JavaError("no field \"" + field + "\" in the Java class " + owner);
  auto type = static_cast<jclass>(env->CallObjectMethod(found, rt.fieldType));
  rt.Check(env, "reading the type of " + what);
  jfieldID id = env->FromReflectedField(found);
  // As with Invoke, the getter must match the declared type. An Object field holding an Integer
  // still gives an int, because FromJava looks at the object itself.
  switch (rt.TypeOf(env, type)) {
    case JavaType::Boolean: return env->GetBooleanField(target, id) == JNI_TRUE;
    case JavaType::Byte: return int32_t{env->GetByteField(target, id)};
    case JavaType::Char: return int32_t{env->GetCharField(target, id)};
    case JavaType::Short: return int32_t{env->GetShortField(target, id)};
    case JavaType::Int: return int32_t{env->GetIntField(target, id)};
    case JavaType::Long: return int64_t{env->GetLongField(target, id)};
    case JavaType::Reference: return rt.FromJava(env, env->GetObjectField(target, id));
    // A field cannot be void, so just float and double get here, and Unsupported has a name for
    // both.
    default:
      throw JavaError(what + " is a " + std::string(Unsupported(rt.TypeOf(env, type))) +
                      ", which the bridge does not carry");
  }
}

}  // namespace engine::java::jni
