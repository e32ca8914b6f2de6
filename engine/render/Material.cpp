/*
 * Stores shading settings as separate lists of named colours, floats and textures, searched one by
 * one. Setters overwrite the entry of that name or append it, then raise version_, which is how a
 * cache comparing Version() notices. Getters never add an entry and return a default for a missing
 * name. Because the lists are separate, one name can hold a colour and a float at the same time.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <utility>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// The result follows the list's constness, so setters can write through it and const getters
// cannot. It points into the vector, and a later push_back to that list can invalidate it.
template <class List>
auto FindByName(List& list, std::string_view name) -> decltype(&list.front()) {
    auto it = std::find_if(list.begin(), list.end(), [name](const auto& p) { return p.name == name; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

// Goes through SetColor, so a new material already has a "_Color" entry and stands at version 2.
Material::Material(ShaderKind kind, Color color) : kind_(kind) { SetColor(kColor, color); }

std::shared_ptr<Material> Material::Create(ShaderKind kind, Color color) {
    return std::make_shared<Material>(kind, color);
}

std::shared_ptr<Material> Material::Sky(Color top, Color horizon, Color bottom, float exponent) {
    auto m = std::make_shared<Material>(ShaderKind::Sky);
    m->SetColor(kTopColor, top);
    m->SetColor(kHorizonColor, horizon);
    m->SetColor(kBottomColor, bottom);
    m->SetFloat(kExponent, exponent);
    return m;
}

// Counts as a change even when the value stays the same; the setters do not compare first.
void Material::SetKind(ShaderKind kind) {
    kind_ = kind;
    ++version_;
}

void Material::SetBlend(BlendMode blend) {
    blend_ = blend;
    ++version_;
}

void Material::SetCulling(bool cullBackFaces) {
    cullBackFaces_ = cullBackFaces;
    ++version_;
}

void Material::SetColor(std::string_view name, const Color& c) {
    if (ColorProperty* p = FindByName(colors_, name)) {
        p->value = c;
    } else {
        colors_.push_back({std::string(name), c});
    }
    ++version_;
}

Color Material::GetColor(std::string_view name) const {
    const ColorProperty* p = FindByName(colors_, name);
    return p ? p->value : Color::white;
}

void Material::SetFloat(std::string_view name, float v) {
    if (FloatProperty* p = FindByName(floats_, name)) {
        p->value = v;
    } else {
        floats_.push_back({std::string(name), v});
    }
    ++version_;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const FloatProperty* p = FindByName(floats_, name);
    return p ? p->value : fallback;
}

Material::TextureProperty* Material::FindTexture(std::string_view name) { return FindByName(textures_, name); }
const Material::TextureProperty* Material::FindTexture(std::string_view name) const {
    return FindByName(textures_, name);
}

// A new entry starts with no texture, scale 1 and offset 0, so scale and offset may be set before
// the texture. Use the reference at once: adding another entry can move the list.
Material::TextureProperty& Material::TextureSlot(std::string_view name) {
    if (TextureProperty* p = FindTexture(name)) return *p;
    textures_.push_back({std::string(name), nullptr});
    return textures_.back();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    TextureSlot(name).texture = std::move(texture);
    ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const TextureProperty* p = FindTexture(name);
    return p ? p->texture : nullptr;
}

void Material::SetTextureScale(std::string_view name, glm::vec2 scale) {
    TextureSlot(name).scale = scale;
    ++version_;
}

void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
    TextureSlot(name).offset = offset;
    ++version_;
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureProperty* p = FindTexture(name);
    return p ? p->scale : glm::vec2(1.0f);
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const TextureProperty* p = FindTexture(name);
    return p ? p->offset : glm::vec2(0.0f);
}

// Also true for a texture entry that holds null, such as one made by SetTextureScale alone.
bool Material::HasProperty(std::string_view name) const {
    return FindByName(colors_, name) || FindByName(floats_, name) || FindByName(textures_, name);
}

}  // namespace engine
