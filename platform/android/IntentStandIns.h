#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/java/Java.h"

namespace platform {

// Intents, their components and URIs, the chooser, and the package manager's list of installed
// apps (PlatformSettings::InstalledPackages: none on a desktop). Nothing on a desktop can take a
// share intent, so each started one is only recorded: appended as one JSON line to
// "share_intents.jsonl" in the persistent folder, and logged.
class IntentStandIns {
  public:
    // What a started intent said.
    struct Started {
        std::string action;
        std::string component;  // "package/class", or empty
        std::string type;
        std::string data;
        std::map<std::string, std::string> extras;
        int flags = 0;
        std::string chooserTitle;  // empty when started directly
    };

    static constexpr const char* kFileName = "share_intents.jsonl";

    static void Install();
    // Activity.startActivity(intent): records it.
    static JavaValue StartActivity(const JavaArgs& args);
    // Activity.getPackageManager().
    static JavaValue PackageManager();

    // Every intent started since the engine started, in order.
    static std::vector<Started> StartedIntents();
    static void Reset();
};

}  // namespace platform
