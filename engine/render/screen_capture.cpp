/*
 * Queues capture requests and serves them together from one end-of-frame hook, so several files
 * share a single read of the pixels. The static calls find the current engine's instance and hand
 * over to SetSource and Add; Serve then empties the queue and reports each result.
 */
#include "engine/render/screen_capture.h"

#include "engine/render/capture.h"

#include <utility>

namespace engine {

ScreenCapture::ScreenCapture()
{
    if (Runtime* runtime = Runtime::current()) {
        hook_ = runtime->AddFrameHook(FrameOrder::screenCaptures, [this] { Serve(); });
    }
}

ScreenCapture::~ScreenCapture()
{
    // A hook_ of 0 means the constructor found no runtime and added no hook.
    if (Runtime* runtime = Runtime::current(); runtime != nullptr && hook_ != 0) {
        runtime->RemoveFrameHook(hook_);
    }
}

void ScreenCapture::SetFrameSource(FrameSource source)
{
    if (ScreenCapture* capture = GetOrAddSubsystem<ScreenCapture>()) {
        capture->SetSource(std::move(source));
    }
}

void ScreenCapture::Request(std::string path, Done done, bool withAlpha)
{
    if (ScreenCapture* capture = GetOrAddSubsystem<ScreenCapture>()) {
        capture->Add(std::move(path), std::move(done), withAlpha);
    } else if (done) {
        done(false, "no engine running");
    }
}

void ScreenCapture::Add(std::string path, Done done, bool withAlpha)
{
    requests_.push_back(Pending{std::move(path), std::move(done), withAlpha});
}

void ScreenCapture::Serve()
{
    if (requests_.empty()) {
        return;
    }
    // Requests made by the callbacks below wait for the next frame.
    serving_.swap(requests_);
    std::string readError;
    // A failed read does not end the call: each request still gets its callback, with false and
    // this error text.
    const bool read = source_ ? source_(pixels_, readError) : (readError = "no frame to capture", false);
    for (Pending& request : serving_) {
        std::string error = readError;
        const bool ok = read && WritePng(pixels_, request.path, error, request.withAlpha);
        if (request.done) {
            request.done(ok, error);
        }
    }
    // clear() keeps the vector's capacity, so the next swap gives requests_ a buffer it can reuse.
    serving_.clear();
}

} // namespace engine
