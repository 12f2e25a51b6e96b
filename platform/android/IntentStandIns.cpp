/*
 * Lets the game build Android intents through the bridge and records the ones it starts.
 * IntentClass makes intents and choosers, whose setters fill a Started record; ComponentName and
 * Uri objects serve as arguments to them. StartActivity turns that record into one line of JSON,
 * adds the record to a list under the lock, then appends the line to the file and logs it. The
 * package manager is separate from this: it only lists the package names from PlatformSettings.
 * Install must have registered the classes before the game can construct any of them.
 */
#include "platform/android/IntentStandIns.h"

#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "platform/PlatformSettings.h"

namespace platform {

namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActionChooser = "android.intent.action.CHOOSER";

struct State {
    std::mutex lock;
    std::vector<IntentStandIns::Started> started;
};

State& S() {
    static State* s = new State();
    return *s;
}

class ComponentName : public JavaInstance {
  public:
    ComponentName(std::string package, std::string cls) : package(std::move(package)), cls(std::move(cls)) {}
    std::string ClassName() const override { return "android.content.ComponentName"; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        if (method == "getPackageName") return package;
        if (method == "getClassName") return cls;
        if (method == "flattenToString") return package + "/" + cls;
        return JavaInstance::Call(method, args);
    }
    std::string package, cls;
};

class Uri : public JavaInstance {
  public:
    explicit Uri(std::string text) : text(std::move(text)) {}
    std::string ClassName() const override { return "android.net.Uri"; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        if (method == "toString") return text;
        return JavaInstance::Call(method, args);
    }
    std::string text;
};

// The text of an argument that may be a string or a URI.
std::string TextOf(const JavaValue& v) {
    // Null and objects other than a Uri give an empty text. Numbers and booleans are not
    // converted: an int throws ClassCastException in As<JavaObject>.
    if (std::holds_alternative<std::string>(v.storage())) return v.As<std::string>();
    if (auto obj = v.As<JavaObject>(); auto uri = std::dynamic_pointer_cast<Uri>(obj.instance()))
        return uri->text;
    return {};
}

// Setters write into the Started record and return the intent itself, as in Java, so that calls
// can be chained. Methods not handled here throw NoSuchMethodError.
class Intent : public JavaInstance {
  public:
    std::string ClassName() const override { return kIntent; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        auto self = [this] { return JavaValue(shared_from(this)); };
        if (method == "setAction") {
            s.action = JavaArgString(args, 0);
            return self();
        }
        if (method == "setType") {
            s.type = JavaArgString(args, 0);
            return self();
        }
        if (method == "setData") {
            s.data = args.empty() ? std::string() : TextOf(args[0]);
            return self();
        }
        if (method == "setComponent") {
            auto c = args.empty()
                         ? nullptr
                         : std::dynamic_pointer_cast<ComponentName>(args[0].As<JavaObject>().instance());
            // Stored as "package/class": package "a.b" and class "a.b.Main" give "a.b/a.b.Main".
            // Null, or an object that is not a ComponentName, clears the field.
            s.component = c ? c->package + "/" + c->cls : std::string();
            return self();
        }
        if (method == "setPackage") {
            // Shares the field with setComponent, so the later of the two calls wins. With only a
            // package the text has no slash.
            s.component = JavaArgString(args, 0);
            return self();
        }
        if (method == "putExtra") {
            if (args.size() < 2) throw NoSuchMethod(kIntent, method);
            // A key that is set again replaces its earlier value. The value goes through TextOf,
            // so a null is kept as an empty text.
            s.extras[JavaArgString(args, 0)] = TextOf(args[1]);
            return self();
        }
        if (method == "addFlags") {
            // Adds bits to those already set, where setFlags replaces them: flags 1, then
            // addFlags(2), give 3, but setFlags(2) gives 2.
            s.flags |= args.empty() ? 0 : args[0].As<int>();
            return self();
        }
        if (method == "setFlags") {
            s.flags = args.empty() ? 0 : args[0].As<int>();
            return self();
        }
        if (method == "getAction") return s.action;
        return JavaInstance::Call(method, args);
    }
    static std::shared_ptr<JavaInstance> shared_from(Intent* i) { return i->weak.lock(); }

