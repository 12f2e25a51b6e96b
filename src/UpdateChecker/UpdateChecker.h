#pragma once

#include <string>

// The update checker as the launch prepares it; its prompts come with their own issue.
class UpdateChecker {
  public:
    static void SetLanguage(const std::string& language);
    static void Init(bool debug);
    static void SetUpdateRewardDefault(bool value);

    static const std::string& Language();
    static bool Initialised();
    static bool UpdateRewardDefault();
    static void ResetStatics();
};
