#pragma once
// Asking for a rating: the app's store page opens at most once per run.

namespace Zarvo {

class AppRate {
public:
    // Opens the store page unless this run did already.
    static void Rate();
    // The configuration module's store link.
    static void OpenURL();
    static bool reviewRequested() { return _reviewRequested; }

private:
    inline static bool _reviewRequested = false;
};

} // namespace Zarvo