    IntentStandIns::Started s;
    // The intent a chooser offers.
    std::shared_ptr<Intent> target;
    // Filled in by MakeIntent, the only place that should create intents. One made without it
    // would return null from its setters and break the chain. Weak, so that the intent does not
    // keep itself alive.
    std::weak_ptr<Intent> weak;
};

std::shared_ptr<Intent> MakeIntent() {
    auto i = std::make_shared<Intent>();
    i->weak = i;
    return i;
}

class IntentClass : public JavaClassImpl {
  public:
    JavaValue GetStatic(std::string_view field) override {
        if (field == "ACTION_SEND") return "android.intent.action.SEND";
        if (field == "ACTION_SENDTO") return "android.intent.action.SENDTO";
        if (field == "ACTION_VIEW") return "android.intent.action.VIEW";
        if (field == "EXTRA_TEXT") return "android.intent.extra.TEXT";
        if (field == "EXTRA_SUBJECT") return "android.intent.extra.SUBJECT";
        if (field == "FLAG_ACTIVITY_NEW_TASK") return 0x10000000;
        return JavaClassImpl::GetStatic(field);
    }
    JavaValue CallStatic(std::string_view method, const JavaArgs& args) override {
        if (method != "createChooser") return JavaClassImpl::CallStatic(method, args);
        // A missing argument, null or an object that is not an intent ends in the exception below,
        // so a chooser made here has a target.
        auto target =
            args.empty() ? nullptr : std::dynamic_pointer_cast<Intent>(args[0].As<JavaObject>().instance());
        if (!target) throw JavaException("java.lang.NullPointerException: createChooser(null)");
        auto chooser = MakeIntent();
        chooser->s.action = kActionChooser;
        chooser->s.chooserTitle = args.size() > 1 ? TextOf(args[1]) : std::string();
        // Shared, not copied: changes made to the offered intent after createChooser still show up
        // when the chooser is started.
        chooser->target = target;
        return JavaValue(std::shared_ptr<JavaInstance>(chooser));
    }
    // Covers Intent(), Intent(action) and Intent(action, uri). Further arguments are ignored.
    std::shared_ptr<JavaInstance> Construct(const JavaArgs& args) override {
        auto i = MakeIntent();
        if (!args.empty()) i->s.action = JavaArgString(args, 0);
        if (args.size() > 1) i->s.data = TextOf(args[1]);
        return i;
    }
};

class ComponentNameClass : public JavaClassImpl {
  public:
    std::shared_ptr<JavaInstance> Construct(const JavaArgs& args) override {
        // Both arguments must be strings (package, class). Passing a context object first, which
        // Android also allows, throws ClassCastException here.
        return std::make_shared<ComponentName>(JavaArgString(args, 0), JavaArgString(args, 1));
    }
};

class UriClass : public JavaClassImpl {
  public:
    JavaValue CallStatic(std::string_view method, const JavaArgs& args) override {
        // Accepts any string as it is; nothing is parsed or checked, and toString gives back the
        // same text.
        if (method == "parse")
            return JavaValue(std::shared_ptr<JavaInstance>(std::make_shared<Uri>(JavaArgString(args, 0))));
        return JavaClassImpl::CallStatic(method, args);
    }
};

class PackageInfo : public JavaInstance {
  public:
    explicit PackageInfo(std::string name) : packageName(std::move(name)) {}
    std::string ClassName() const override { return "android.content.pm.PackageInfo"; }
    // The package name is a field in Java, not a method, so it is read through Get.
    JavaValue Get(std::string_view field) override {
        if (field == "packageName") return packageName;
        return JavaInstance::Get(field);
    }
    std::string packageName;
};

class List : public JavaInstance {
  public:
    std::string ClassName() const override { return "java.util.List"; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        if (method == "size") return static_cast<int>(items.size());
        if (method == "get") {
            // A missing index becomes -1 and so fails the range check, which has to come before
            // the cast to size_t. With two items, 0 and 1 are valid and 2 throws.
            const int i = args.empty() ? -1 : args[0].As<int>();
            if (i < 0 || i >= static_cast<int>(items.size()))
                throw JavaException("java.lang.IndexOutOfBoundsException: " + std::to_string(i));
            return JavaValue(items[static_cast<std::size_t>(i)]);
        }
        return JavaInstance::Call(method, args);
    }
    std::vector<std::shared_ptr<JavaInstance>> items;
};

class PackageManagerInstance : public JavaInstance {
  public:
    std::string ClassName() const override { return "android.content.pm.PackageManager"; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        if (method == "getInstalledPackages") {
            // Built anew at each call, so a list the game still holds does not change with the
            // settings.
            auto list = std::make_shared<List>();
            for (const std::string& name : PlatformSettings::InstalledPackages())
                list->items.push_back(std::make_shared<PackageInfo>(name));
            return JavaValue(std::shared_ptr<JavaInstance>(list));
        }
        return JavaInstance::Call(method, args);
    }
};

// Writes every field, empty ones too, so each line has the same seven keys. The library sorts them
// by name, whatever the order of these assignments.
nlohmann::json ToJson(const IntentStandIns::Started& s) {
    nlohmann::json j;
    j["action"] = s.action;
    j["component"] = s.component;
    j["type"] = s.type;
    j["data"] = s.data;
    j["extras"] = s.extras;
    j["flags"] = s.flags;
    j["chooserTitle"] = s.chooserTitle;
    return j;
}

}  // namespace

