#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/template/TemplateError.h"

namespace engine {

class AnimationClip;
class AudioClip;
struct Sprite;

// What a template's reader knows while it checks one file: where it is (node and field, for the
// messages) and where the errors go. Field readers report through it and look assets up with it.
class CompileContext {
  public:
    CompileContext(std::string file, std::vector<TemplateError>& errors);

    const std::string& file() const { return _file; }
    void SetNode(std::string path) { _node = std::move(path); }
    const std::string& node() const { return _node; }
    // "Image.sprite", "ParticleSystem.bursts[1].count".
    std::string field() const;
    // The current location, without a message.
    TemplateError Where() const;
    void Error(std::string message);
    std::size_t errorCount() const { return _errors.size(); }

    // Names the field (or list element) being read while it lives.
    class Field {
      public:
        Field(CompileContext& cc, std::string part);
        ~Field();
        Field(const Field&) = delete;
        Field& operator=(const Field&) = delete;

      private:
        CompileContext& _cc;
    };

    // "name" from the global set, or "atlas/name"; null with an error when nothing provides it.
    const Sprite* FindSprite(const std::string& ref);
    std::shared_ptr<AudioClip> FindSound(const std::string& name);
    std::shared_ptr<AnimationClip> FindAnimationClip(const std::string& name);

    // Every asset looked up, with what it found: the compiled form is only as good as these.
    struct AssetUse {
        enum class Kind { Sprite, Sound, AnimationClip };
        Kind kind;
        std::string name;
        const void* found;
        // Whether the same lookup still finds the same asset.
        bool Current() const;
    };
    std::vector<AssetUse> TakeAssetUses() { return std::move(_uses); }

  private:
    std::string _file;
    std::string _node;
    std::vector<std::string> _fields;
    std::vector<TemplateError>& _errors;
    std::vector<AssetUse> _uses;
};

}  // namespace engine
