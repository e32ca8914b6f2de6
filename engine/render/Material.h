#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/ShaderKind.h"

namespace engine {

class Texture;

// Shading settings shared by every renderer that holds the same shared_ptr: recolouring a
// shared material recolours all of them at once. Properties are looked up by name, with
// the names the game's content uses.
class Material {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kOutline = "_Outline";  // outline width in metres
    static constexpr std::string_view kOutlineColor = "_OutlineColor";
    static constexpr std::string_view kGlossiness = "_Glossiness";        // 0 matte .. 1 mirror-like highlight
    static constexpr std::string_view kEmissionColor = "_EmissionColor";  // added after lighting (lamps)
    static constexpr std::string_view kTopColor = "_TopColor";            // sky
    static constexpr std::string_view kHorizonColor = "_HorizonColor";    // sky
    static constexpr std::string_view kBottomColor = "_BottomColor";      // sky
    static constexpr std::string_view kExponent = "_Exponent";            // sky: sharpness of the horizon band

    explicit Material(ShaderKind kind = ShaderKind::Lit, Color color = Color::white);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    [[nodiscard]] static std::shared_ptr<Material> Create(ShaderKind kind = ShaderKind::Lit,
                                                          Color color = Color::white);
    [[nodiscard]] static std::shared_ptr<Material> Sky(Color top, Color horizon, Color bottom, float exponent = 1.5f);

    [[nodiscard]] ShaderKind Kind() const { return kind_; }
    void SetKind(ShaderKind kind);
    [[nodiscard]] BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode blend);
    [[nodiscard]] bool Culling() const { return cullBackFaces_; }
    // Off for thin things seen from both sides (flags, decals).
    void SetCulling(bool cullBackFaces);

    void SetColor(std::string_view name, const Color& c);
    // White when unset.
    [[nodiscard]] Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    [[nodiscard]] float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    // Texture repeat and offset, in uv units.
    void SetTextureScale(std::string_view name, glm::vec2 scale);
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    [[nodiscard]] glm::vec2 GetTextureScale(std::string_view name) const;
    [[nodiscard]] glm::vec2 GetTextureOffset(std::string_view name) const;
    [[nodiscard]] bool HasProperty(std::string_view name) const;

    // The "_Color" and "_MainTex" shorthands.
    [[nodiscard]] Color color() const { return GetColor(kColor); }
    void SetColor(const Color& c) { SetColor(kColor, c); }
    [[nodiscard]] std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTex, std::move(t)); }

    // Grows on every change, so draw-side caches can tell.
    [[nodiscard]] unsigned Version() const { return version_; }

private:
    struct ColorProperty {
        std::string name;
        Color value;
    };
    struct FloatProperty {
        std::string name;
        float value;
    };
    struct TextureProperty {
        std::string name;
        std::shared_ptr<Texture> texture;
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
    };
    TextureProperty* FindTexture(std::string_view name);
    const TextureProperty* FindTexture(std::string_view name) const;
    TextureProperty& TextureSlot(std::string_view name);

    ShaderKind kind_;
    BlendMode blend_ = BlendMode::Opaque;
    bool cullBackFaces_ = true;
    std::vector<ColorProperty> colors_;
    std::vector<FloatProperty> floats_;
    std::vector<TextureProperty> textures_;
    unsigned version_ = 1;
};

}  // namespace engine
