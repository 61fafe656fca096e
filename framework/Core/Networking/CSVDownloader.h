#pragma once
// A one-shot downloader on an object of its own: it downloads a text (a CSV table) by URL, hands it
// to the callback, then destroys its object, whether the download succeeded or not. A failure is
// written to the engine's log as an error and the callback is not called.
//
//   auto* downloader = GameObject::Create("CSV")->AddComponent<CSVDownloader>();
//   downloader->DownloadCSV(url, [](std::string table) { ... });

#include "engine/core/action.h"
#include "engine/core/behaviour.h"

#include <string>

class CSVDownloader : public engine::Behaviour {
public:
    CSVDownloader() = default;
    CSVDownloader(const CSVDownloader&) = default;
    ~CSVDownloader() override;

    // The request is sent at once.
    void DownloadCSV(std::string url, engine::Action<std::string> callback);

private:
    static engine::Routine Run(
        engine::Ref<CSVDownloader> self, std::string url, engine::Action<std::string> callback);
};
