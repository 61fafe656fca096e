#pragma once
// Screen capture that game code can ask for: the frame being drawn, written as a PNG file at the
// end of the frame (after the render and the GUI, before the window presents it).
//
//   engine::ScreenCapture::Request(path, [](bool ok, const std::string& error) { ... });
//
// The pixels come from the frame source the app sets on the Runtime: its window's back buffer,
// which is the offscreen frame in headless runs. Without a source a request fails with "no frame
// to capture". A request's callback runs on the main thread in the frame that served it.

#include "engine/core/runtime.h"
#include "engine/render/window.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ScreenCapture : public Subsystem {
public:
    // Fills the frame's pixels; false with the error text when there is no frame.
    using FrameSource = std::function<bool(FramePixels& pixels, std::string& error)>;
    using Done = std::function<void(bool ok, const std::string& error)>;

    ScreenCapture();
    ~ScreenCapture() override;
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // The current Runtime's capture.
    static void SetFrameSource(FrameSource source);
    // Writes this frame to `path` at its end; `withAlpha` false writes RGB. Requests of one frame
    // share one read of the pixels.
    static void Request(std::string path, Done done = {}, bool withAlpha = true);

    void SetSource(FrameSource source) { source_ = std::move(source); }
    bool hasSource() const { return static_cast<bool>(source_); }
    void Add(std::string path, Done done, bool withAlpha);
    size_t pending() const { return requests_.size(); }

private:
    struct Pending {
        std::string path;
        Done done;
        bool withAlpha = true;
    };
    void Serve();

    FrameSource source_;
    std::vector<Pending> requests_;
    std::vector<Pending> serving_;
    FramePixels pixels_;
    int hook_ = 0;
};

} // namespace engine
