/*
 * Builds a timeline by forwarding each call to the TweenManager singleton, naming the sequence and
 * any added tween by index and generation. Sequence adds no state of its own, so a copied handle
 * still refers to the same timeline. The building calls return *this so that they can be chained.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

TweenManager& M() {
    return TweenManager::Instance();
}

TweenCallback Bound(const Object* owner, std::function<void()> fn) {
    TweenCallback cb;
    cb.fn = std::move(fn);
    // Records whether an owner was given at all, apart from the reference itself; the overloads
    // without an owner arrive here with null.
    cb.hasOwner = owner != nullptr;
    // The reference is to a non-const Object, hence the cast; nothing here changes the owner.
    cb.owner = Ref<Object>(const_cast<Object*>(owner));
    return cb;
}

}  // namespace

Sequence Sequence::Create() {
    // The true asks for a sequence; the tween factories pass false.
    const TweenKey k = M().Create(true);
    return {k.index, k.generation};
}

Sequence& Sequence::Append(const Tween& tween) {
    M().Append({_index, _generation}, {tween.slot(), tween.generation()});
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    M().Join({_index, _generation}, {tween.slot(), tween.generation()});
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    M().Insert({_index, _generation}, time, {tween.slot(), tween.generation()});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    M().AppendInterval({_index, _generation}, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    M().PrependInterval({_index, _generation}, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(const Object* owner, Callback fn) {
    M().AppendCallback({_index, _generation}, Bound(owner, std::move(fn)));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, const Object* owner, Callback fn) {
    M().InsertCallback({_index, _generation}, time, Bound(owner, std::move(fn)));
    return *this;
}

}  // namespace engine