void IntentStandIns::Install() {
    JavaVM::RegisterClass(kIntent, std::make_shared<IntentClass>());
    JavaVM::RegisterClass("android.content.ComponentName", std::make_shared<ComponentNameClass>());
    JavaVM::RegisterClass("android.net.Uri", std::make_shared<UriClass>());
}

JavaValue IntentStandIns::StartActivity(const JavaArgs& args) {
    auto intent =
        args.empty() ? nullptr : std::dynamic_pointer_cast<Intent>(args[0].As<JavaObject>().instance());
    if (!intent) throw JavaException("java.lang.NullPointerException: startActivity(null)");
    // A chooser is recorded as the intent it offers, with its title.
    Started s = intent->target ? intent->target->s : intent->s;
    // Only the title is taken from the chooser; its own action and flags do not reach the record.
    // One level is unwrapped: a chooser around a chooser is recorded as the inner one with the
    // outer title.
    if (intent->target) s.chooserTitle = intent->s.chooserTitle;
    // Without an indent, dump gives a single line and escapes line breaks inside texts, which
    // keeps the file at one intent per line. It throws on invalid UTF-8, and then nothing has been
    // recorded yet.
    const std::string line = ToJson(s).dump();
    {
        // Held for the list alone, not for the file and log work below.
        std::lock_guard g(S().lock);
        S().started.push_back(s);
    }
    engine::Files::AppendText(engine::Files::Combine(engine::Paths::persistentDataPath(), kFileName),
                              line + "\n");
    engine::Log::Info("Intent started (no app takes it on a desktop): " + line);
    return {};
}

JavaValue IntentStandIns::PackageManager() {
    return JavaValue(std::shared_ptr<JavaInstance>(std::make_shared<PackageManagerInstance>()));
}

std::vector<IntentStandIns::Started> IntentStandIns::StartedIntents() {
    std::lock_guard g(S().lock);
    return S().started;
}

void IntentStandIns::Reset() {
    std::lock_guard g(S().lock);
    // Only the list in memory is emptied; lines already in the file stay.
    S().started.clear();
}

}  // namespace platform
