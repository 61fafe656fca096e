#pragma once
// The localisation's link to the observer topic "UpdateLanguage": a switch notifies it and
// localised texts listen on it, whenever the observer module is selected.

namespace Zarvo {

class LocalizedText;

struct LanguageObserver {
    static void Notify();
    static void Add(LocalizedText* text);
    static void Remove(LocalizedText* text);
};

} // namespace Zarvo
