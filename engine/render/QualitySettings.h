#pragma once

namespace engine {

// Display pacing: 0 draws as fast as allowed, 1 waits for every vertical blank.
class QualitySettings {
  public:
    static int vSyncCount() { return s_vSyncCount; }
    static void SetVSyncCount(int count);
    static void Reset() { s_vSyncCount = 1; }

  private:
    static inline int s_vSyncCount = 1;
};

}  // namespace engine
