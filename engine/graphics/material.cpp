/*
 * Stores a material's properties as a flat list of named variants, searched from the front by
 * name. The constructor and SetShaderName fill in the defaults from a fixed table through Declare,
 * which leaves existing names alone. Setters go through Slot, which creates or retypes an entry,
 * while getters go through Get, which yields nothing when the name is missing or holds another
 * type. Keywords are a separate list of distinct strings, and nothing here ties them to the shader
 * or the properties.
 */
#include "engine/graphics/material.h"

#include "engine/graphics/shaders.h"
#include "engine/graphics/texture.h"

#include <algorithm>

namespace engine {

namespace {

// Tells Declare which alternative of the property variant to store for a table row.
enum class Kind : uint8_t {
    Color,
    Float,
    Texture,
};

// One default of one shader. Declare reads color for Kind::Color and number for Kind::Float; a
// Kind::Texture row uses neither and starts as an empty TextureSlot, so the values given there are
// fillers.
struct Declaration {
    std::string_view shader;
    std::string_view property;
    Kind kind;
    Color color{};
    float number = 0.0f;
};

// The properties the built-in shaders declare, with their defaults.
constexpr Declaration kDeclarations[] = {
    {Material::uiDefaultShader, "_Color", Kind::Color, Color::white, 0.0f},
    {Material::uiDefaultShader, "_MainTex", Kind::Texture, Color::clear, 0.0f},
    {Material::spritesDefaultShader, "_Color", Kind::Color, Color::white, 0.0f},
    {Material::spritesDefaultShader, "_MainTex", Kind::Texture, Color::clear, 0.0f},
    {Material::unlitColorShader, "_Color", Kind::Color, Color::white, 0.0f},
    {Material::unlitTextureShader, "_MainTex", Kind::Texture, Color::clear, 0.0f},
    {Material::standardShader, "_Color", Kind::Color, Color::white, 0.0f},
    {Material::standardShader, "_MainTex", Kind::Texture, Color::clear, 0.0f},
    {Material::standardShader, "_Glossiness", Kind::Float, Color::clear, 0.5f},
    {Material::standardShader, "_Metallic", Kind::Float, Color::clear, 0.0f},
    {Material::standardShader, "_EmissionColor", Kind::Color, Color::black, 0.0f},
    {Shaders::vertexLit, "_Color", Kind::Color, Color::white, 0.0f},
    {Shaders::vertexLit, "_MainTex", Kind::Texture, Color::clear, 0.0f},
    {Shaders::vertexLit, "_EmissionColor", Kind::Color, Color::black, 0.0f},
};

} // namespace

// The base is initialised before shaderName_, so shaderName can still be copied as the object's
// name here and is moved from afterwards.
Material::Material(std::string shaderName, std::string name)
    : Object(name.empty() ? shaderName : std::move(name))
    , shaderName_(std::move(shaderName))
{
    Declare();
}

Material::~Material() = default;

void Material::Declare()
{
    for (const Declaration& declaration : kDeclarations) {
        // The name alone decides, so a value set earlier survives even if its type differs from
        // the declared one.
        if (declaration.shader != shaderName_ || Find(declaration.property) != nullptr) {
            continue;
        }
        switch (declaration.kind) {
        case Kind::Color:
            properties_.push_back({std::string(declaration.property), declaration.color});
            break;
        case Kind::Float:
            properties_.push_back({std::string(declaration.property), declaration.number});
            break;
        case Kind::Texture:
            properties_.push_back({std::string(declaration.property), TextureSlot{}});
            break;
        }
    }
}

void Material::SetShaderName(std::string shaderName)
{
    // Properties of the former shader are not removed: going from Standard to Unlit/Color leaves
    // _Metallic readable, and going back finds its old value.
    shaderName_ = std::move(shaderName);
    Declare();
}

const Material::Property* Material::Find(std::string_view name) const
{
    for (const Property& property : properties_) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

// Finds or creates the named property and makes it hold a T. A property of another type is reset
// to T{} first, so SetFloat on an int property turns it into a float. The reference points into
// properties_ and is good until the list next grows or is replaced, so the setters write through
// it at once.
template <typename T>
T& Material::Slot(std::string_view name)
{
    for (Property& property : properties_) {
        if (property.name == name) {
            if (!std::holds_alternative<T>(property.value)) {
                property.value = T{};
            }
            return std::get<T>(property.value);
        }
    }
    properties_.push_back({std::string(name), T{}});
    return std::get<T>(properties_.back().value);
}

// Returns the value if the property exists and holds exactly a T, otherwise nullptr. Conversions
// between types are left to the getters.
template <typename T>
const T* Material::Get(std::string_view name) const
{
    const Property* property = Find(name);
    return property != nullptr ? std::get_if<T>(&property->value) : nullptr;
}

bool Material::HasProperty(std::string_view name) const
{
    return Find(name) != nullptr;
}

Color Material::GetColor(std::string_view name) const
{
    if (const Color* value = Get<Color>(name)) {
        return *value;
    }
    // A colour stored with SetVector reads back component by component: x, y, z, w become r, g, b,
    // a. GetVector does the reverse.
    if (const Vector4* value = Get<Vector4>(name)) {
        return {value->x, value->y, value->z, value->w};
    }
    return Color::clear;
}

void Material::SetColor(std::string_view name, Color value)
{
    Slot<Color>(name) = value;
}

float Material::GetFloat(std::string_view name) const
{
    if (const float* value = Get<float>(name)) {
        return *value;
    }
    if (const int32_t* value = Get<int32_t>(name)) {
        return static_cast<float>(*value);
    }
    return 0.0f;
}

void Material::SetFloat(std::string_view name, float value)
{
    Slot<float>(name) = value;
}

int32_t Material::GetInt(std::string_view name) const
{
    if (const int32_t* value = Get<int32_t>(name)) {
        return *value;
    }
    if (const float* value = Get<float>(name)) {
        // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<int32_t>(*value);
    }
    return 0;
}

void Material::SetInt(std::string_view name, int32_t value)
{
    Slot<int32_t>(name) = value;
}

Vector4 Material::GetVector(std::string_view name) const
{
    if (const Vector4* value = Get<Vector4>(name)) {
        return *value;
    }
    if (const Color* value = Get<Color>(name)) {
        return {value->r, value->g, value->b, value->a};
    }
    return Vector4::zero;
}

void Material::SetVector(std::string_view name, Vector4 value)
{
    Slot<Vector4>(name) = value;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const
{
    const TextureSlot* slot = Get<TextureSlot>(name);
    return slot != nullptr ? slot->texture : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    // Just the texture is replaced, so an offset and scale set before stay in the slot. Setting
    // either of those first also works: it creates a slot with no texture, and HasProperty is true
    // from then on.
    Slot<TextureSlot>(name).texture = std::move(texture);
}

Vector2 Material::GetTextureOffset(std::string_view name) const
{
    const TextureSlot* slot = Get<TextureSlot>(name);
    return slot != nullptr ? slot->offset : Vector2::zero;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset)
{
    Slot<TextureSlot>(name).offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view name) const
{
    const TextureSlot* slot = Get<TextureSlot>(name);
    return slot != nullptr ? slot->scale : Vector2::one;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale)
{
    Slot<TextureSlot>(name).scale = scale;
}

void Material::EnableKeyword(std::string_view keyword)
{
    // Keeps the list free of duplicates; enabling a keyword again leaves it at its first place in
    // the order.
    if (!IsKeywordEnabled(keyword)) {
        keywords_.emplace_back(keyword);
    }
}

void Material::DisableKeyword(std::string_view keyword)
{
    std::erase(keywords_, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::CopyPropertiesFromMaterial(const Material& other)
{
    // The object's name stays as it was. Texture slots copy the pointer, so both materials then
    // refer to the same textures.
    shaderName_ = other.shaderName_;
    properties_ = other.properties_;
    keywords_ = other.keywords_;
}

} // namespace engine
