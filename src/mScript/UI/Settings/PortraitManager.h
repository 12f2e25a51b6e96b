#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "mScript/UI/Settings/PortraitItem.h"

// The portrait table and the progress of each portrait's task. Kept across scene changes.
class PortraitManager : public engine::Component {
  public:
    static constexpr int kPages = 5;
    static constexpr int kPortraits = 53;

    // One page of the picker as the data gives it.
    struct PortraitPage {
        int page = 0;
        std::vector<PortraitItem> items;
    };

    static PortraitManager* instance;

    // The table as the data gives it, and as checked: pages 0 to 4, each in display order.
    std::vector<PortraitPage> pages;
    std::map<int, std::vector<PortraitItem>> portraits;
    // The cached totals of plays and wins are stale.
    bool needNewData = true;
    int CachePlayTimes = 0;
    int CacheWinTimes = 0;

    // Takes the pages, leaving out (with an error) what does not fit: a page outside 0 to 4, an id
    // outside 1 to 53 or given twice, an island task of an area that does not exist.
    void SetPages(const std::vector<PortraitPage>& pages);

    const PortraitItem* GetPortraitByPageAndIndex(int page, int index) const;
    const std::vector<PortraitItem>& getPortraitItemsByPage(int page) const;
    int GetCurrentProcessByPageAndIndex(int page, int index);
    // What the portrait's progress must reach.
    int GetTargetByPageAndIndex(int page, int index) const;
    // Every portrait not unlocked yet whose progress reached its target, as [page, index].
    std::vector<std::array<int, 2>> GetNewPortraits();

    static int Progress(const PortraitItem& item, PortraitManager* cache);
    static int Target(const PortraitItem& item);

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
