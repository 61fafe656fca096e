#include "framework/Core/Localization/LocalizedText.h"

#include "framework/Core/Localization/LanguageObserver.h"
#include "framework/Core/Localization/LocalizationManager.h"
#include "framework/Core/Main/Main.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/text/text_mesh.h"
#include "engine/text/world_rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"

namespace Zarvo {

LocalizedText::~LocalizedText() = default;

void LocalizedText::Awake()
{
    if (auto* text = GetComponent<engine::Text>()) {
        textComponent.uiText = text;
    } else if (auto* world = GetComponent<engine::WorldRichText>()) {
        textComponent.worldRichText = world;
    } else if (auto* rich = GetComponent<engine::UIRichText>()) {
        textComponent.uiRichText = rich;
    } else if (auto* mesh = GetComponent<engine::TextMesh>()) {
        textComponent.textMesh = mesh;
    } else {
        engine::Debug::LogWarning("No suitable text component found on " + gameObject()->name());
    }
}

void LocalizedText::Start()
{
    if (isUpdateOnStart && textComponent.found()) {
        UpdateText();
    }
    LanguageObserver::Add(this);
}

void LocalizedText::OnEnable()
{
    const LocalizationManager* localization = Main::Localization();
    if (localization != nullptr && localization->IsSetDefaultLanguage()
        && currentLanguage != localization->GetCurrentLanguage()) {
        currentLanguage = localization->GetCurrentLanguage();
        UpdateText();
    }
}

void LocalizedText::OnDestroy()
{
    LanguageObserver::Remove(this);
}

void LocalizedText::UpdateText(engine::Boxed /*data*/)
{
    if (!textComponent.found()) {
        return;
    }
    const LocalizationManager* localization = Main::Localization();
    if (localization == nullptr) {
        return;
    }
    const std::string text = localization->GetKey(key);
    if (!text.empty()) {
        SetText(text);
    }
}

void LocalizedText::SetText(std::string_view text)
{
    if (textComponent.uiText) {
        textComponent.uiText->SetText(text);
    } else if (textComponent.worldRichText) {
        textComponent.worldRichText->SetText(text);
    } else if (textComponent.uiRichText) {
        textComponent.uiRichText->SetText(text);
    } else if (textComponent.textMesh) {
        textComponent.textMesh->SetText(text);
    }
}

} // namespace Zarvo
