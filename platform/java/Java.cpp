/*
 * Carries calls from the game to C++ objects that play the part of Java classes, and converts the
 * values passed between them. A JavaClass or JavaObject finds its implementation by name in a
 * registry guarded by a lock, then forwards the call to virtual methods whose defaults throw the
 * matching Java error. Arguments and results travel as JavaValue, whose As conversions are strict
 * about kinds but turn null into zero, false or empty. Failures are reported as JavaException with
 * a message that begins with the Java class name.
 */
#include "platform/java/Java.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/util/Log.h"
#include "platform/StandIns.h"

namespace platform {

namespace {

struct Registry {
    std::mutex lock;
    // The transparent comparison lets FindClass search with a string_view without building a
    // string.
    std::map<std::string, std::shared_ptr<JavaClassImpl>, std::less<>> classes;
};

Registry& Classes() {
    // Never destroyed: bridge threads may still look classes up during exit.
    static Registry* r = new Registry();
    return *r;
}

std::atomic<bool> s_debug{false};

// The numbers are positions in JavaValue::Storage, so a kind added or moved there has to be
// changed here too, or error messages name the wrong one.
const char* KindName(const JavaValue::Storage& v) {
    switch (v.index()) {
        case 0:
            return "null";
        case 1:
            return "boolean";
        case 2:
            return "int";
        case 3:
            return "long";
        case 4:
            return "float";
        case 5:
            return "double";
        case 6:
            return "String";
        case 7:
            return "Object";
        case 8:
            return "proxy";
        default:
            return "Runnable";
    }
}

[[noreturn]] void WrongKind(const JavaValue::Storage& v, const char* wanted) {
    throw JavaException(std::string("java.lang.ClassCastException: ") + KindName(v) + " cannot be cast to " +
                        wanted);
}

// Null becomes 0. An int or long converts to any T, but a float or double only to a floating T:
// 2.5 asked for as an int throws instead of losing its fraction. Booleans and strings throw as
// well.
template <class T>
T Number(const JavaValue::Storage& v, const char* wanted) {
    if (std::holds_alternative<std::monostate>(v)) return T{};
    if (auto p = std::get_if<int>(&v)) return static_cast<T>(*p);
    if (auto p = std::get_if<long long>(&v)) return static_cast<T>(*p);
    if constexpr (std::is_floating_point_v<T>) {
        if (auto p = std::get_if<float>(&v)) return static_cast<T>(*p);
        if (auto p = std::get_if<double>(&v)) return static_cast<T>(*p);
    }
    WrongKind(v, wanted);
}

}  // namespace

JavaException::JavaException(const std::string& message, std::string stackTrace)
    : std::runtime_error(message), _stack(std::move(stackTrace)) {
    // Without a given trace, one line is made from the message up to its first colon:
    // "java.lang.X: text" gives a frame at java.lang.X. A message without a colon is used whole.
    if (_stack.empty()) _stack = "\tat " + message.substr(0, message.find(':')) + " (stand-in)";
}

JavaValue::JavaValue(std::shared_ptr<JavaInstance> v) {
    // A null pointer is not stored, so that IsNull has a single state to test and As never meets
    // an empty pointer.
    if (v) _v = std::move(v);
}

JavaValue::JavaValue(const JavaObject& v) {
    if (v.instance()) _v = v.instance();
}

JavaValue::JavaValue(JavaRunnable v) {
    // Held through a shared pointer, so copies of the value share one runnable.
    if (v) _v = std::make_shared<JavaRunnable>(std::move(v));
}

bool JavaValue::IsNull() const {
    return std::holds_alternative<std::monostate>(_v);
}

template <>
JavaValue JavaValue::As<JavaValue>() const {
    return *this;
}
template <>
bool JavaValue::As<bool>() const {
    if (IsNull()) return false;
    if (auto p = std::get_if<bool>(&_v)) return *p;
    WrongKind(_v, "boolean");
}
template <>
int JavaValue::As<int>() const {
    // Refused before Number, which would cut a long down silently. A long 5 asked for as an int
    // throws, while an int 5 asked for as a long gives 5.
    if (std::holds_alternative<long long>(_v)) WrongKind(_v, "int");
    return Number<int>(_v, "int");
}
template <>
long long JavaValue::As<long long>() const {
    return Number<long long>(_v, "long");
}
template <>
float JavaValue::As<float>() const {
    return Number<float>(_v, "float");
}
template <>
double JavaValue::As<double>() const {
    return Number<double>(_v, "double");
}
template <>
std::string JavaValue::As<std::string>() const {
    if (IsNull()) return {};
    if (auto p = std::get_if<std::string>(&_v)) return *p;
    WrongKind(_v, "String");
}
template <>
JavaObject JavaValue::As<JavaObject>() const {
    if (IsNull()) return {};
    if (auto p = std::get_if<std::shared_ptr<JavaInstance>>(&_v)) return JavaObject(*p);
    WrongKind(_v, "Object");
}
template <>
std::shared_ptr<JavaProxy> JavaValue::As<std::shared_ptr<JavaProxy>>() const {
    if (IsNull()) return {};
    if (auto p = std::get_if<std::shared_ptr<JavaProxy>>(&_v)) return *p;
    WrongKind(_v, "interface");
}
template <>
JavaRunnable JavaValue::As<JavaRunnable>() const {
    if (IsNull()) return {};
    if (auto p = std::get_if<std::shared_ptr<JavaRunnable>>(&_v)) return **p;
    WrongKind(_v, "Runnable");
}

JavaValue JavaInstance::Call(std::string_view method, const JavaArgs&) {
    throw NoSuchMethod(ClassName(), method);
}

JavaValue JavaInstance::Get(std::string_view field) {
    throw JavaException("java.lang.NoSuchFieldError: " + ClassName() + "." + std::string(field));
}

JavaValue JavaClassImpl::CallStatic(std::string_view method, const JavaArgs&) {
    // The class object does not know the name it is registered under, so the error reads
    // "static.method".
    throw NoSuchMethod("static", method);
}

JavaValue JavaClassImpl::GetStatic(std::string_view field) {
    throw JavaException("java.lang.NoSuchFieldError: " + std::string(field));
}

std::shared_ptr<JavaInstance> JavaClassImpl::Construct(const JavaArgs&) {
    throw JavaException("java.lang.InstantiationException: no constructor");
}

JavaValue JavaProxy::Invoke(std::string_view method, const JavaArgs&) {
    // Unlike an unknown method on an instance, one on a proxy is only logged and returns null, so
    // the caller goes on.
    engine::Log::Warning("No such proxy method: " + _interface + "." + std::string(method));
    return {};
}

JavaObject JavaObject::NewWith(const std::string& className, const JavaArgs& args) {
    // Needed for its constructor, which throws ClassNotFoundException for an unknown name; without
    // it, impl could be null at the Construct call below.
    JavaClass cls(className);
    auto impl = JavaVM::FindClass(className);
    if (JavaVM::debugLogging()) engine::Log::Info("JNI: new " + className);
    return JavaObject(impl->Construct(args));
}

JavaValue JavaObject::CallWith(std::string_view method, const JavaArgs& args) const {
    if (!_instance)
        throw JavaException("java.lang.NullPointerException: call of " + std::string(method) + " on null");
    if (JavaVM::debugLogging())
        engine::Log::Info("JNI: " + _instance->ClassName() + "." + std::string(method));
    return _instance->Call(method, args);
}

JavaValue JavaObject::GetField(std::string_view field) const {
    if (!_instance)
        throw JavaException("java.lang.NullPointerException: field " + std::string(field) + " of null");
    return _instance->Get(field);
}

// The lookup reads _name, so _name must be declared before _impl in the class. Holding the shared
// pointer keeps the implementation usable after UnregisterAll.
JavaClass::JavaClass(std::string name) : _name(std::move(name)), _impl(JavaVM::FindClass(_name)) {
    if (!_impl) throw JavaException("java.lang.ClassNotFoundException: " + _name);
}

JavaValue JavaClass::CallStaticWith(std::string_view method, const JavaArgs& args) const {
    if (JavaVM::debugLogging()) engine::Log::Info("JNI: " + _name + "." + std::string(method));
    return _impl->CallStatic(method, args);
}

JavaValue JavaClass::GetStaticField(std::string_view field) const {
    return _impl->GetStatic(field);
}

void JavaVM::RegisterClass(const std::string& name, std::shared_ptr<JavaClassImpl> impl) {
    std::lock_guard g(Classes().lock);
    Classes().classes[name] = std::move(impl);
}

std::shared_ptr<JavaClassImpl> JavaVM::FindClass(std::string_view name) {
    // Has to come before the lock: RegisterClass takes the same mutex, which is not recursive, so
    // registering classes from inside this call would deadlock.
    StandIns::Ensure();
    std::lock_guard g(Classes().lock);
    auto it = Classes().classes.find(name);
    return it == Classes().classes.end() ? nullptr : it->second;
}

void JavaVM::UnregisterAll() {
    // The classes are swapped out and destroyed after the lock is released, so a destructor that
    // reaches the registry does not deadlock.
    std::map<std::string, std::shared_ptr<JavaClassImpl>, std::less<>> old;
    {
        std::lock_guard g(Classes().lock);
        old.swap(Classes().classes);
    }
}

void JavaVM::SetDebugLogging(bool on) {
    s_debug = on;
}

bool JavaVM::debugLogging() {
    return s_debug;
}

std::string JavaArgString(const JavaArgs& args, std::size_t i) {
    // A missing argument and a null both read as an empty string; any other kind throws
    // ClassCastException.
    return i < args.size() ? args[i].As<std::string>() : std::string();
}

// Returns the exception instead of throwing it, so callers write the throw themselves and the
// compiler sees that the path ends there.
JavaException NoSuchMethod(std::string_view className, std::string_view method) {
    return JavaException("java.lang.NoSuchMethodError: " + std::string(className) + "." +
                         std::string(method));
}

}  // namespace platform
