#include "framework/Core/Localization/LanguageObserver.h"

#include "framework/Core/Localization/LocalizedText.h"

namespace Zarvo {

// The observer module (Main::Observer()) is not part of this build yet: until it is, a switch
// reaches the texts when they are next enabled (LocalizedText::OnEnable). With it, these become
//   Notify: Main::Observer()->Notify(KeyObserver::KEY_UPDATE_LANGUAGE)
//   Add / Remove: Main::Observer()->Add / Remove(KeyObserver::KEY_UPDATE_LANGUAGE,
//       ObserverManager::CallBackObserver(text, &LocalizedText::UpdateText))
// each when Main::Observer() is not nullptr.
void LanguageObserver::Notify() { }

void LanguageObserver::Add(LocalizedText* /*text*/) { }

void LanguageObserver::Remove(LocalizedText* /*text*/) { }

} // namespace Zarvo
