#pragma once
// A text that shows the current language's text of its key: written on its first frame, again
// whenever the language is switched ("UpdateLanguage") and when it is enabled after a switch it
// missed. It writes into the first of these on its object: the UI text, the 3D rich text, the UI
// rich text, the 3D text mesh.

#include "engine/core/behaviour.h"
#include "engine/core/boxed.h"
#include "engine/core/object.h"
#include "engine/net/system_info.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
class WorldRichText;
class UIRichText;
class TextMesh;
} // namespace engine

namespace Zarvo {

class LocalizedText : public engine::Behaviour {
public:
    LocalizedText() = default;
    LocalizedText(const LocalizedText&) = default;
    ~LocalizedText() override;

    // The observer's callback: writes the key's text unless it is empty (`data` is not used).
    void UpdateText(engine::Boxed data = {});
    // Writes the text into the text component; nothing without one.
    void SetText(std::string_view text);

    std::string key;
    bool isUpdateOnStart = true;
    engine::SystemLanguage currentLanguage = engine::SystemLanguage::Afrikaans;
    // The text component found when it woke: exactly one of these is set, or none.
    struct TextComponent {
        engine::Ref<engine::Text> uiText;
        engine::Ref<engine::WorldRichText> worldRichText;
        engine::Ref<engine::UIRichText> uiRichText;
        engine::Ref<engine::TextMesh> textMesh;
        bool found() const { return uiText || worldRichText || uiRichText || textMesh; }
    } textComponent;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace Zarvo
