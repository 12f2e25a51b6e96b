/*
 * Builds lottery prizes from their "kind", either with default values or from template data. For
 * templates the fields are compiled once into a writer, and each application of that writer makes
 * a new prize. A new kind has to be added to both chains of tests and needs its own field record
 * at the end.
 */
#include "mScript/Lottery/LotteryItem.h"

#include "engine/template/TemplateFields.h"
#include "mScript/Lottery/InGameLotteryItem.h"
#include "mScript/Lottery/LotteryCodecs.h"
#include "mScript/Lottery/MoneyLotteryItem.h"
#include "mScript/Lottery/RandomLotteryItem.h"

// An unknown kind gives null, so callers must check the result.
std::shared_ptr<LotteryItem> MakeLotteryItem(const std::string& kind) {
    if (kind == "Money") return std::make_shared<MoneyLotteryItem>();
    if (kind == "InGame") return std::make_shared<InGameLotteryItem>();
    if (kind == "Random") return std::make_shared<RandomLotteryItem>();
    return nullptr;
}

namespace {

template <class T>
bool ReadFields(const nlohmann::json& j, engine::CompileContext& cc, engine::TemplateValueWriter<T>& out) {
    // Works on a copy because the input is const. "kind" only selects the class and is not among
    // the registered fields, so it is taken out first.
    nlohmann::json fields = j;
    fields.erase("kind");
    return engine::CompileTemplateValue<T>(fields, cc, out);
}

template <class T>
bool Make(const nlohmann::json& j, engine::CompileContext& cc,
          engine::TemplateValueWriter<std::shared_ptr<LotteryItem>>& out) {
    engine::TemplateValueWriter<T> fields;
    if (!ReadFields<T>(j, cc, fields)) return false;
    // The field writer is captured by value, since the lambda outlives this call. The prize is
    // made inside it, so two builds never share one object.
    out = [fields](std::shared_ptr<LotteryItem>& t, engine::ApplyContext& ac) {
        auto item = std::make_shared<T>();
        fields(*item, ac);
        t = std::move(item);
    };
    return true;
}

}  // namespace

bool engine::TemplateCodec<std::shared_ptr<LotteryItem>>::Compile(
    const nlohmann::json& j, CompileContext& cc, TemplateValueWriter<std::shared_ptr<LotteryItem>>& out) {
    // Data that is not an object gets an empty kind and ends in the error below.
    const std::string kind = j.is_object() ? j.value("kind", "") : "";
    if (kind == "Money") return Make<MoneyLotteryItem>(j, cc, out);
    if (kind == "InGame") return Make<InGameLotteryItem>(j, cc, out);
    if (kind == "Random") return Make<RandomLotteryItem>(j, cc, out);
    cc.Error("a prize needs a \"kind\": Money, InGame or Random");
    return false;
}

VI_TEMPLATE_RECORD(MoneyLotteryItem, f.Field("RangeFrom", &MoneyLotteryItem::RangeFrom);
                   f.Field("RangeTo", &MoneyLotteryItem::RangeTo););
VI_TEMPLATE_RECORD(InGameLotteryItem, f.Field("ItemType", &InGameLotteryItem::ItemType);
                   f.Field("Count", &InGameLotteryItem::Count););
VI_TEMPLATE_RECORD(RandomLotteryItem, f.Field("Count", &RandomLotteryItem::Count);
                   f.Field("RandomItems", &RandomLotteryItem::RandomItems););
