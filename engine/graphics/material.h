#pragma once
// Materials as data: a shader name and named properties. An asset: held by std::shared_ptr, shared
// by every renderer and graphic that uses it, so a change shows on all of them; a renderer's own
// instance is a copy (see Renderer::material()).
//
// A property exists once it is set, or when the material's shader declares it (the built-in
// shaders below give their defaults). Reading a missing property gives the type's default: clear
// colour, 0, the zero vector, no texture, offset (0, 0) and scale (1, 1).

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Texture;

class Material : public Object {
public:
    // Built-in shader names; any other name is kept as given, with no declared properties.
    static constexpr std::string_view uiDefaultShader = "UI/Default";
    static constexpr std::string_view spritesDefaultShader = "Sprites/Default";
    static constexpr std::string_view unlitColorShader = "Unlit/Color";
    static constexpr std::string_view unlitTextureShader = "Unlit/Texture";
    static constexpr std::string_view standardShader = "Standard";

    // Named after the shader unless a name is given.
    explicit Material(std::string shaderName, std::string name = {});
    // A copy: the same shader, properties and keywords, none of them shared afterwards.
    Material(const Material& other) = default;
    ~Material() override;

    const std::string& shaderName() const { return shaderName_; }
    // Declares the new shader's properties that are not set yet; set values stay.
    void SetShaderName(std::string shaderName);

    // "_Color", "_MainTex" and its offset and scale.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color color) { SetColor("_Color", color); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

    bool HasProperty(std::string_view name) const;

    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int32_t GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int32_t value);
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // In the order they were enabled.
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // Takes the other material's shader, properties and keywords.
    void CopyPropertiesFromMaterial(const Material& other);

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    using Value = std::variant<Color, float, int32_t, Vector4, TextureSlot>;
    struct Property {
        std::string name;
        Value value;
    };

    const Property* Find(std::string_view name) const;
    template <typename T>
    T& Slot(std::string_view name);
    template <typename T>
    const T* Get(std::string_view name) const;
    void Declare();

    std::string shaderName_;
    std::vector<Property> properties_;
    std::vector<std::string> keywords_;
};

} // namespace engine
