/*
 * Downloads one text in a routine that the component starts on itself, then destroys the
 * component's object.
 */
#include "framework/Core/Networking/CSVDownloader.h"

#include "framework/Core/Networking/WebRequestManager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <exception>

CSVDownloader::~CSVDownloader() = default;

void CSVDownloader::DownloadCSV(std::string url, engine::Action<std::string> callback)
{
    StartRoutine(Run(this, std::move(url), std::move(callback)));
}

// Static, with its arguments held by value, because the routine outlives the DownloadCSV call that
// starts it.
engine::Routine CSVDownloader::Run(
    engine::Ref<CSVDownloader> self, std::string url, engine::Action<std::string> callback)
{
    // The object goes also when the callback fails.
    engine::Action<std::string> guarded = [callback](std::string text) {
        try {
            callback(std::move(text));
        } catch (const std::exception& error) {
            engine::Debug::LogException(error);
        }
    };
    co_await Zarvo::WebRequestManager::Download(std::move(url), std::move(guarded),
        [](std::string error) { engine::Debug::LogError("⚠️ Error downloading CSV: " + error); });
    // The object may have been destroyed while the download was pending; the reference then reads
    // as empty and there is nothing to destroy.
    if (self) {
        engine::Object::Destroy(self->gameObject());
    }
}
