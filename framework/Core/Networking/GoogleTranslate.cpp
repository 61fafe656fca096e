/*
 * Turns a text and two language codes into a GET request, and the JSON reply into a translation or
 * a failure. TranslateText builds the address and starts Translate on the view module, which
 * awaits the reply and lets ParseAnswer pick out the text.
 */
#include "framework/Core/Networking/GoogleTranslate.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Networking/HostUrl.h"
#include "framework/Core/Networking/WebRequestManager.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Development/Debug/Logg.h"

#include "engine/core/game_object.h"
#include "engine/io/json.h"
#include "engine/net/http_request.h"

namespace Zarvo {

GoogleTranslate::~GoogleTranslate() = default;

GoogleTranslate* GoogleTranslate::Instance()
{
    // The reference reads as empty once its component is destroyed, for example by a scene load,
    // and a new object then takes its place.
    if (!_instance) {
        _instance = engine::GameObject::Create("GoogleTranslate")->AddComponent<GoogleTranslate>();
    }
    return _instance.get();
}

std::string GoogleTranslate::BuildUrl(
    std::string_view sourceLanguage, std::string_view targetLanguage, std::string_view sourceText)
{
    using engine::net::EscapeURL;
    // Escaping keeps characters of the text from being read as query syntax: "a&b" is sent as
    // "a%26b" and stays within q.
    return HostUrl(kHostSetting, "/translate_a/single") + "?client=gtx&sl=" + EscapeURL(sourceLanguage)
        + "&tl=" + EscapeURL(targetLanguage) + "&dt=t&q=" + EscapeURL(sourceText);
}

std::optional<std::string> GoogleTranslate::ParseAnswer(std::string_view body)
{
    const std::optional<engine::io::JsonTree> answer = engine::io::TryParseJson(body);
    // Each level is checked before it is indexed, so a reply of another shape gives nothing
    // instead of failing. A body of [[["Xin","Hi"]]] yields "Xin".
    if (!answer || !answer->is_array() || answer->empty()) {
        return std::nullopt;
    }
    const auto& sentences = (*answer)[0];
    if (!sentences.is_array() || sentences.empty()) {
        return std::nullopt;
    }
    const auto& first = sentences[0];
    if (!first.is_array() || first.empty() || !first[0].is_string()) {
        return std::nullopt;
    }
    return first[0].get<std::string>();
}

void GoogleTranslate::TranslateText(std::string_view sourceLanguage, std::string_view targetLanguage,
    std::string_view sourceText, Callback callback)
{
    UIManager* ui = Main::UI();
    if (ui == nullptr) {
        Logg::LogError("[GoogleTranslate] The view module is needed to translate");
        // On this path the callback runs before TranslateText returns, so callers must not count
        // on it coming later.
        callback(false, std::string());
        return;
    }
    // BuildUrl copies the views into a string of its own, so the caller's buffers need not outlive
    // this call.
    ui->StartRoutine(Translate(BuildUrl(sourceLanguage, targetLanguage, sourceText), std::move(callback)));
}

engine::Routine GoogleTranslate::Translate(std::string url, Callback callback)
{
    auto request = engine::net::HttpRequest::Get(std::move(url));
    co_await request->Send();
    if (IsFailedRequest(*request)) {
        Logg::LogError(request->error());
        callback(false, std::string());
        co_return;
    }
    std::optional<std::string> translation = ParseAnswer(request->text());
    if (!translation) {
        Logg::LogError("[GoogleTranslate] The answer holds no translation");
        callback(false, std::string());
        co_return;
    }
    callback(true, std::move(*translation));
}

} // namespace Zarvo
