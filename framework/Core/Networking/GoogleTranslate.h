#pragma once
// Translation of a text through a public web translation service (its host is the setting
// "net.translateHost"), on demand:
//
//   GoogleTranslate::Instance()->TranslateText("en", "vi", "Hello", [](bool ok, std::string text) { ... });
//
// The request runs as a routine of the view module (Main::UI()), with the engine's time-out. The
// callback gets true and the translation, or false and "" when the request failed, the view module
// is missing, or the answer is not the service's nested arrays with a text first.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zarvo {

class GoogleTranslate : public engine::Behaviour {
public:
    using Callback = engine::Action<bool, std::string>;

    static constexpr std::string_view kHostSetting = "net.translateHost";

    GoogleTranslate() = default;
    GoogleTranslate(const GoogleTranslate&) = default;
    ~GoogleTranslate() override;

    // The component in use; a new object "GoogleTranslate" with one when there is none (it is not
    // kept across scene loads).
    static GoogleTranslate* Instance();

    void TranslateText(std::string_view sourceLanguage, std::string_view targetLanguage,
        std::string_view sourceText, Callback callback);

    // The request's address: the host, "/translate_a/single", then the query with the language codes
    // and the text each escaped as a form field.
    static std::string BuildUrl(
        std::string_view sourceLanguage, std::string_view targetLanguage, std::string_view sourceText);
    // The first element of the first entry of the answer's first array; nothing when the answer has
    // no such text.
    static std::optional<std::string> ParseAnswer(std::string_view body);

private:
    static engine::Routine Translate(std::string url, Callback callback);

    inline static engine::Ref<GoogleTranslate> _instance;
};

} // namespace Zarvo
