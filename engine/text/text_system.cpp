/*
 * Loads the default font on demand and drives the registered text components once a frame. The
 * constructor hooks PrepareForRender into the Runtime's frame, so a current Runtime must exist by
 * then. Clients are held as plain pointers and must remove themselves before they die.
 */
#include "engine/text/text_system.h"

#include "engine/io/settings.h"
#include "engine/text/font.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

constexpr std::string_view kRegularKey = "fonts.regular";
constexpr std::string_view kBoldKey = "fonts.bold";
constexpr std::string_view kFallbackKey = "fonts.fallback";
constexpr std::string_view kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr std::string_view kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr std::string_view kFallbackPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Looked up through fontconfig when the files are missing.
constexpr std::string_view kRegularFamily = "DejaVu Sans";
constexpr std::string_view kFallbackFamily = "WenQuanYi Micro Hei";

} // namespace

TextSystem::TextSystem()
{
    renderHook_ = Runtime::current()->AddFrameHook(FrameOrder::text, [this] { PrepareForRender(); });
}

TextSystem::~TextSystem()
{
    // The Runtime may already be gone here, and the hook with it.
    if (Runtime* runtime = Runtime::current()) {
        runtime->RemoveFrameHook(renderHook_);
    }
}

const std::shared_ptr<Font>& TextSystem::defaultFont()
{
    if (!defaultLoaded_) {
        // Set before loading, so a failed load is not tried again on each call.
        defaultLoaded_ = true;
        defaultFont_
            = Font::LoadDefault(FontSource::FromSetting(Settings::GetString(kRegularKey, kRegularPath),
                                    std::string(kRegularFamily)),
                FontSource::FromSetting(
                    Settings::GetString(kBoldKey, kBoldPath), std::string(kRegularFamily), "Bold"),
                FontSource::FromSetting(
                    Settings::GetString(kFallbackKey, kFallbackPath), std::string(kFallbackFamily)));
    }
    return defaultFont_;
}

void TextSystem::Add(Client* client)
{
    if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) {
        clients_.push_back(client);
    }
}

void TextSystem::Remove(const Client* client)
{
    // The slot is emptied rather than erased, so a client may leave during the frame pass. If A, B
    // and C are registered and A's call removes B, C stays at index 2 and still gets its turn.
    for (Client*& slot : clients_) {
        if (slot == client) {
            slot = nullptr;
            holes_ = true;
        }
    }
}

void TextSystem::PrepareForRender()
{
    // Goes by index because a client's call may add another, which can reallocate the vector and
    // would break iterators.
    for (size_t i = 0; i < clients_.size(); ++i) {
        if (Client* client = clients_[i]) {
            client->PrepareForRender();
        }
    }
    if (holes_) {
        std::erase(clients_, nullptr);
        holes_ = false;
    }
}

} // namespace engine
