#pragma once

#include <memory>

#include "engine/template/TemplateCodec.h"
#include "mScript/Lottery/LotteryItem.h"
#include "mScript/Lottery/LotteryItemBundle.h"

// How templates write prizes and bundles: each build makes objects of its own, since draws use
// them up. Seen wherever a field of these kinds is registered.
template <>
struct engine::TemplateCodec<std::shared_ptr<LotteryItem>> {
    static bool Compile(const nlohmann::json& j, CompileContext& cc,
                        TemplateValueWriter<std::shared_ptr<LotteryItem>>& out);
};

template <>
struct engine::TemplateCodec<std::shared_ptr<LotteryItemBundle>> {
    static bool Compile(const nlohmann::json& j, CompileContext& cc,
                        TemplateValueWriter<std::shared_ptr<LotteryItemBundle>>& out);
};
