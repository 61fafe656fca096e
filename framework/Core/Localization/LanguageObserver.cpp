/*
 * Ties localised texts to the language topic of the observer module. Add and Remove act on one
 * text, Notify on the whole topic, and each does nothing when Main has no observer module.
 */
#include "framework/Core/Localization/LanguageObserver.h"

#include "framework/Core/Localization/LocalizedText.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Patterns/Observer/KeyObserver.h"
#include "framework/Core/Patterns/Observer/ObserverManager.h"

namespace Zarvo {

namespace {

ObserverManager::CallBackObserver UpdateTextCallback(LocalizedText* text)
{
    // Built anew on each call: Add and Remove get the same text and method, so a removal can name
    // the earlier registration without a stored handle.
    return ObserverManager::CallBackObserver(text, &LocalizedText::UpdateText);
}

} // namespace

// Without the observer module a switch reaches the texts when they are next enabled
// (LocalizedText::OnEnable).
void LanguageObserver::Notify()
{
    if (ObserverManager* observer = Main::Observer()) {
        observer->Notify(KeyObserver::KEY_UPDATE_LANGUAGE);
    }
}

void LanguageObserver::Add(LocalizedText* text)
{
    if (ObserverManager* observer = Main::Observer()) {
        observer->Add(KeyObserver::KEY_UPDATE_LANGUAGE, UpdateTextCallback(text));
    }
}

void LanguageObserver::Remove(LocalizedText* text)
{
    if (ObserverManager* observer = Main::Observer()) {
        observer->Remove(KeyObserver::KEY_UPDATE_LANGUAGE, UpdateTextCallback(text));
    }
}

} // namespace Zarvo
